#pragma once

#include "runtime/amf/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file reads and writes of the files the program keeps (designs, pictures, settings). A write
// goes through QSaveFile, so a write that fails leaves the old file as it was; missing folders are
// created first.
class StoredFile {
  public:
    StoredFile() = delete;

    // The whole file, or why it could not be read. A file larger than maxBytes is refused unread.
    static runtime::amf::Result<QByteArray> read(const QString& path, qint64 maxBytes);
    // Empty on success, otherwise why the file could not be written. An empty path is refused.
    static std::optional<QString> write(const QString& path, const QByteArray& bytes);
};
