#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QString>

#include <optional>

// The root of an XML reply and its child elements of one name; nullopt when the reply is no XML.
class XmlReply {
  public:
    XmlReply() = delete;

    static std::optional<QDomElement> root(const QByteArray& body);
    static QList<QDomElement> children(const QDomElement& parent, const QString& name);
};
