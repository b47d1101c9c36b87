#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One catalogue row: a material picture with its name and unit price, as the set lists, the room
// pictures and the thumbnail renderer show it. Rows are shared (std::shared_ptr) between the
// catalogue in Data and whoever shows them; their fields are plain values. Lists hold rows as
// QVariant::fromValue(std::shared_ptr<ListItem>).
class ListItem {
  public:
    // The tag of a mirror infill, and of a door infill or local row without a tag.
    static inline const QString MIRROR = QStringLiteral("mirror");
    static inline const QString NO_SPECIAL = QStringLiteral("---");

    ListItem() = default;
    ListItem(QString title, QString url, QString thumbURL, QString price, QString special = QString());

    // The server keeps a row's thumbnail beside its picture: "server/1/…" has "server/1/th/…".
    // thumbnailPath applies that rule to the first "server/1" of a path; fullPicturePath undoes it on
    // the first "server/1/th" of an address and leaves every other address as it is.
    static QString thumbnailPath(const QString& picturePath);
    static QString fullPicturePath(const QString& address);

    QString title;
    // The full picture's address.
    QString url;
    // The address of the thumbnail shown in lists.
    QString thumbURL;
    // The unit price as text.
    QString price;
    // "mirror" marks a mirror infill, "---" a door infill without a tag and every local row.
    QString special;
};

Q_DECLARE_METATYPE(std::shared_ptr<ListItem>)
