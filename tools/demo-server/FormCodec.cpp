/*
 * Turns a URL-encoded body into a map of names and values, and a list of pairs into such a body.
 * Escapes are undone to bytes first and the bytes then read as UTF-8, since one letter may span
 * several escapes. Decoding gives a whole map or nothing: one bad piece discards the rest.
 */
#include "FormCodec.h"

#include <QStringDecoder>

#include <cctype>

namespace demoserver {

namespace {

std::optional<QString> unescape(const QByteArray& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            // Two characters must follow the "%", so "%4" at the end of a piece is refused.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                return std::nullopt;
            }
            bytes += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += c;
        }
    }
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
            // Padding keeps two digits for small bytes: a line feed, 10, becomes "a" and goes out
            // as "%0A".
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        }
    }
    return out;
}

}  // namespace

std::optional<QMap<QString, QString>> FormCodec::decode(const QByteArray& body) {
    QMap<QString, QString> result;
    for (const QByteArray& piece : body.split('&')) {
        if (piece.isEmpty()) {
            continue;
        }
        // Cutting comes before unescaping, so "%26" and "%3D" stay inside a value. The first "="
        // ends the name: "a=b=c" gives "b=c", while "=b" is refused.
        const qsizetype eq = piece.indexOf('=');
        if (eq <= 0) {
            return std::nullopt;
        }
        const auto name = unescape(piece.left(eq));
        const auto value = unescape(piece.mid(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        // A repeated name keeps its last value.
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
