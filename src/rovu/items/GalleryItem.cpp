/*
 * Reads a gallery design's attributes into text fields once, at construction, and afterwards keeps
 * three of them in step with the XML element. The setters all go through write, which changes the
 * field and the element together. QDomElement copies share one node, so an edit also shows in the
 * document the element came from.
 */
#include "rovu/items/GalleryItem.h"

#include "rovu/network/NetworkController.h"

namespace {

QString attributeOr(const QDomElement& item, const char* name, const QString& absent = QString()) {
    const QString attribute = QLatin1String(name);
    return item.hasAttribute(attribute) ? item.attribute(attribute) : absent;
}

}  // namespace

GalleryItem::GalleryItem(const QDomElement& item)
    : nazva_(attributeOr(item, "nazva")),
      fileUrl_(attributeOr(item, "file")),
      wid_(attributeOr(item, "wid")),
      hei_(attributeOr(item, "hei")),
      glub_(attributeOr(item, "glub")),
      opis_(attributeOr(item, "opis")),
      price_(attributeOr(item, "price")),
      userName_(attributeOr(item, "username")),
      elementId_(attributeOr(item, "itemid", QStringLiteral("0"))),
      userId_(attributeOr(item, "userID", QStringLiteral("0"))),
      dataXML_(item) {
    const QString thumb = attributeOr(item, "thumb");
    thumbUrl_ = thumb.isEmpty() ? QString() : NetworkController::underBase(thumb);
}

void GalleryItem::setNazva(const QString& nazva) {
    write(nazva_, QStringLiteral("nazva"), nazva);
}

void GalleryItem::setOpis(const QString& opis) {
    write(opis_, QStringLiteral("opis"), opis);
}

void GalleryItem::setPrice(const QString& price) {
    write(price_, QStringLiteral("price"), price);
}

bool GalleryItem::hasServerId() const {
    bool whole = false;
    // Empty text, "12a" and numbers too large for 64 bits clear the flag; the default "0" parses
    // but fails the test above 0.
    const qlonglong id = elementId_.toLongLong(&whole);
    return whole && id > 0;
}

void GalleryItem::write(QString& field, const QString& attribute, const QString& value) {
    field = value;
    // An item built without an element still keeps the edit in its field.
    if (!dataXML_.isNull()) {
        dataXML_.setAttribute(attribute, value);
    }
}
