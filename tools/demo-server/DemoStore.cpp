/*
 * Keeps users, accounts, sessions, gallery designs and orders in one SQLite database, with the
 * design, thumbnail and PDF bytes in files named by row id beside it. Constructing the store opens
 * the database and, while it has no schema version, builds and fills it in one transaction from an
 * older JSON store or the content folders' seed. Reads run on the calling thread's own connection;
 * changes go through a WriteTransaction, whose outcome becomes a result carrying a reason the
 * client can be shown. Where a row has files, they are written before its commit and removed after
 * it, so a committed row does not point at files that were never written.
 */
#include "DemoStore.h"

#include "DurableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <atomic>

namespace demoserver {

namespace {

// Kept in the database's user_version, which SQLite sets to 0 in a new file. The number here must
// therefore not be 0, or a finished store would look like an empty one.
constexpr int kSchemaVersion = 1;
const QString kDatabase = QStringLiteral("store.sqlite");
const QString kLegacyStore = QStringLiteral("gallery.json");

// name_key holds the name trimmed and case-folded. In users its index is not unique, so several
// users may share a name; in accounts it is the primary key, so a name signs in to one account,
// and the UNIQUE user_id allows one account per user. AUTOINCREMENT on items and orders keeps the
// id of a deleted row from being given out again, which matters because files are named by id.
const char* const kSchema[] = {
    "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL, "
    "currency TEXT NOT NULL, use_price TEXT NOT NULL, facebook_id TEXT NOT NULL UNIQUE)",
    "CREATE INDEX users_by_name ON users(name_key)",
    "CREATE TABLE accounts(name_key TEXT PRIMARY KEY, user_id INTEGER NOT NULL UNIQUE REFERENCES users(id), "
    "salt BLOB NOT NULL, iterations INTEGER NOT NULL, hash BLOB NOT NULL, failures INTEGER NOT NULL DEFAULT "
    "0, "
    "locked_until INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE sessions(token TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), "
    "expires INTEGER NOT NULL)",
    "CREATE INDEX sessions_by_expiry ON sessions(expires)",
    "CREATE TABLE items(id INTEGER PRIMARY KEY AUTOINCREMENT, owner INTEGER NOT NULL REFERENCES users(id), "
    "nazva TEXT NOT NULL, opis TEXT NOT NULL, price TEXT NOT NULL, wid TEXT NOT NULL, hei TEXT NOT NULL, "
    "glub TEXT NOT NULL)",
    "CREATE INDEX items_by_owner ON items(owner)",
    "CREATE TABLE orders(id INTEGER PRIMARY KEY AUTOINCREMENT, client TEXT NOT NULL, "
    "received INTEGER NOT NULL, action TEXT NOT NULL, usernick TEXT NOT NULL, useremail TEXT NOT NULL, "
    "userphone TEXT NOT NULL, ordermail TEXT NOT NULL)",
    "CREATE INDEX orders_by_client ON orders(client, received)",
};

// The bytes come from the operating system's random source in 32-bit words, so the count must be a
// multiple of 4. randomHex(32) fills 8 words and gives 64 hex digits.
QString randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

// Wall-clock seconds, the unit of expires, locked_until and received. Those values are compared
// after a restart too, which a clock counting from process start would not allow.
qint64 now() {
    return QDateTime::currentSecsSinceEpoch();
}

// Runs one statement with its values bound in order; isActive() on the result tells whether it ran.
QSqlQuery execute(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    // Rows are not cached, so a result can be walked once, from first to last.
    query.setForwardOnly(true);
    // A statement that cannot be prepared is not run and leaves the query inactive, so callers
    // find both kinds of failure with the same isActive() test.
    if (query.prepare(sql)) {
        for (const QVariant& value : values) {
            // A null text would be bound as NULL; the columns hold texts, empty ones too.
            const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
            query.addBindValue(nullText ? QVariant(QLatin1String("")) : value);
        }
        query.exec();
    }
    return query;
}

// What went wrong, as the end of a sentence the client is shown.
QString reasonOf(const QSqlError& error) {
    // SQLite's extended codes carry the primary code in their low byte. For example 517, a busy
    // snapshot, gives 517 & 0xff = 5 and is reported as busy.
    switch (error.nativeErrorCode().toInt() & 0xff) {
        case 13:  // SQLITE_FULL
            return QStringLiteral("the server's disk is full");
        case 8:  // SQLITE_READONLY
            return QStringLiteral("the server's storage is read-only");
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return QStringLiteral("the server is busy, please try again");
        default:
            return QStringLiteral("the server's storage failed (%1)").arg(error.databaseText());
    }
}

// File errors arrive as text rather than a code, so a full disk is recognised by the system's
// wording; any other text is passed on in brackets.
QString reasonOfFile(const QString& error) {
    return error.contains(QLatin1String("No space left"))
               ? QStringLiteral("the server's disk is full")
               : QStringLiteral("the server cannot write files (%1)").arg(error);
}

// A change made whole or not at all. BEGIN IMMEDIATE takes the write lock at once, so two changes
// never both read and then both try to write; readers go on reading the last commit meanwhile.
class WriteTransaction {
  public:
    explicit WriteTransaction(const QSqlDatabase& db) : db_(db) {
        QSqlQuery begin = execute(db_, QStringLiteral("BEGIN IMMEDIATE"));
        // When the lock cannot be had, the reason is kept at once, so commit() refuses later even
        // if the caller never asks isOpen().
        open_ = begin.isActive();
        if (!open_) {
            failure_ = reasonOf(begin.lastError());
        }
    }
    // Leaving the scope by an early return undoes the change, since open_ stays true until a
    // COMMIT has succeeded.
    ~WriteTransaction() {
        if (open_) {
            execute(db_, QStringLiteral("ROLLBACK"));
        }
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool isOpen() const { return open_; }
    // Why the change could not be made (the transaction is then rolled back when it ends).
    const QString& failure() const { return failure_; }
    // The first failure is the one kept, as later ones often just follow from it. Callers may thus
    // run several statements in a row and look at the outcome once, in commit().
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query = execute(db_, sql, values);
        if (!query.isActive() && failure_.isEmpty()) {
            failure_ = reasonOf(query.lastError());
        }
        return query;
    }
    bool commit() {
        // One failed statement stops the whole change: nothing is committed, and the destructor
        // rolls back what the others did.
        if (!failure_.isEmpty()) {
            return false;
        }
        QSqlQuery done = execute(db_, QStringLiteral("COMMIT"));
        if (!done.isActive()) {
            failure_ = reasonOf(done.lastError());
            return false;
        }
        open_ = false;
        return true;
    }

  private:
    QSqlDatabase db_;
    bool open_ = false;
    QString failure_;
};

// Reads by position, so the order must stay that of kUserColumns; itemFrom() depends on kItemQuery
// in the same way.
DemoStore::User userFrom(const QSqlQuery& q) {
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString()};
}

const QString kUserColumns = QStringLiteral("id, name, currency, use_price, facebook_id");
// The LEFT JOIN keeps an item whose owner has no users row and gives it an empty owner name. The
// trailing space lets callers append WHERE or ORDER BY directly.
const QString kItemQuery = QStringLiteral(
    "SELECT items.id, owner, COALESCE(users.name, ''), nazva, opis, price, wid, hei, glub "
    "FROM items LEFT JOIN users ON users.id = items.owner ");

DemoStore::Item itemFrom(const QSqlQuery& q) {
    return {q.value(0).toInt(),    q.value(1).toInt(),    q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
            q.value(6).toString(), q.value(7).toString(), q.value(8).toString()};
}

// Each thread's connections, closed when the thread ends (a connection serves only its own thread).
struct ThreadConnections {
    QStringList names;
    ~ThreadConnections() {
        for (const QString& name : names) {
            // The false asks for the connection without opening it again. The handle is a
            // temporary that is gone before removeDatabase(), which wants no handle in use.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};
thread_local ThreadConnections threadConnections;
// Qt's connection names are shared by the whole process, so each store takes a number of its own:
// the first one's names begin with "demo-store-1-".
std::atomic<int> storeSerial{0};

}  // namespace

// Problems are left in error_ instead of being thrown, and the constructor returns early, so the
// object exists even when the store could not be opened.
DemoStore::DemoStore(QString dataDir, const ContentFolders& content, Limits limits)
    : dataDir_(std::move(dataDir)),
      limits_(limits),
      connectionPrefix_(QStringLiteral("demo-store-%1-").arg(++storeSerial)) {
    if (!QDir().mkpath(dataDir_)) {
        error_ = "cannot create the data folder " + dataDir_;
        return;
    }
    const QSqlDatabase db = connection();
    if (!db.isOpen()) {
        error_ = "cannot open " + QDir(dataDir_).filePath(kDatabase) + ": " + db.lastError().text();
        return;
    }
    QSqlQuery version = execute(db, QStringLiteral("PRAGMA user_version"));
    // A version that cannot be read becomes -1, not 0, so a damaged or foreign file is reported
    // rather than filled as if it were new.
    const int schema = version.next() ? version.value(0).toInt() : -1;
    // Ends the read before create() changes the journal mode, which needs the database free of
    // open statements.
    version.finish();
    if (schema == 0) {
        create(content);
    } else if (schema != kSchemaVersion) {
        error_ = QStringLiteral("the store %1 is not one this server reads").arg(db.databaseName());
    }
}

DemoStore::~DemoStore() = default;

// Gives the calling thread its own connection, made on first use and found by name afterwards. A
// connection that failed to open is still returned: statements on it come back inactive, and
// callers report that as any other failure.
QSqlDatabase DemoStore::connection() const {
    const QString name = connectionPrefix_ + QString::number(quintptr(QThread::currentThreadId()));
    if (QSqlDatabase::contains(name)) {
        return QSqlDatabase::database(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Noted before opening, so that a connection that fails to open is removed with its thread as
    // well. Were the name left behind, a later thread given the same id would pick up a connection
    // belonging to another thread.
    threadConnections.names << name;
    db.setDatabaseName(QDir(dataDir_).filePath(kDatabase));
    // A change waits for another one's commit rather than failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (db.open()) {
        // A reported change survives a power cut; small caches, as every worker thread has one.
        execute(db, QStringLiteral("PRAGMA synchronous = FULL"));
        // SQLite leaves foreign keys unchecked unless each connection asks for it; without this
        // the REFERENCES in the schema would have no effect.
        execute(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        // A negative size counts KiB instead of pages, so this is 256 KiB per connection.
        execute(db, QStringLiteral("PRAGMA cache_size = -256"));
    }
    return db;
}

// Runs while user_version is 0. An older store in the data folder takes precedence over the seed
// in the content folders; with neither, the source stays empty and the store starts without users
// or designs.
bool DemoStore::create(const ContentFolders& content) {
    const QSqlDatabase db = connection();
    // Has to come before the transaction, as SQLite does not switch to WAL inside one. The mode is
    // recorded in the database file, so later connections need not set it.
    execute(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    const QString legacyPath = QDir(dataDir_).filePath(kLegacyStore);
    const bool legacy = QFile::exists(legacyPath);
    QJsonObject source;
    const std::optional<QString> seedPath =
        legacy ? std::optional(legacyPath) : content.find("gallery/seed.json");
    if (seedPath) {
        QFile file(*seedPath);
        if (!file.open(QIODevice::ReadOnly)) {
            error_ = "cannot read " + *seedPath;
            return false;
        }
        source = QJsonDocument::fromJson(file.readAll()).object();
    }
    // fill() and fillAccounts() are not handed this object, but they fetch the same thread's
    // connection, so their inserts belong to this transaction and are rolled back with it.
    WriteTransaction change(db);
    for (const char* statement : kSchema) {
        change.run(QString::fromLatin1(statement));
    }
    QJsonObject accounts;
    // Accounts are read just for a store seeded from the content folders. Each must name a userid
    // already in users, and an older store brings its own users.
    if (const auto accountsPath = legacy ? std::nullopt : content.find("gallery/accounts.json")) {
        QFile file(*accountsPath);
        if (file.open(QIODevice::ReadOnly)) {
            accounts = QJsonDocument::fromJson(file.readAll()).object();
        }
    }
    // The order matters: fillAccounts() inserts rows that refer to the users fill() has added, and
    // the foreign key rejects them otherwise.
    if (!fill(source, legacy ? nullptr : &content) || !fillAccounts(accounts) || !change.isOpen()) {
        error_ = "cannot fill the store in " + dataDir_;
        return false;
    }
    change.run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    if (!change.commit()) {
        error_ = "cannot create the store in " + dataDir_ + ": " + change.failure();
        return false;
    }
    // Read once: the old file stays beside the store, under a name that is not read again.
    if (legacy) {
        // Renaming waits for the commit, so a failed import still finds its source at the next
        // start. If the rename itself does not happen, the version already set keeps create() from
        // running again.
        QFile::rename(legacyPath, legacyPath + QStringLiteral(".imported"));
    }
    return true;
}

// With seedFiles the designs are copied from the content folders into the data folder; a null
// seedFiles means they should already lie there. Users go in before items because of the foreign
// key on owner, and false tells create() to give up the whole store.
bool DemoStore::fill(const QJsonObject& source, const ContentFolders* seedFiles) {
    const QSqlDatabase db = connection();
    for (const QJsonValue& value : source.value("users").toArray()) {
        const QJsonObject u = value.toObject();
        QString facebookId = u.value("facebook_id").toString();
        if (facebookId.isEmpty()) {
            facebookId = QStringLiteral("fb-") + randomHex(8);
        }
        const QString name = u.value("user_name").toString();
        if (!execute(db,
                     "INSERT INTO users(id, name, name_key, currency, use_price, facebook_id) VALUES(?, ?, "
                     "?, ?, ?, ?)",
                     {u.value("userid").toInt(), name, name.trimmed().toCaseFolded(),
                      u.value("currency").toString(), u.value("use_price").toString("1"), facebookId})
                 .isActive()) {
            return false;
        }
    }
    int next = source.value("nextItemId").toInt(1);
    for (const QJsonValue& value : source.value("items").toArray()) {
        const QJsonObject i = value.toObject();
        const int id = i.value("itemid").toInt();
        if (seedFiles) {
            const auto design = seedFiles->find(QStringLiteral("gallery/files/%1.zvk").arg(id));
            const auto thumb = seedFiles->find(QStringLiteral("gallery/thumbs/%1.png").arg(id));
            QFile designFile(design.value_or(QString())), thumbFile(thumb.value_or(QString()));
            // An entry lacking its design or thumbnail is left out and the rest goes on, whereas a
            // file that cannot be written ends the fill.
            if (!design || !thumb || !designFile.open(QIODevice::ReadOnly) ||
                !thumbFile.open(QIODevice::ReadOnly)) {
                continue;
            }
            if (!writeDurably(designPath(id), designFile.readAll()).isEmpty() ||
                !writeDurably(thumbnailPath(id), thumbFile.readAll()).isEmpty()) {
                return false;
            }
        } else if (!QFile::exists(designPath(id)) || !QFile::exists(thumbnailPath(id))) {
            continue;  // an entry whose files are gone would only answer 404
        }
        if (!execute(db,
                     "INSERT INTO items(id, owner, nazva, opis, price, wid, hei, glub) VALUES(?, ?, ?, ?, ?, "
                     "?, ?, ?)",
                     {id, i.value("userID").toInt(), i.value("nazva").toString(), i.value("opis").toString(),
                      i.value("price").toString(), i.value("wid").toString(), i.value("hei").toString(),
                      i.value("glub").toString()})
                 .isActive()) {
            return false;
        }
        // Follows the highest id taken in, whatever the source claims. With nextItemId 5 and items
        // 3 and 9, next ends at 10, the sequence is set to 9 and the next upload becomes item 10.
        next = std::max(next, id + 1);
    }
    // New designs take ids from `next` on, never one a removed design had.
    execute(db, "DELETE FROM sqlite_sequence WHERE name = 'items'");
    return execute(db, "INSERT INTO sqlite_sequence(name, seq) VALUES('items', ?)", {next - 1}).isActive();
}

// Salt and hash are hex in the JSON and bytes in the table. The name is folded just as signIn()
// folds it, or the lookup there would miss the account; failures and locked_until start at their
// default of 0.
bool DemoStore::fillAccounts(const QJsonObject& accounts) {
    const QSqlDatabase db = connection();
    for (const QJsonValue& value : accounts.value("accounts").toArray()) {
        const QJsonObject a = value.toObject();
        if (!execute(
                 db, "INSERT INTO accounts(name_key, user_id, salt, iterations, hash) VALUES(?, ?, ?, ?, ?)",
                 {a.value("name").toString().trimmed().toCaseFolded(), a.value("userid").toInt(),
                  QByteArray::fromHex(a.value("salt").toString().toLatin1()), a.value("iterations").toInt(),
                  QByteArray::fromHex(a.value("hash").toString().toLatin1())})
                 .isActive()) {
            return false;
        }
    }
    return true;
}

DemoStore::SignIn DemoStore::createAccount(const QString& name, const QString& password) {
    using R = SignIn::Result;
    const QString key = name.trimmed().toCaseFolded();
    // Hashing is slow on purpose, so it is done before the write lock is taken and other changes
    // need not wait for it.
    const PasswordHash hashed = PasswordHash::of(password);
    WriteTransaction change(connection());
    // A name is taken if a user bears it, even one without an account, so nobody can sign up under
    // the name of a gallery user. Checking under the write lock keeps two sign-ups from both
    // finding the same name free.
    QSqlQuery taken = change.run(
        "SELECT 1 FROM accounts WHERE name_key = ? UNION SELECT 1 FROM users WHERE name_key = ?", {key, key});
    const bool nameTaken = taken.next();
    taken.finish();
    if (nameTaken) {
        return {R::NameTaken, std::nullopt, QString()};
    }
    // Created accounts are numbered above 1000: with no such user the query gives 1000 + 1 = 1001,
    // and with 1004 the highest it gives 1005. The fallback after it applies when the query
    // failed, and then commit() refuses anyway.
    QSqlQuery next = change.run("SELECT COALESCE(MAX(id), 1000) + 1 FROM users WHERE id >= 1000");
    const int id = next.next() ? next.value(0).toInt() : 1001;
    next.finish();
    change.run(
        "INSERT INTO users(id, name, name_key, currency, use_price, facebook_id) VALUES(?, ?, ?, ?, ?, ?)",
        {id, name.trimmed(), key, QStringLiteral("240"), QStringLiteral("1"),
         QStringLiteral("fb-") + randomHex(8)});
    change.run("INSERT INTO accounts(name_key, user_id, salt, iterations, hash) VALUES(?, ?, ?, ?, ?)",
               {key, id, hashed.salt, hashed.iterations, hashed.hash});
    if (!change.commit()) {
        return {R::NotKept, std::nullopt, change.failure()};
    }
    return {R::SignedIn, user(id), QString()};
}

// Looks up the account, refuses while it is locked, then checks the password. A right one clears
// the count of failures; a wrong one adds to it and, from the limit on, sets a lock.
DemoStore::SignIn DemoStore::signIn(const QString& name, const QString& password) {
    using R = SignIn::Result;
    const QString key = name.trimmed().toCaseFolded();
    QSqlQuery q = execute(
        connection(),
        "SELECT user_id, salt, iterations, hash, failures, locked_until FROM accounts WHERE name_key = ?",
        {key});
    if (!q.next()) {
        // As slow as a known name, so the time of the answer tells nothing.
        PasswordHash::of(password);
        return {R::WrongPassword, std::nullopt, QString()};
    }
    const int userId = q.value(0).toInt();
    const PasswordHash kept{q.value(1).toByteArray(), q.value(2).toInt(), q.value(3).toByteArray()};
    const int failures = q.value(4).toInt();
    const qint64 time = now();
    // Tested before the password, so during a lock even the right password is refused and a wrong
    // one is not counted. The account opens again in the very second locked_until names.
    if (q.value(5).toLongLong() > time) {
        return {R::Locked, std::nullopt, QString()};
    }
    // Ends the read before a write begins on this connection. A statement still open would hold
    // its old snapshot, and BEGIN IMMEDIATE fails as busy if another connection has committed
    // since.
    q.finish();
    if (kept.matches(password)) {
        // An ordinary sign-in has nothing to clear and so takes no write lock.
        if (failures > 0) {
            WriteTransaction change(connection());
            change.run("UPDATE accounts SET failures = 0, locked_until = 0 WHERE name_key = ?", {key});
            change.commit();
        }
        return {R::SignedIn, user(userId), QString()};
    }
    const int failed = failures + 1;
    qint64 lock = 0;
    if (failed >= limits_.freeAttempts) {
        // The lock doubles with each failure past the limit. If freeAttempts were 5, lockSeconds
        // 30 and longestLockSeconds 900, the 5th failure would lock for 30 s, the 7th for 30 << 2
        // = 120 s, and the 10th for 900 s instead of 960. The bound of 20 limits the shift however
        // many failures there are. A lock running out does not reset the count, so the next wrong
        // password locks for longer.
        const int doublings = std::min(failed - limits_.freeAttempts, 20);
        lock = time + std::min(limits_.longestLockSeconds, limits_.lockSeconds << doublings);
    }
    WriteTransaction change(connection());
    change.run("UPDATE accounts SET failures = ?, locked_until = ? WHERE name_key = ?", {failed, lock, key});
    change.commit();
    return {R::WrongPassword, std::nullopt, QString()};
}

// An empty result stands for an unknown id and for a failed query alike.
std::optional<DemoStore::User> DemoStore::user(int id) const {
    QSqlQuery q = execute(connection(), "SELECT " + kUserColumns + " FROM users WHERE id = ?", {id});
    return q.next() ? std::optional(userFrom(q)) : std::nullopt;
}

// Names need not be unique among users; the one with the lowest id is taken.
std::optional<DemoStore::User> DemoStore::userNamed(const QString& name) const {
    QSqlQuery q =
        execute(connection(), "SELECT " + kUserColumns + " FROM users WHERE name_key = ? ORDER BY id LIMIT 1",
                {name.trimmed().toCaseFolded()});
    return q.next() ? std::optional(userFrom(q)) : std::nullopt;
}

QStringList DemoStore::namesWithDesigns() const {
    QSqlQuery q = execute(
        connection(),
        "SELECT name FROM users WHERE EXISTS(SELECT 1 FROM items WHERE owner = users.id) ORDER BY id");
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

// Ids grow with each upload, so descending ids put the newest designs first. Without an owner the
// list covers all users.
std::vector<DemoStore::Item> DemoStore::items(std::optional<int> owner, int limit) const {
    QSqlQuery q = owner ? execute(connection(), kItemQuery + "WHERE owner = ? ORDER BY items.id DESC LIMIT ?",
                                  {*owner, limit})
                        : execute(connection(), kItemQuery + "ORDER BY items.id DESC LIMIT ?", {limit});
    std::vector<Item> found;
    while (q.next()) {
        found.push_back(itemFrom(q));
    }
    return found;
}

std::optional<DemoStore::Item> DemoStore::item(int id) const {
    QSqlQuery q = execute(connection(), kItemQuery + "WHERE items.id = ?", {id});
    return q.next() ? std::optional(itemFrom(q)) : std::nullopt;
}

// A known id returns its stored user and the name passed in is ignored; an unknown id gets a new
// row. A blank name becomes, for id 12, "User 12".
Stored<DemoStore::User> DemoStore::login(int id, const QString& name) {
    if (auto known = user(id)) {
        return Stored<User>::done(*known);
    }
    User u;
    u.id = id;
    u.name = name.trimmed().isEmpty() ? QStringLiteral("User %1").arg(id) : name.trimmed();
    u.currency = QStringLiteral("240");
    u.facebookId = QStringLiteral("fb-") + randomHex(8);
    WriteTransaction change(connection());
    // Another login of the same new user may have come first; its row stands.
    change.run(
        "INSERT OR IGNORE INTO users(id, name, name_key, currency, use_price, facebook_id) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        {u.id, u.name, u.name.toCaseFolded(), u.currency, u.usePrice, u.facebookId});
    if (!change.commit()) {
        return Stored<User>::failed(change.failure());
    }
    // Read back rather than returning u, because the row may be another login's. IGNORE also skips
    // a clash on facebook_id, in which case no row with this id exists and the login fails.
    const auto stored = user(id);
    return stored ? Stored<User>::done(*stored)
                  : Stored<User>::failed(QStringLiteral("the account was not kept"));
}

Stored<QString> DemoStore::startSession(int userId) {
    const QString token = randomHex(32);
    const qint64 time = now();
    WriteTransaction change(connection());
    // Expired sessions go first, so they do not count towards the limit applied below.
    change.run("DELETE FROM sessions WHERE expires <= ?", {time});
    change.run("INSERT INTO sessions(token, user_id, expires) VALUES(?, ?, ?)",
               {token, userId, time + limits_.sessionSeconds});
    // Drops the sessions that expire soonest until the limit holds: with a limit of 100 and 103
    // rows, three go. MAX(0, ...) is essential, as SQLite reads a negative LIMIT as no limit and
    // would delete every session.
    change.run(
        "DELETE FROM sessions WHERE token IN (SELECT token FROM sessions ORDER BY expires "
        "LIMIT MAX(0, (SELECT COUNT(*) FROM sessions) - ?))",
        {limits_.sessions});
    if (!change.commit()) {
        return Stored<QString>::failed(change.failure());
    }
    return Stored<QString>::done(token);
}

std::optional<int> DemoStore::sessionUser(const QString& token) const {
    if (token.isEmpty()) {
        return std::nullopt;
    }
    // Expired rows stay in the table until the next startSession(), so the expiry has to be tested
    // here as well.
    QSqlQuery q =
        execute(connection(), "SELECT user_id FROM sessions WHERE token = ? AND expires > ?", {token, now()});
    return q.next() ? std::optional(q.value(0).toInt()) : std::nullopt;
}

// The row is inserted first because its id names the files, and committed last so that readers do
// not see a design whose files are still being written.
Stored<int> DemoStore::addItem(const Item& item, const QByteArray& design, const QByteArray& thumbnail) {
    WriteTransaction change(connection());
    QSqlQuery insert =
        change.run("INSERT INTO items(owner, nazva, opis, price, wid, hei, glub) VALUES(?, ?, ?, ?, ?, ?, ?)",
                   {item.owner, item.nazva, item.opis, item.price, item.wid, item.hei, item.glub});
    if (!insert.isActive()) {
        return Stored<int>::failed(change.failure());
    }
    const int id = insert.lastInsertId().toInt();
    QString fileFailure = writeDurably(designPath(id), design);
    if (fileFailure.isEmpty()) {
        fileFailure = writeDurably(thumbnailPath(id), thumbnail);
    }
    if (!fileFailure.isEmpty() || !change.commit()) {
        // Removed while the transaction is still open: the rollback frees the id for the next
        // upload, and the write lock keeps that upload from writing files under it before these
        // are gone.
        QFile::remove(designPath(id));
        QFile::remove(thumbnailPath(id));
        return Stored<int>::failed(fileFailure.isEmpty() ? change.failure() : reasonOfFile(fileFailure));
    }
    return Stored<int>::done(id);
}

// Success means the change was committed, not that a row matched. Ownership is not looked at here,
// so callers must check it first.
Stored<bool> DemoStore::updateItem(int id, const QString& nazva, const QString& opis, const QString& price) {
    WriteTransaction change(connection());
    change.run("UPDATE items SET nazva = ?, opis = ?, price = ? WHERE id = ?", {nazva, opis, price, id});
    return change.commit() ? Stored<bool>::done(true) : Stored<bool>::failed(change.failure());
}

Stored<bool> DemoStore::removeItem(int id) {
    WriteTransaction change(connection());
    change.run("DELETE FROM items WHERE id = ?", {id});
    if (!change.commit()) {
        return Stored<bool>::failed(change.failure());
    }
    // After the commit: a design whose row could not go keeps its files.
    QFile::remove(designPath(id));
    QFile::remove(thumbnailPath(id));
    return Stored<bool>::done(true);
}

// The accounts row keeps its own name_key, so after a rename the user goes on signing in with the
// name the account was created under.
Stored<bool> DemoStore::updateSettings(int userId, const QString& currency, const QString& name,
                                       const QString& usePrice) {
    WriteTransaction change(connection());
    change.run("UPDATE users SET currency = ?, name = ?, name_key = ?, use_price = ? WHERE id = ?",
               {currency, name, name.trimmed().toCaseFolded(), usePrice, userId});
    return change.commit() ? Stored<bool>::done(true) : Stored<bool>::failed(change.failure());
}

Stored<int> DemoStore::addOrder(const Order& order, const QByteArray& pdf) {
    WriteTransaction change(connection());
    const qint64 time = now();
    // Counted under the write lock, so two orders arriving together cannot both take the last
    // place. The window slides: at time 10000 with a window of 3600, orders received after 6400
    // count, and a limit of 5 refuses the sixth.
    QSqlQuery recent = change.run("SELECT COUNT(*) FROM orders WHERE client = ? AND received > ?",
                                  {order.client, time - limits_.orderWindowSeconds});
    const int sent = recent.next() ? recent.value(0).toInt() : 0;
    recent.finish();
    if (sent >= limits_.ordersPerWindow) {
        return Stored<int>::failed(
            QStringLiteral("too many orders from this address, please try again later"));
    }
    // The values must follow the column order of the INSERT below: client, received, then the
    // names in orderFields(). A field the order lacks is stored as an empty text.
    QVariantList values{order.client, time};
    for (const QString& field : orderFields()) {
        values << order.fields.value(field).toString();
    }
    QSqlQuery insert = change.run(
        "INSERT INTO orders(client, received, action, usernick, useremail, userphone, ordermail) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)",
        values);
    if (!insert.isActive()) {
        return Stored<int>::failed(change.failure());
    }
    const int id = insert.lastInsertId().toInt();
    const QString fileFailure = writeDurably(orderPdfPath(id), pdf);
    // As in addItem(), a file failure skips the commit, and the PDF is removed before the rollback
    // frees its id.
    if (!fileFailure.isEmpty() || !change.commit()) {
        QFile::remove(orderPdfPath(id));
        return Stored<int>::failed(fileFailure.isEmpty() ? change.failure() : reasonOfFile(fileFailure));
    }
    return Stored<int>::done(id);
}

// Both the names to look up in an order and the order of the columns they fill, so a change here
// needs the same change in addOrder()'s INSERT and in the schema.
const QStringList& DemoStore::orderFields() {
    static const QStringList kFields{"action", "usernick", "useremail", "userphone", "ordermail"};
    return kFields;
}

// The layout below the data folder is the one fill() reads in the content folders, and an older
// store's files are expected at these same paths.
QString DemoStore::designPath(int id) const {
    return QDir(dataDir_).filePath(QStringLiteral("gallery/files/%1.zvk").arg(id));
}

QString DemoStore::thumbnailPath(int id) const {
    return QDir(dataDir_).filePath(QStringLiteral("gallery/thumbs/%1.png").arg(id));
}

QString DemoStore::orderPdfPath(int id) const {
    return QDir(dataDir_).filePath(QStringLiteral("orders/%1.pdf").arg(id));
}

}  // namespace demoserver
