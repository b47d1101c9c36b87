/*
 * Keeps users and designs in memory and writes both lists to one JSON store in full on each save.
 * The constructor fills them from that store or, when there is none, from the seed content. Design
 * and thumbnail files are found by id alone, so the store holds no paths. A caller that edits an
 * entry through a pointer must call save() itself. The class takes no lock: DemoRoutes calls it
 * under its own mutex. The pointers and references handed out point into the vectors, so they hold
 * only until an entry is added or removed.
 */
#include "DemoGallery.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>

namespace demoserver {

namespace {

const QString kStore = QStringLiteral("gallery.json");

QString randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    // Fills the buffer in 4-byte words, so the count must be a multiple of 4 or the last bytes
    // stay unset. 8 bytes are 2 words and give 16 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a write
    // that fails midway leaves the previous file intact.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QJsonObject toJson(const DemoGallery::User& u) {
    return {{"userid", u.id},
            {"user_name", u.name},
            {"currency", u.currency},
            {"use_price", u.usePrice},
            {"facebook_id", u.facebookId}};
}

QJsonObject toJson(const DemoGallery::Item& i) {
    return {{"itemid", i.id},   {"userID", i.owner}, {"nazva", i.nazva}, {"opis", i.opis},
            {"price", i.price}, {"wid", i.wid},      {"hei", i.hei},     {"glub", i.glub}};
}

DemoGallery::User userFrom(const QJsonObject& o) {
    DemoGallery::User u;
    u.id = o.value("userid").toInt();
    u.name = o.value("user_name").toString();
    u.currency = o.value("currency").toString();
    u.usePrice = o.value("use_price").toString("1");
    u.facebookId = o.value("facebook_id").toString();
    // The id must not stay empty, because DemoRoutes compares it with a form field and an empty
    // field would then match.
    if (u.facebookId.isEmpty()) {
        u.facebookId = QStringLiteral("fb-") + randomHex(8);
    }
    return u;
}

DemoGallery::Item itemFrom(const QJsonObject& o) {
    return {o.value("itemid").toInt(),  o.value("userID").toInt(),   o.value("nazva").toString(),
            o.value("opis").toString(), o.value("price").toString(), o.value("wid").toString(),
            o.value("hei").toString(),  o.value("glub").toString()};
}

}  // namespace

DemoGallery::DemoGallery(QString dataDir, const ContentFolders& content) : dataDir_(std::move(dataDir)) {
    if (!QDir().mkpath(dataDir_)) {
        error_ = "cannot create the data folder " + dataDir_;
        return;
    }
    // An existing store wins and the seed is not read. seed() ends by saving, so the next start
    // takes the load() branch.
    if (QFile::exists(QDir(dataDir_).filePath(kStore)) ? !load() : !seed(content)) {
        if (error_.isEmpty()) {
            error_ = "cannot prepare the gallery in " + dataDir_;
        }
    }
}

bool DemoGallery::load() {
    QFile file(QDir(dataDir_).filePath(kStore));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonObject store = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& u : store.value("users").toArray()) {
        users_.push_back(userFrom(u.toObject()));
    }
    for (const QJsonValue& i : store.value("items").toArray()) {
        items_.push_back(itemFrom(i.toObject()));
    }
    // Ids start at 1; a missing, zero or negative counter becomes 1.
    nextItemId_ = std::max(1, store.value("nextItemId").toInt(1));
    return true;
}

bool DemoGallery::seed(const ContentFolders& content) {
    const auto seedFile = content.find(QStringLiteral("gallery/seed.json"));
    if (seedFile) {
        QFile file(*seedFile);
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& u : seed.value("users").toArray()) {
            users_.push_back(userFrom(u.toObject()));
        }
        for (const QJsonValue& value : seed.value("items").toArray()) {
            const Item i = itemFrom(value.toObject());
            const auto design = content.find(QStringLiteral("gallery/files/%1.zvk").arg(i.id));
            const auto thumb = content.find(QStringLiteral("gallery/thumbs/%1.png").arg(i.id));
            // A design is taken only with both of its files, so seeding lists no entry without a
            // picture.
            if (!design || !thumb) {
                continue;
            }
            // Leftovers of a seeding that stopped halfway would make QFile::copy() fail.
            QFile::remove(designPath(i.id));
            QFile::remove(thumbnailPath(i.id));
            QDir().mkpath(QFileInfo(designPath(i.id)).path());
            QDir().mkpath(QFileInfo(thumbnailPath(i.id)).path());
            if (!QFile::copy(*design, designPath(i.id)) || !QFile::copy(*thumb, thumbnailPath(i.id))) {
                return false;
            }
            items_.push_back(i);
            nextItemId_ = std::max(nextItemId_, i.id + 1);
        }
        // The counter ends above every id taken over and never below the seed's own value: ids 3
        // and 7 bring it to 8, a seed value of 5 keeps 8 and 20 raises it to 20.
        nextItemId_ = std::max(nextItemId_, seed.value("nextItemId").toInt(1));
    }
    return save();
}

bool DemoGallery::save() {
    QJsonArray users;
    for (const User& u : users_) {
        users.append(toJson(u));
    }
    QJsonArray items;
    for (const Item& i : items_) {
        items.append(toJson(i));
    }
    const QJsonObject store{{"users", users}, {"items", items}, {"nextItemId", nextItemId_}};
    return writeFile(QDir(dataDir_).filePath(kStore), QJsonDocument(store).toJson());
}

DemoGallery::User* DemoGallery::user(int id) {
    for (User& u : users_) {
        if (u.id == id) {
            return &u;
        }
    }
    return nullptr;
}

DemoGallery::User* DemoGallery::userNamed(const QString& name) {
    for (User& u : users_) {
        // When two users share a name, the first in the list wins.
        if (u.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return &u;
        }
    }
    return nullptr;
}

DemoGallery::Item* DemoGallery::item(int id) {
    for (Item& i : items_) {
        if (i.id == id) {
            return &i;
        }
    }
    return nullptr;
}

DemoGallery::User& DemoGallery::login(int id, const QString& name) {
    // A known user comes back unchanged, so a different name at a later login is ignored.
    if (User* known = user(id)) {
        return *known;
    }
    User u;
    u.id = id;
    u.name = name.trimmed().isEmpty() ? QStringLiteral("User %1").arg(id) : name.trimmed();
    u.currency = QStringLiteral("240");
    u.facebookId = QStringLiteral("fb-") + randomHex(8);
    users_.push_back(u);
    save();
    return users_.back();
}

QString DemoGallery::startSession(int userId) {
    const QString token = randomHex(32);
    sessions_[token] = userId;
    return token;
}

std::optional<int> DemoGallery::sessionUser(const QString& token) const {
    const auto it = sessions_.find(token);
    // A request without the cookie arrives here with an empty token.
    if (token.isEmpty() || it == sessions_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<int> DemoGallery::addItem(Item item, const QByteArray& design, const QByteArray& thumbnail) {
    item.id = nextItemId_;
    // Files come before the list entry, and the counter moves only once both are written, so after
    // a failed write the next upload reuses the number and overwrites what was left.
    if (!writeFile(designPath(item.id), design) || !writeFile(thumbnailPath(item.id), thumbnail)) {
        return std::nullopt;
    }
    ++nextItemId_;
    items_.push_back(item);
    if (!save()) {
        return std::nullopt;
    }
    return item.id;
}

bool DemoGallery::removeItem(int id) {
    const auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (it == items_.end()) {
        return false;
    }
    items_.erase(it);
    QFile::remove(designPath(id));
    QFile::remove(thumbnailPath(id));
    return save();
}

QString DemoGallery::designPath(int id) const {
    return QDir(dataDir_).filePath(QStringLiteral("gallery/files/%1.zvk").arg(id));
}

QString DemoGallery::thumbnailPath(int id) const {
    return QDir(dataDir_).filePath(QStringLiteral("gallery/thumbs/%1.png").arg(id));
}

bool DemoGallery::storeOrder(const QJsonObject& fields, const QByteArray& pdf) {
    const QDir orders(QDir(dataDir_).filePath(QStringLiteral("orders")));
    // Takes the first free number: with folders 1 and 3 present the order goes to 2.
    int number = 1;
    while (orders.exists(QString::number(number))) {
        ++number;
    }
    const QDir folder(orders.filePath(QString::number(number)));
    // The PDF goes first, so order.json is written only beside a stored PDF.
    return writeFile(folder.filePath("order.pdf"), pdf) &&
           writeFile(folder.filePath("order.json"), QJsonDocument(fields).toJson());
}

}  // namespace demoserver
