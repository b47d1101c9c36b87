#pragma once

#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Object.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <map>
#include <memory>
#include <string>

// Writes the settings file into a storage folder as design storage writes it: one zlib stream of an
// anonymous AMF3 object of strings. For tests that start the program as an earlier run left it.
inline bool storeSettings(const QString& storage, const std::map<std::string, std::string>& values) {
    auto object = std::make_shared<runtime::amf::Object>(std::string(), true);
    for (const auto& [key, value] : values) {
        object->set(key, value);
    }
    const auto bytes = runtime::amf::FileCodec::encode(object);
    if (!bytes || !QDir(storage).mkpath("settings")) {
        return false;
    }
    QFile file(QDir(storage).filePath("settings/settings.txt"));
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())) ==
               qsizetype(bytes->size());
}
