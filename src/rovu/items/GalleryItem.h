#pragma once

#include <QDomElement>
#include <QMetaType>
#include <QString>

#include <memory>

// One design of a gallery reply, read from its "item" element. The element is kept by reference
// (dataXML): writing the name, the description or the price writes the element's attribute of the
// same name too, so the element the update and delete requests send always carries the edits.
//
// Every field is text as the server sent it; an absent attribute gives the empty text, except the
// two ids, which read "0". The thumbnail's address lies under the server's base address or is
// empty: a path that would lead elsewhere loads nothing.
class GalleryItem {
  public:
    GalleryItem() = default;
    explicit GalleryItem(const QDomElement& item);

    const QString& nazva() const { return nazva_; }
    void setNazva(const QString& nazva);
    const QString& opis() const { return opis_; }
    void setOpis(const QString& opis);
    const QString& price() const { return price_; }
    void setPrice(const QString& price);

    const QString& thumbUrl() const { return thumbUrl_; }
    // The design file's path on the server, as sent; the server client resolves it.
    const QString& fileUrl() const { return fileUrl_; }
    const QString& wid() const { return wid_; }
    const QString& hei() const { return hei_; }
    const QString& glub() const { return glub_; }
    const QString& userName() const { return userName_; }
    const QString& elementId() const { return elementId_; }
    const QString& userId() const { return userId_; }
    const QDomElement& dataXML() const { return dataXML_; }

    // Whether the server can change the design: its id reads as a whole number above 0.
    bool hasServerId() const;

    // The currency symbol printed after the price; the panel sets it.
    QString valuta;

  private:
    void write(QString& field, const QString& attribute, const QString& value);

    QString nazva_;
    QString thumbUrl_;
    QString fileUrl_;
    QString wid_;
    QString hei_;
    QString glub_;
    QString opis_;
    QString price_;
    QString userName_;
    QString elementId_ = QStringLiteral("0");
    QString userId_ = QStringLiteral("0");
    QDomElement dataXML_;
};

Q_DECLARE_METATYPE(std::shared_ptr<GalleryItem>)
