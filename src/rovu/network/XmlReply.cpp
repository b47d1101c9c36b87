#include "rovu/network/XmlReply.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <cstring>

namespace {

// The bytes of the reply, before any XML reader sees them: no start tag may have more than
// kMaxAttributes attributes (counted by their "=" outside quotes), and a document type may declare
// nothing (declared default attributes are added to every element). A "<" inside a comment or
// character data is taken for a tag as well, which only makes the count stricter.
bool attributesWithinLimit(const QByteArray& body) {
    const char* p = body.constData();
    const char* const end = p + body.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))) != nullptr) {
        ++p;
        const bool doctype = end - p >= 8 && std::memcmp(p, "!DOCTYPE", 8) == 0;
        if (p == end || ((*p == '!' || *p == '?' || *p == '/') && !doctype)) {
            continue;
        }
        int equals = 0;
        char quote = 0;
        for (; p < end; ++p) {
            if (quote != 0) {
                quote = *p == quote ? 0 : quote;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '>') {
                break;
            } else if ((doctype && *p == '[') || (*p == '=' && ++equals > XmlReply::kMaxAttributes)) {
                return false;
            }
        }
    }
    return true;
}

// Well-formed XML no deeper than kMaxDepth; linear once the attributes are bounded.
bool depthWithinLimit(const QByteArray& body) {
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > XmlReply::kMaxDepth) {
            return false;
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return !reader.hasError();
}

}  // namespace

std::optional<QDomElement> XmlReply::root(const QByteArray& body) {
    if (!attributesWithinLimit(body) || !depthWithinLimit(body)) {
        return std::nullopt;
    }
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
