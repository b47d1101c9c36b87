/*
 * Turns name/value pairs into form text and back. Encoding works on UTF-8 bytes and joins the
 * escaped names and values with "=" and "&". Decoding trims the ends, splits at "&" and then at
 * the first "=", and unescapes the two halves only afterwards, so an escaped separator stays part
 * of its value; one bad piece rejects the whole text. The pairs stay in a list to keep their
 * order, and lookups scan it from the front.
 */
#include "runtime/net/FormVariables.h"

#include <QHash>
#include <QStringDecoder>

namespace runtime::net {

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Accepts both cases; -1 marks a character that is no hex digit, which percentDecode() turns into
// a refusal.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A name is what a server script would use as a variable: printable, no blanks, no markup.
bool isPlausibleName(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (QChar c : name) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == '<' || c == '>' || c == '"' ||
            c == '\'') {
            return false;
        }
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The scan keeps names unique, which lookups rely on, as they stop at the first match.
void FormVariables::set(const QString& name, const QString& value) {
    for (Pair& pair : pairs_) {
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    }
    pairs_.append({name, value});
}

bool FormVariables::contains(const QString& name) const {
    return value(name).has_value();
}

std::optional<QString> FormVariables::value(const QString& name) const {
    for (const Pair& pair : pairs_) {
        if (pair.first == name) {
            return pair.second;
        }
    }
    return std::nullopt;
}

QString FormVariables::valueOr(const QString& name, const QString& fallback) const {
    return value(name).value_or(fallback);
}

QByteArray FormVariables::encode() const {
    QByteArray out;
    for (const Pair& pair : pairs_) {
        if (!out.isEmpty()) {
            out += '&';
        }
        out += percentEncode(pair.first);
        out += '=';
        out += percentEncode(pair.second);
    }
    return out;
}

QByteArray FormVariables::percentEncode(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        if (isUnreserved(c)) {
            out += c;
        } else {
            // Plain char may be signed: the byte C3 of an encoded é would then be negative and
            // index outside kHex. As 195 it gives 195 >> 4 = 12 and 195 & 15 = 3, written %C3.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::optional<QString> FormVariables::percentDecode(QByteArrayView encoded, bool plusIsBlank) {
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            // Two more bytes must follow: in "%4" i + 2 is 2, equal to the size, so it is refused;
            // "%41" passes and yields 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= encoded.size()) {
                return std::nullopt;
            }
            const int high = hexValue(encoded[i + 1]);
            const int low = hexValue(encoded[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            bytes += char(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            bytes += ' ';
        } else {
            bytes += c;
        }
    }
    // Decoded in one go after the escapes are resolved, since one character may span several, as
    // in %C3%A9. Stateless makes a sequence cut off at the end an error instead of a remembered
    // remainder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<FormVariables> FormVariables::decode(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    FormVariables result;
    // Each name's place in the pairs, so a long reply decodes in time linear in its length.
    QHash<QString, qsizetype> places;
    const QByteArrayView body = text.sliced(begin, end - begin);
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype amp = body.indexOf('&', start);
        if (amp < 0) {
            amp = body.size();
        }
        const QByteArrayView piece = body.sliced(start, amp - start);
        start = amp + 1;
        // "a=1&&b=2" and a trailing "&" hold an empty piece, which is not an error.
        if (piece.isEmpty()) {
            continue;
        }
        // Later "=" signs belong to the value: "a=b=c" sets a to "b=c", and "a=" gives an empty
        // value.
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0) {
            return std::nullopt;
        }
        const auto name = percentDecode(piece.first(eq));
        const auto value = percentDecode(piece.sliced(eq + 1));
        if (!name || !value || !isPlausibleName(*name)) {
            return std::nullopt;
        }
        const auto place = places.constFind(*name);
        if (place == places.cend()) {
            places.insert(*name, result.pairs_.size());
            result.pairs_.append({*name, *value});
        } else {
            // "a=1&b=2&a=3" ends as a=3, b=2: the name keeps its first place.
            result.pairs_[*place].second = *value;
        }
    }
    return result;
}

}  // namespace runtime::net
