#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

namespace demoserver {

// The server's side of URL-encoded forms, written apart from the application's codec so that each
// checks the other: "+" and "%20" read as blanks, replies are written with "+" for blanks.
class FormCodec {
  public:
    // Nullopt for a broken "%" escape, a piece without "=", bytes that are not UTF-8, or more than
    // maxFields fields (told before any of them is decoded).
    static std::optional<QMap<QString, QString>> decode(QByteArrayView body, int maxFields);
    static QByteArray encode(const QList<QPair<QString, QString>>& pairs);
};

}  // namespace demoserver
