#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QString>

#include <optional>

// The root of an XML reply and its child elements of one name; nullopt when the reply is no XML.
//
// Qt's XML readers take time growing with the square of an element's depth and of its number of
// attributes, so a hostile reply of a few megabytes could hold the program for minutes. A reply
// nested deeper than kMaxDepth, with an element of more than kMaxAttributes attributes, or whose
// document type declares anything (declared attributes go to every element) is refused as no XML,
// by readings in linear time before the DOM's. Every reply of the server stays far below both
// limits (a catalogue is four elements deep, a gallery item has a dozen attributes) and declares
// nothing.
class XmlReply {
  public:
    XmlReply() = delete;

    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxAttributes = 64;

    static std::optional<QDomElement> root(const QByteArray& body);
    static QList<QDomElement> children(const QDomElement& parent, const QString& name);
};
