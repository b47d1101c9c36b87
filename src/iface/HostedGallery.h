#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

// What the interface frame asks of the web gallery panel it hosts. The panel exists from the
// frame's creation but builds its display objects only on addVisual, the first time the gallery
// button is pressed, and hands its frame back with "add g pannel"; the frame passes it the
// server's gallery replies and the language changes only from then on.
class HostedGallery {
  public:
    virtual ~HostedGallery() = default;

    virtual void addVisual() = 0;
    virtual void setVisible(bool visible) = 0;
    // The list reply: its "item" elements, the root's "use_price" and "currency".
    virtual void fillData(const QList<QDomElement>& items, const QString& usePrice,
                          const QString& currency) = 0;
    // The "user" elements of the user-list reply.
    virtual void fillUsersData(const QList<QDomElement>& users) = 0;
    virtual void updateMyData() = 0;
    // The gallery-settings element.
    virtual void updateSettnigsView(const QDomElement& item) = 0;
    virtual void updateStrings() = 0;
};
