#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One catalogue row: a material picture with its price, shared by the catalogue of the server, the
// local catalogue, the room-picture list and the thumbnail rows that show them. Lists hold rows as
// QVariant::fromValue(std::shared_ptr<ListItem>).
class ListItem {
  public:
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
