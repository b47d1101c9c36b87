/*
 * Answers the HTTP requests of the demo: GET serves files, POST runs one of the form actions.
 * install() sends both kinds to handle(), which takes the mutex, cleans the path and picks the
 * method, so requests run one at a time and gallery pointers stay good within one. Actions that
 * need a login find the user through the session cookie and then compare an id from the form with
 * that user. Input is checked before anything is stored. A refused login, upload or change is an
 * ordinary reply with a "complete" value of 0 and a message, not an HTTP error.
 */
#include "DemoRoutes.h"

#include "FormCodec.h"

#include <httplib.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace demoserver {

namespace {

const char* const kCookie = "zarvik_session";
constexpr int kMaxDesignBytes = 4 * 1024 * 1024;
constexpr int kMaxThumbnailSide = 1024;

using Pairs = QList<QPair<QString, QString>>;

void reply(httplib::Response& response, const Pairs& pairs) {
    response.set_content(FormCodec::encode(pairs).toStdString(), "text/plain; charset=utf-8");
}

void refuse(httplib::Response& response, const QString& message) {
    reply(response, {{"complete", "0"}, {"msg", message}});
}

void xml(httplib::Response& response, const QDomDocument& document) {
    response.set_content(document.toByteArray(1).toStdString(), "text/xml; charset=utf-8");
}

bool sendFile(httplib::Response& response, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Looked up by the lower-cased suffix, so "A.JPG" counts as jpg; a suffix not listed is sent
    // as plain bytes.
    static const QMap<QString, const char*> kTypes{{"jpg", "image/jpeg"},
                                                   {"jpeg", "image/jpeg"},
                                                   {"png", "image/png"},
                                                   {"xml", "text/xml"},
                                                   {"html", "text/html; charset=utf-8"},
                                                   {"zvk", "application/octet-stream"}};
    const QByteArray bytes = file.readAll();
    response.set_content(bytes.toStdString(),
                         kTypes.value(QFileInfo(path).suffix().toLower(), "application/octet-stream"));
    return true;
}

// Reads a form number that lies within min and max, or gives nullopt, so callers can tell a bad
// value from a real 0. Text such as "12.5", "+3" or "" is refused.
std::optional<int> wholeNumber(const QString& text, int min, int max) {
    // Nine digits at most, because 999999999 still fits an int, while ten digits could overflow. A
    // max of INT_MAX therefore means 999999999 in practice.
    static const QRegularExpression kDigits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!kDigits.match(text).hasMatch()) {
        return std::nullopt;
    }
    const int value = text.toInt();
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Decodes strictly: one wrong character refuses the whole text instead of being skipped. An empty
// result counts as a failure too, so callers get at least one byte.
std::optional<QByteArray> base64(const QString& text, int maxBytes) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > maxBytes) {
        return std::nullopt;
    }
    return decoded.decoded;
}

QString cookieValue(const httplib::Request& request) {
    const QString header = QString::fromStdString(request.get_header_value("Cookie"));
    for (const QString& part : header.split(';')) {
        const QString trimmed = part.trimmed();
        // The "=" is part of the test, so a cookie whose name merely begins the same way does not
        // match. The name has 14 characters, so the value starts at position 15.
        if (trimmed.startsWith(QLatin1String(kCookie) + '=')) {
            return trimmed.mid(int(strlen(kCookie)) + 1);
        }
    }
    return QString();
}

}  // namespace

DemoRoutes::DemoRoutes(ContentFolders content, DemoGallery& gallery)
    : content_(std::move(content)), gallery_(gallery) {}

void DemoRoutes::install(httplib::Server& server) {
    // The handlers keep a pointer to this object, so it must stay alive for as long as the server
    // runs.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server.Get(".*", handler);
    // Bodies are read here rather than by the library, which refuses a URL-encoded body above 8 KB
    // (an order's PDF, an upload's design); the server's payload limit still applies.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& read) {
        // The request is const and its body is not filled in when a reader is used, so the pieces
        // are gathered in a copy that handle() can treat like any other request.
        httplib::Request whole = request;
        read([&whole](const char* data, std::size_t length) {
            whole.body.append(data, length);
            return true;
        });
        handle(whole, response);
    });
}

void DemoRoutes::exitWhenIdle() {
    // Taking the mutex waits for the request in progress, so its file writes are not cut off
    // halfway. It is never released: the process ends here. std::_Exit() runs no destructors and
    // may leave streams unflushed, hence the explicit flush.
    mutex_.lock();
    std::fflush(stdout);
    std::_Exit(0);
}

DemoGallery::User* DemoRoutes::sessionUser(const httplib::Request& request) {
    const auto id = gallery_.sessionUser(cookieValue(request));
    return id ? gallery_.user(*id) : nullptr;
}

void DemoRoutes::handle(const httplib::Request& request, httplib::Response& response) {
    // The library runs handlers on several threads and the gallery has no lock of its own, so the
    // whole request is handled under this one.
    const std::lock_guard<std::mutex> lock(mutex_);
    // The cleaned path has no leading "/", and so neither do the names compared below:
    // "/swf_act//order2.php" becomes "swf_act/order2.php".
    const auto path = ContentFolders::clean(QString::fromStdString(request.path));
    if (!path) {
        response.status = 404;
        return;
    }
    // Group 2 holds a design's number and group 3 a thumbnail's; the other one is empty. For
    // gallery/files/12.zvk group 2 is "12", so the design is sent for id 12.
    static const QRegularExpression kGalleryFile(
        QStringLiteral("^gallery/(files/([0-9]{1,9})\\.zvk|thumbs/([0-9]{1,9})\\.png)$"));
    if (request.method == "GET") {
        const QRegularExpressionMatch galleryFile = kGalleryFile.match(*path);
        bool served = false;
        if (galleryFile.hasMatch()) {
            const bool design = !galleryFile.captured(2).isEmpty();
            const int id = (design ? galleryFile.captured(2) : galleryFile.captured(3)).toInt();
            // The item must still be listed, so a deleted design gives 404. The path is built
            // again from the number, not from the request's text.
            served = gallery_.item(id) &&
                     sendFile(response, design ? gallery_.designPath(id) : gallery_.thumbnailPath(id));
        } else if (path->startsWith(QLatin1String("server/"))) {
            const auto file = content_.find(*path);
            served = file && sendFile(response, *file);
        }
        if (!served) {
            response.status = 404;
        }
        return;
    }

    // The body is decoded before the action is chosen, so a malformed one gives 400 even for an
    // unknown path.
    const auto form = FormCodec::decode(QByteArray::fromStdString(request.body));
    if (!form) {
        response.status = 400;
        return;
    }
    if (*path == "swf_act/get_list_local.php") {
        catalogue(*form, response);
    } else if (*path == "swf_act/gallery/get_one_gallery_list.php") {
        galleryList(*form, request, response);
    } else if (*path == "swf_act/gallery/get_users_list.php") {
        usersList(response);
    } else if (*path == "swf_act/gallery/updater.php") {
        update(*form, request, response);
    } else if (*path == "swf_act/gallery/settings_updater.php") {
        settingsWrite(*form, request, response);
    } else if (*path == "swf_act/gallery/settings_getter.php") {
        settingsRead(*form, request, response);
    } else if (*path == "swf_act/user_connector.php") {
        login(*form, response);
    } else if (*path == "swf_act/gallery/save_to_gallery.php") {
        upload(*form, request, response);
    } else if (*path == "swf_act/order2.php") {
        order(*form, response);
    } else {
        response.status = 404;
    }
}

void DemoRoutes::catalogue(const Form& form, httplib::Response& response) {
    // The account becomes part of a file name, so dots and slashes are not accepted. "shop1" looks
    // for catalogue/shop1.xml; an account that is unsuitable or has no file gets the default
    // catalogue.
    static const QRegularExpression kAccount(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    const QString account = form.value("user");
    std::optional<QString> file;
    if (kAccount.match(account).hasMatch()) {
        file = content_.find("catalogue/" + account + ".xml");
    }
    if (!file) {
        file = content_.find("catalogue/default.xml");
    }
    if (!file || !sendFile(response, *file)) {
        response.status = 404;
    }
}

// Chooses whose designs to list in one of three ways: by "userid" if the form has it, everyone's
// for the user name "random", otherwise by name. If nobody is found the answer is still a valid
// document, with no items. "random" does no shuffling; it follows the same order as the rest.
void DemoRoutes::galleryList(const Form& form, const httplib::Request& request, httplib::Response& response) {
    QDomDocument document;
    QDomElement root = document.createElement("gallery");
    document.appendChild(root);
    const QString user = form.value("user");
    const bool admin = form.value("admin") == "admin";
    const DemoGallery::User* owner = nullptr;
    bool everyone = false;
    if (form.contains("userid")) {
        const auto id = wholeNumber(form.value("userid"), 0, INT_MAX);
        owner = id ? gallery_.user(*id) : nullptr;
        // The own gallery only for its owner's session.
        if (admin && owner != sessionUser(request)) {
            owner = nullptr;
        }
    } else if (user == "random") {
        everyone = true;
    } else {
        owner = gallery_.userNamed(user);
    }
    if (owner) {
        root.setAttribute("currency", owner->currency);
        root.setAttribute("use_price", owner->usePrice);
    }
    // Newest first.
    const auto& items = gallery_.items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!everyone && (!owner || it->owner != owner->id)) {
            continue;
        }
        const DemoGallery::User* by = gallery_.user(it->owner);
        QDomElement item = document.createElement("item");
        item.setAttribute("itemid", it->id);
        item.setAttribute("userID", it->owner);
        // A stored design may name an owner who is not in the user list, hence the empty name.
        item.setAttribute("username", by ? by->name : QString());
        item.setAttribute("nazva", it->nazva);
        item.setAttribute("opis", it->opis);
        item.setAttribute("price", it->price);
        item.setAttribute("wid", it->wid);
        item.setAttribute("hei", it->hei);
        item.setAttribute("glub", it->glub);
        // This path and the next must fit the pattern in handle(), which serves the files under
        // them.
        item.setAttribute("thumb", QStringLiteral("gallery/thumbs/%1.png").arg(it->id));
        item.setAttribute("file", QStringLiteral("gallery/files/%1.zvk").arg(it->id));
        root.appendChild(item);
    }
    xml(response, document);
}

void DemoRoutes::usersList(httplib::Response& response) {
    QDomDocument document;
    QDomElement root = document.createElement("users");
    document.appendChild(root);
    for (const DemoGallery::User& u : gallery_.users()) {
        const bool hasDesigns = std::any_of(gallery_.items().begin(), gallery_.items().end(),
                                            [&u](const DemoGallery::Item& i) { return i.owner == u.id; });
        if (hasDesigns) {
            QDomElement user = document.createElement("user");
            user.setAttribute("user_name", u.name);
            root.appendChild(user);
        }
    }
    xml(response, document);
}

void DemoRoutes::update(const Form& form, const httplib::Request& request, httplib::Response& response) {
    DemoGallery::User* user = sessionUser(request);
    if (!user) {
        refuse(response, "Please log in first.");
        return;
    }
    // The cookie alone is not enough: the form has to repeat the id that login() sent in its
    // reply.
    if (form.value("facebook_id") != user->facebookId) {
        refuse(response, "This account cannot change that design.");
        return;
    }
    const auto id = wholeNumber(form.value("id"), 1, INT_MAX);
    DemoGallery::Item* item = id ? gallery_.item(*id) : nullptr;
    if (!item || item->owner != user->id) {
        refuse(response, "No such design of yours.");
        return;
    }
    // After removeItem() the item pointer no longer refers to this design, so this branch must
    // return before the editing below.
    if (form.value("deleter") == "1") {
        if (!gallery_.removeItem(*id)) {
            refuse(response, "The design could not be deleted.");
            return;
        }
        reply(response, {{"complete", "1"}, {"msg", "The design was deleted."}});
        return;
    }
    const QString name = form.value("nazva").trimmed();
    const QString description = form.value("opis");
    if (name.isEmpty() || name.size() > 80 || description.size() > 1000 ||
        !wholeNumber(form.value("price"), 0, 999999999)) {
        refuse(response, "Give a name of up to 80 characters and a price in whole numbers.");
        return;
    }
    // The entry is edited in place because save() writes the lists from memory. The copy restores
    // it when saving fails, so memory does not run ahead of the file.
    const DemoGallery::Item before = *item;
    item->nazva = name;
    item->opis = description;
    // Stored from the number, not the text, so "007" is kept as "7".
    item->price = QString::number(*wholeNumber(form.value("price"), 0, 999999999));
    if (!gallery_.save()) {
        *item = before;
        refuse(response, "The changes could not be saved.");
        return;
    }
    reply(response, {{"complete", "1"}, {"msg", "Changes saved."}});
}

void DemoRoutes::settingsWrite(const Form& form, const httplib::Request& request,
                               httplib::Response& response) {
    DemoGallery::User* user = sessionUser(request);
    if (!user || form.value("facebook_id") != user->facebookId) {
        refuse(response, "Please log in first.");
        return;
    }
    const QString name = form.value("user_name").trimmed();
    const QString usePrice = form.value("use_price");
    if (!wholeNumber(form.value("currency_id"), 1, 999) || name.isEmpty() || name.size() > 60 ||
        (usePrice != "0" && usePrice != "1")) {
        refuse(response, "Choose a currency and give a name of up to 60 characters.");
        return;
    }
    const DemoGallery::User before = *user;
    user->currency = form.value("currency_id");
    user->name = name;
    user->usePrice = usePrice;
    if (!gallery_.save()) {
        *user = before;
        refuse(response, "The settings could not be saved.");
        return;
    }
    reply(response, {{"complete", "1"}, {"msg", "Settings saved."}});
}

void DemoRoutes::settingsRead(const Form& form, const httplib::Request& request,
                              httplib::Response& response) {
    DemoGallery::User* user = sessionUser(request);
    if (!user || form.value("user_id") != QString::number(user->id)) {
        refuse(response, "Please log in first.");
        return;
    }
    reply(response, {{"complete", "1"},
                     {"currency", user->currency},
                     {"user_name", user->name},
                     {"use_price", user->usePrice}});
}

void DemoRoutes::login(const Form& form, httplib::Response& response) {
    const auto id = wholeNumber(form.value("userid"), 1, INT_MAX);
    const QString mode = form.value("usermode");
    // The mode is only checked here; nothing later in the login depends on it.
    if (!id || (mode != "free" && mode != "pro") || form.value("fbname").size() > 120) {
        refuse(response, "The sign-in was not accepted.");
        return;
    }
    const DemoGallery::User& user = gallery_.login(*id, form.value("fbname"));
    const QString token = gallery_.startSession(user.id);
    // Without Expires or Max-Age the cookie lasts for the browser session, and HttpOnly keeps it
    // from page scripts.
    response.set_header("Set-Cookie", QStringLiteral("%1=%2; Path=/; HttpOnly; SameSite=Strict")
                                          .arg(QLatin1String(kCookie), token)
                                          .toStdString());
    reply(response,
          {{"complete", "1"}, {"userid", QString::number(user.id)}, {"facebook_id", user.facebookId}});
}

void DemoRoutes::upload(const Form& form, const httplib::Request& request, httplib::Response& response) {
    DemoGallery::User* user = sessionUser(request);
    if (!user || form.value("user") != QString::number(user->id)) {
        refuse(response, "Please log in first.");
        return;
    }
    const auto design = base64(form.value("fileZarvik"), kMaxDesignBytes);
    const auto png = base64(form.value("fileImage"), kMaxDesignBytes);
    // Decoded only to prove that it is a PNG of acceptable size; the bytes stored are the ones
    // that arrived. A failed base64 step gives a null picture and is caught by the same test.
    const QImage picture = png ? QImage::fromData(*png, "PNG") : QImage();
    const auto wid = wholeNumber(form.value("wid"), 1, 100000);
    const auto hei = wholeNumber(form.value("hei"), 1, 100000);
    const auto glub = wholeNumber(form.value("glub"), 1, 100000);
    if (!design || picture.isNull() || picture.width() > kMaxThumbnailSide ||
        picture.height() > kMaxThumbnailSide || !wid || !hei || !glub) {
        refuse(response, "The design or its picture did not arrive whole.");
        return;
    }
    // The id stays 0 because addItem() assigns it. Name and price are starting values that the
    // owner can change through update().
    DemoGallery::Item item;
    item.owner = user->id;
    item.nazva = QStringLiteral("New design");
    item.price = QStringLiteral("0");
    item.wid = QString::number(*wid);
    item.hei = QString::number(*hei);
    item.glub = QString::number(*glub);
    if (!gallery_.addItem(item, *design, *png)) {
        refuse(response, "The design could not be stored.");
        return;
    }
    reply(response, {{"complete", "1"}, {"msg", "Your design is in the gallery."}});
}

// The catalogues of every folder are read again for each order, so an edited catalogue counts at
// once. A file that cannot be opened or parsed is skipped.
QSet<QString> DemoRoutes::orderAddresses() const {
    QSet<QString> addresses;
    for (const QString& root : content_.roots()) {
        for (const QFileInfo& file :
             QDir(QDir(root).filePath("catalogue")).entryInfoList({"*.xml"}, QDir::Files)) {
            QFile xmlFile(file.filePath());
            QDomDocument document;
            if (xmlFile.open(QIODevice::ReadOnly) && document.setContent(&xmlFile)) {
                addresses << document.documentElement()
                                 .firstChildElement("user_data")
                                 .firstChildElement("user")
                                 .attribute("email");
            }
        }
    }
    // A missing element or attribute ends up as an empty string, which would otherwise match a
    // form with an empty "ordermail".
    addresses.remove(QString());
    return addresses;
}

void DemoRoutes::order(const Form& form, httplib::Response& response) {
    const auto pdf = base64(form.value("pdf"), 16 * 1024 * 1024);
    // Orders go only to an address of a catalogue, never to one a client names.
    if (!pdf || !pdf->startsWith("%PDF-") || !orderAddresses().contains(form.value("ordermail"))) {
        response.set_content("ERROR", "text/plain; charset=utf-8");
        return;
    }
    QJsonObject fields;
    // Only these fields are kept, whatever else the form holds; the PDF is stored as a file of its
    // own.
    for (const char* name : {"action", "usernick", "useremail", "userphone", "ordermail"}) {
        fields.insert(name, form.value(name));
    }
    response.set_content(gallery_.storeOrder(fields, *pdf) ? "OK" : "ERROR", "text/plain; charset=utf-8");
}

}  // namespace demoserver
