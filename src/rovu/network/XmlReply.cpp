#include "rovu/network/XmlReply.h"

#include <QDomDocument>

std::optional<QDomElement> XmlReply::root(const QByteArray& body) {
    QDomDocument document;
    if (!document.setContent(body)) {
        return std::nullopt;
    }
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        return std::nullopt;
    }
    return root;
}

QList<QDomElement> XmlReply::children(const QDomElement& parent, const QString& name) {
    QList<QDomElement> result;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name)) {
        result.append(child);
    }
    return result;
}
