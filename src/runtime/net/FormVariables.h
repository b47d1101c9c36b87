#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace runtime::net {

// The name/value pairs of a URL-encoded form ("a=1&b=two"), in the order they were first set.
//
// encode() percent-encodes every byte of the UTF-8 text except the unreserved letters, digits and
// "-", "_", ".", "~", so "+", "=", "/", "&" and blanks inside a value arrive as they were typed.
// decode() reads such a text back, "+" as a blank. It refuses anything that is not a list of pairs
// (an HTML page, a piece without "=", an empty or malformed name, a broken "%" escape, bytes that are
// not UTF-8) rather than guessing: callers show "unreadable reply" instead of a half-read one.
class FormVariables {
  public:
    using Pair = QPair<QString, QString>;

    // Replaces the value of a name already present (keeping its place), else appends the pair.
    void set(const QString& name, const QString& value);
    bool contains(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    QString valueOr(const QString& name, const QString& fallback = QString()) const;
    const QList<Pair>& pairs() const { return pairs_; }
    bool isEmpty() const { return pairs_.isEmpty(); }
    void clear() { pairs_.clear(); }

    QByteArray encode() const;
    // Surrounding blanks and line ends (as servers often print them) are ignored; an empty text is an
    // empty list. A name given twice keeps its last value.
    static std::optional<FormVariables> decode(QByteArrayView text);

    static QByteArray percentEncode(const QString& text);
    // Nullopt for a "%" not followed by two hex digits or for bytes that are not UTF-8.
    static std::optional<QString> percentDecode(QByteArrayView encoded, bool plusIsBlank = true);

  private:
    QList<Pair> pairs_;
};

}  // namespace runtime::net
