/*
 * Turns URL-encoded form bodies into name and value pairs and back. Decoding splits the body at
 * "&", then each piece at its first "=", and only then unescapes the two parts, so an escaped "&"
 * or "=" stays part of the text. The first fault refuses the whole form.
 */
#include "FormCodec.h"

#include <QStringDecoder>

#include <cctype>

namespace demoserver {

namespace {

int hexDigit(char c) {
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

std::optional<QString> unescape(QByteArrayView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" at the end leaves high at -1, which also
            // keeps low from being read past it.
            const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            bytes += c;
        }
    }
    // UTF-8 is decoded only once every escape is a byte, since a character can span several:
    // "%C3%A9" is one letter.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

QByteArray escape(const QString& text) {
    QByteArray out;
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // A newline is 10, "a" in hex, padded and raised to "%0A".
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        }
    }
    return out;
}

}  // namespace

std::optional<QMap<QString, QString>> FormCodec::decode(QByteArrayView body, int maxFields) {
    QMap<QString, QString> result;
    int fields = 0;
    qsizetype start = 0;
    // An empty body passes through once, as one empty piece, and gives an empty map.
    while (start <= body.size()) {
        qsizetype end = body.indexOf('&', start);
        if (end < 0) {
            end = body.size();
        }
        const QByteArrayView piece = body.sliced(start, end - start);
        start = end + 1;
        if (piece.isEmpty()) {
            continue;
        }
        // Counted before anything is decoded, so a body of many fields costs no more than its bytes.
        if (++fields > maxFields) {
            return std::nullopt;
        }
        const qsizetype eq = piece.indexOf('=');
        // Zero means an empty name, refused like a missing "="; "a=" is accepted with an empty
        // value.
        if (eq <= 0) {
            return std::nullopt;
        }
        const auto name = unescape(piece.first(eq));
        const auto value = unescape(piece.sliced(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        // A repeated name keeps its last value, though each occurrence counts towards maxFields.
        result.insert(*name, *value);
    }
    return result;
}

QByteArray FormCodec::encode(const QList<QPair<QString, QString>>& pairs) {
    QByteArray out;
    for (const auto& [name, value] : pairs) {
        if (!out.isEmpty()) {
            out += '&';
        }
        out += escape(name) + '=' + escape(value);
    }
    return out;
}

}  // namespace demoserver
