/*
 * Converts between picture and thumbnail addresses by swapping the first matching piece of the
 * path, and builds catalogue rows.
 */
#include "rovu/items/ListItem.h"

namespace {

const QString kPictures = QStringLiteral("server/1");
// This begins with kPictures, so thumbnailPath must be given a full picture's path:
// "server/1/th/a" would become "server/1/th/th/a".
const QString kThumbnails = QStringLiteral("server/1/th");

QString replaceFirst(const QString& text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    if (at < 0) {
        return text;
    }
    QString result = text;
    return result.replace(at, from.size(), to);
}

}  // namespace

ListItem::ListItem(QString title, QString url, QString thumbURL, QString price, QString special)
    : title(std::move(title)),
      url(std::move(url)),
      thumbURL(std::move(thumbURL)),
      price(std::move(price)),
      special(std::move(special)) {}

QString ListItem::thumbnailPath(const QString& picturePath) {
    return replaceFirst(picturePath, kPictures, kThumbnails);
}

QString ListItem::fullPicturePath(const QString& address) {
    return replaceFirst(address, kThumbnails, kPictures);
}
