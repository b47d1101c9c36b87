#pragma once

#include <QByteArray>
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
    // Nullopt for a broken "%" escape, a piece without "=", or bytes that are not UTF-8.
    static std::optional<QMap<QString, QString>> decode(const QByteArray& body);
    static QByteArray encode(const QList<QPair<QString, QString>>& pairs);
};

}  // namespace demoserver
