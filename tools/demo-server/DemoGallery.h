#pragma once

#include "ContentFolders.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace demoserver {

// The gallery's users and designs, the login sessions and the received orders, kept in the data
// folder:
//   gallery.json            users, designs and the next design id (written after every change)
//   gallery/files/<id>.zvk  design files       gallery/thumbs/<id>.png  their thumbnails
//   orders/<n>/order.json   an order's fields  orders/<n>/order.pdf     its PDF
// Every name is the server's own (a number); nothing a client sends becomes part of a path. On the
// first start the folder is seeded from the content's gallery/seed.json. Sessions live in memory.
class DemoGallery {
  public:
    struct User {
        int id = 0;
        QString name;
        QString currency;
        QString usePrice = QStringLiteral("1");
        QString facebookId;
    };
    struct Item {
        int id = 0;
        int owner = 0;
        QString nazva, opis, price, wid, hei, glub;
    };

    DemoGallery(QString dataDir, const ContentFolders& content);
    // Empty when the data folder is usable.
    const QString& error() const { return error_; }

    const std::vector<User>& users() const { return users_; }
    const std::vector<Item>& items() const { return items_; }
    User* user(int id);
    User* userNamed(const QString& name);
    Item* item(int id);

    // The user of that id, created with that name on the first login.
    User& login(int id, const QString& name);
    // A new session token for the user, and the user a token belongs to.
    QString startSession(int userId);
    std::optional<int> sessionUser(const QString& token) const;

    // Stores a design and its thumbnail under a new id; nullopt when a file cannot be written.
    std::optional<int> addItem(Item item, const QByteArray& design, const QByteArray& thumbnail);
    bool removeItem(int id);
    bool save();

    QString designPath(int id) const;
    QString thumbnailPath(int id) const;
    // Keeps an order; false when it cannot be written.
    bool storeOrder(const QJsonObject& fields, const QByteArray& pdf);

  private:
    bool load();
    bool seed(const ContentFolders& content);

    QString dataDir_;
    QString error_;
    std::vector<User> users_;
    std::vector<Item> items_;
    int nextItemId_ = 1;
    std::map<QString, int> sessions_;
};

}  // namespace demoserver
