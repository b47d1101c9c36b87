#pragma once

#include "ContentFolders.h"
#include "PasswordHash.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace demoserver {

// A change the store made, or the reason it made none (the store is then as it was).
template <class T>
struct Stored {
    std::optional<T> value;
    QString failure;

    static Stored done(T v) { return {std::move(v), QString()}; }
    static Stored failed(QString why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

// The gallery's users, login sessions, designs and received orders, in an SQLite database in the
// data folder (WAL journal, so reads never wait for a change; one transaction per change, synced
// before it is reported), with the files beside it:
//   store.sqlite                the tables users, accounts, sessions, items, orders
//   gallery/files/<id>.zvk      design files       gallery/thumbs/<id>.png  their thumbnails
//   orders/<id>.pdf             an order's PDF
// Every file name is the server's own (a number), and a file is written whole and synced before the
// row that names it is committed, so a change that cannot be written leaves no trace. The first
// start fills the store from the content's gallery/seed.json (and the demo users' accounts from
// gallery/accounts.json, which holds their password hashes), or, when the data folder holds the
// gallery.json of an older server, from that file once (it is then renamed gallery.json.imported).
//
// Safe to use from any thread: each thread works through a connection of its own.
class DemoStore {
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
        QString ownerName;  // filled when read
        QString nazva, opis, price, wid, hei, glub;
    };
    struct Order {
        QString client;      // the address it came from
        QJsonObject fields;  // those of orderFields()
    };
    // The fields of an order that the store keeps.
    static const QStringList& orderFields();
    // What a sign-in or a new account came to.
    struct SignIn {
        enum class Result { SignedIn, WrongPassword, Locked, NameTaken, NotKept };
        Result result = Result::NotKept;
        std::optional<User> user;
        QString failure;  // why, when NotKept
    };
    struct Limits {
        qint64 sessionSeconds = 12 * 3600;
        int sessions = 20000;
        // Orders one client address may send within the window.
        int ordersPerWindow = 10;
        qint64 orderWindowSeconds = 600;
        // Wrong passwords for one name before it is locked, and the first lock; each further
        // wrong password doubles it, up to the longest.
        int freeAttempts = 5;
        qint64 lockSeconds = 30;
        qint64 longestLockSeconds = 15 * 60;
    };

    // Opens the store in dataDir, creating and filling it on the first start; check error().
    DemoStore(QString dataDir, const ContentFolders& content, Limits limits);
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    // Empty when the store is usable.
    const QString& error() const { return error_; }

    std::optional<User> user(int id) const;
    std::optional<User> userNamed(const QString& name) const;
    // The names of users who have designs, in the order they joined.
    QStringList namesWithDesigns() const;
    // Newest first, at most `limit`: of every owner, or of one.
    std::vector<Item> items(std::optional<int> owner, int limit) const;
    std::optional<Item> item(int id) const;

    // A new user with an account of that name (unique, whatever the case) and password.
    SignIn createAccount(const QString& name, const QString& password);
    // The user whose account has that name and password. While a name is locked after too many
    // wrong passwords, no password is even checked.
    SignIn signIn(const QString& name, const QString& password);

    // The user of that id, created with that name on the first login; nothing is written for a
    // user the store knows already.
    Stored<User> login(int id, const QString& name);
    // A new session for the user; expired sessions go, and the oldest when the table is full.
    Stored<QString> startSession(int userId);
    std::optional<int> sessionUser(const QString& token) const;

    // Stores a design and its thumbnail under a new id.
    Stored<int> addItem(const Item& item, const QByteArray& design, const QByteArray& thumbnail);
    Stored<bool> updateItem(int id, const QString& nazva, const QString& opis, const QString& price);
    Stored<bool> removeItem(int id);
    Stored<bool> updateSettings(int userId, const QString& currency, const QString& name,
                                const QString& usePrice);
    // Keeps an order with its PDF under a new id, unless its address has sent its share already.
    Stored<int> addOrder(const Order& order, const QByteArray& pdf);

    QString designPath(int id) const;
    QString thumbnailPath(int id) const;
    QString orderPdfPath(int id) const;

  private:
    QSqlDatabase connection() const;
    bool create(const ContentFolders& content);
    bool fill(const QJsonObject& store, const ContentFolders* seedFiles);
    bool fillAccounts(const QJsonObject& accounts);

    QString dataDir_;
    Limits limits_;
    QString error_;
    QString connectionPrefix_;
};

}  // namespace demoserver
