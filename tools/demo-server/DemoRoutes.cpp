/*
 * Answers the demo server's HTTP requests: GET and HEAD read files, and a table of POST paths
 * leads to form handlers. A pre-routing check refuses requests by path, method and headers; the
 * Get and Post handlers rely on it and use the cleaned path and the route without testing them
 * again. A POST then takes a share of the body budget, reads and decodes its form, and calls the
 * route's member function. Login takes two requests: signIn hands out a proof cookie, and login
 * exchanges it for the session cookie that sessionUser looks up.
 */
#include "DemoRoutes.h"

#include "FormCodec.h"

#include <httplib.h>

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace demoserver {

namespace {

const char* const kCookie = "zarvik_session";
const char* const kProofCookie = "zarvik_proof";
// Limits for designs, thumbnails and PDFs count decoded bytes; base64() works out the matching
// text length itself.
constexpr int kMaxDesignBytes = 4 * 1024 * 1024;
constexpr int kMaxThumbnailBytes = 1024 * 1024;
constexpr int kMaxThumbnailSide = 1024;
constexpr int kMaxPdfBytes = 5 * 1024 * 1024;
// Bodies held at once: with their decoded forms (texts of two bytes a character) about four
// times as much memory.
constexpr std::size_t kBodyBudget = 32 * 1024 * 1024;
constexpr auto kBudgetWait = std::chrono::seconds(10);
constexpr auto kHashingWait = std::chrono::seconds(5);
// No form of the application has more than ten fields.
constexpr int kMaxFields = 32;
// Counts URL-encoded bytes, where one character can take nine: a description of 1000 such
// characters needs 9000 and still fits.
constexpr std::size_t kSmallForm = 16 * 1024;
// A gallery list shows the newest designs, not every design there ever was.
constexpr int kListedDesigns = 100;

using Pairs = QList<QPair<QString, QString>>;

// Leaves the HTTP status alone, so the client tells success from refusal by the "complete" field.
void reply(httplib::Response& response, const Pairs& pairs) {
    response.set_content(FormCodec::encode(pairs).toStdString(), "text/plain; charset=utf-8");
}

void refuse(httplib::Response& response, const QString& message) {
    reply(response, {{"complete", "0"}, {"msg", message}});
}

// An XML reply written straight into its bytes, its root element open while the object lives.
struct XmlReply {
    XmlReply(httplib::Response& response, const char* root) : response_(response), writer(&bytes_) {
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QLatin1String(root));
    }
    // Closes the elements still open and hands the text to the response, so a handler that returns
    // early still sends a whole document. The response must outlive this object.
    ~XmlReply() {
        writer.writeEndDocument();
        response_.set_content(bytes_.constData(), std::size_t(bytes_.size()), "text/xml; charset=utf-8");
    }

  private:
    httplib::Response& response_;
    QByteArray bytes_;

  public:
    // Declared after bytes_, which it writes into: members are built in declaration order and
    // destroyed in reverse, so the buffer outlasts the writer.
    QXmlStreamWriter writer;
};

// A status with nothing after it; the connection ends, as the body (if any) was left unread.
void status(httplib::Response& response, int code) {
    response.status = code;
    response.set_header("Connection", "close");
}

// Nine digits at most keep toInt from overflowing, as 999999999 is below INT_MAX. A maximum of
// INT_MAX therefore means "up to nine digits". Empty text and a leading "+" give nullopt.
std::optional<int> wholeNumber(const QString& text, int min, int max) {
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

std::optional<QByteArray> base64(const QString& text, int maxBytes) {
    // Refuses overlong text before memory is spent on decoding it. For maxBytes 5 the limit is (5
    // + 2) / 3 * 4 = 8 characters; as 8 characters can also hold 6 bytes, the decoded size is
    // checked again below.
    if (text.size() > (qsizetype(maxBytes) + 2) / 3 * 4) {
        return std::nullopt;
    }
    // Without the abort option, stray characters would be skipped and a damaged upload would pass
    // as different bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty content counts as a failure, so a caller needs no separate test for a field left
    // blank.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > maxBytes) {
        return std::nullopt;
    }
    return decoded.decoded;
}

QString cookieValue(const httplib::Request& request, const char* name) {
    const QString header = QString::fromStdString(request.get_header_value("Cookie"));
    for (const QString& part : header.split(';')) {
        const QString trimmed = part.trimmed();
        // The "=" is part of the comparison, so a cookie whose name merely begins with this one
        // does not match. The first match wins.
        if (trimmed.startsWith(QLatin1String(name) + '=')) {
            return trimmed.mid(int(strlen(name)) + 1);
        }
    }
    return QString();
}

// maxAge is in seconds. HttpOnly hides the cookie from page scripts, and SameSite=Strict keeps it
// off requests that other sites start.
void setCookie(httplib::Response& response, const char* name, const QString& value, qint64 maxAge) {
    response.set_header("Set-Cookie", QStringLiteral("%1=%2; Max-Age=%3; Path=/; HttpOnly; SameSite=Strict")
                                          .arg(QLatin1String(name), value)
                                          .arg(maxAge)
                                          .toStdString());
}

// Group 2 holds a design's id and group 3 a thumbnail's; serveFile depends on this numbering. Nine
// digits keep the id within an int.
const QRegularExpression& galleryFilePattern() {
    static const QRegularExpression kGalleryFile(
        QStringLiteral("^gallery/(files/([0-9]{1,9})\\.zvk|thumbs/([0-9]{1,9})\\.png)$"));
    return kGalleryFile;
}

// Catalogue files are left out on purpose of the paths open to GET: "catalogue/default.xml" gets a
// 404 there and is reached through the catalogue form, which calls serveFile directly.
bool isFilePath(const QString& path) {
    return path.startsWith(QLatin1String("server/")) || galleryFilePattern().match(path).hasMatch();
}

}  // namespace

// One request of a form route, with its decoded form.
struct DemoRoutes::Call {
    // References into the running request: a handler must not keep them after it returns.
    const httplib::Request& request;
    httplib::Response& response;
    const Form& form;
};

struct DemoRoutes::FormRoute {
    const char* path;
    // Compared with the declared Content-Length, before a byte of the body is read.
    std::size_t maxBody;
    void (DemoRoutes::*handle)(const Call&);
};

// An upload holds a design of up to 4 MB and its picture, in base64 and URL-encoded; an order its PDF.
const DemoRoutes::FormRoute* DemoRoutes::formRoute(const QString& path) {
    // Paths stand without a leading "/", as ContentFolders::clean drops it. The 8 MB cover an
    // upload's base64 text: 5592408 characters for a full design and 1398104 for a full thumbnail
    // make 6990512, which leaves about 1.4 million bytes for URL-encoding and the other fields.
    static const FormRoute kRoutes[] = {
        {"swf_act/get_list_local.php", kSmallForm, &DemoRoutes::catalogue},
        {"swf_act/gallery/get_one_gallery_list.php", kSmallForm, &DemoRoutes::galleryList},
        {"swf_act/gallery/get_users_list.php", kSmallForm, &DemoRoutes::usersList},
        {"swf_act/gallery/updater.php", kSmallForm, &DemoRoutes::update},
        {"swf_act/gallery/settings_updater.php", kSmallForm, &DemoRoutes::settingsWrite},
        {"swf_act/gallery/settings_getter.php", kSmallForm, &DemoRoutes::settingsRead},
        {"swf_act/sign_in.php", kSmallForm, &DemoRoutes::signIn},
        {"swf_act/user_connector.php", kSmallForm, &DemoRoutes::login},
        {"swf_act/gallery/save_to_gallery.php", 8 * 1024 * 1024, &DemoRoutes::upload},
        {"swf_act/order2.php", 8 * 1024 * 1024, &DemoRoutes::order},
    };
    for (const auto& route : kRoutes) {
        if (path == QLatin1String(route.path)) {
            return &route;
        }
    }
    return nullptr;
}

// readOrderAddresses reads content_, so the class must declare content_ before orderAddresses_;
// members are initialised in declaration order, whatever this list says. The addresses are read
// once, so a changed catalogue counts after a restart. The number for hashing_ is half the
// hardware threads but at least 2: 16 threads give 8, and an unknown count, reported as 0, gives
// 2.
DemoRoutes::DemoRoutes(ContentFolders content, DemoStore& store, SignInProof proof)
    : content_(std::move(content)),
      store_(store),
      proof_(std::move(proof)),
      bodies_(kBodyBudget),
      orderAddresses_(readOrderAddresses()),
      hashing_(std::max<std::ptrdiff_t>(2, std::thread::hardware_concurrency() / 2)) {}

// The handlers capture this, so the object must outlive the server's use of them.
void DemoRoutes::install(httplib::Server& server) {
    // Handled ends the request with the status already set; Unhandled passes it on to the Get or
    // Post handler below.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return refusedBeforeReading(request, response) ? httplib::Server::HandlerResponse::Handled
                                                       : httplib::Server::HandlerResponse::Unhandled;
    });
    // GET and HEAD (the library answers HEAD from the same handler, without the body).
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Shared, so requests run side by side while exitWhenIdle, which locks exclusively, waits
        // for them.
        const std::shared_lock<std::shared_mutex> handling(handling_);
        // The path can be dereferenced because the pre-routing check has answered 404 for one that
        // clean() rejects.
        serveFile(*ContentFolders::clean(QString::fromStdString(request.path)), response);
    });
    // Bodies are read here rather than by the library, which refuses a URL-encoded body above 8 KB
    // and would hand on one that was cut off.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& read) {
        // Taken before the body is read, so an upload still arriving also holds back exitWhenIdle.
        const std::shared_lock<std::shared_mutex> handling(handling_);
        const FormRoute* route = formRoute(*ContentFolders::clean(QString::fromStdString(request.path)));
        // Already checked to be digits and no more than the route's limit, so neither the parsing
        // nor the multiplication by 4 below can overflow.
        const std::size_t declared =
            std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10);
        // The share is held until the handler returns, which covers the decoded forms as well. The
        // largest body, 8 MB times 4, takes exactly the whole 32 MB budget; a route limit raised
        // without raising kBodyBudget would ask for a share that can never be granted.
        const BodyBudget::Share share(bodies_, declared * 4, kBudgetWait);
        if (!share.held()) {
            status(response, 503);
            response.set_header("Retry-After", "5");
            return;
        }
        QByteArray body;
        body.reserve(qsizetype(declared));
        const bool whole = read([&body, declared](const char* data, std::size_t length) {
            // Stops the reading as soon as more arrives than was declared, since the budget share
            // was measured by that number.
            if (std::size_t(body.size()) + length > declared) {
                return false;
            }
            body.append(data, qsizetype(length));
            return true;
        });
        // Also catches a body that ended early; decoded, it could pass for a complete form with
        // its last field cut short.
        if (!whole || std::size_t(body.size()) != declared) {
            status(response, 400);
            return;
        }
        const auto form = FormCodec::decode(body, kMaxFields);
        // Gives up the raw bytes before the handler runs, as a large upload needs more memory
        // there for its base64 decoding.
        body = QByteArray();
        if (!form) {
            status(response, 400);
            return;
        }
        (this->*route->handle)(Call{request, response, *form});
    });
}

// Returns true when the response is already settled. The order matters: the route must be known
// before the method and the body limit can be judged. An unclean path gets the same 404 as an
// unknown one.
bool DemoRoutes::refusedBeforeReading(const httplib::Request& request, httplib::Response& response) const {
    const auto path = ContentFolders::clean(QString::fromStdString(request.path));
    const FormRoute* route = path ? formRoute(*path) : nullptr;
    if (!route && !(path && isFilePath(*path))) {
        status(response, 404);
        return true;
    }
    const bool reading = request.method == "GET" || request.method == "HEAD";
    // A form path takes POST alone, a file path GET or HEAD: GET on "swf_act/sign_in.php" gives
    // 405 with "Allow: POST".
    if (route ? request.method != "POST" : !reading) {
        status(response, 405);
        response.set_header("Allow", route ? "POST" : "GET, HEAD");
        return true;
    }
    if (!route) {
        return false;
    }
    // The budget share is taken before reading, so the length must be known up front; a chunked
    // body does not declare one.
    if (request.has_header("Transfer-Encoding") || !request.has_header("Content-Length")) {
        status(response, 411);
        return true;
    }
    const std::string length = request.get_header_value("Content-Length");
    // strtoull alone would read "12abc" as 12 and accept a sign, hence the test for digits. Twelve
    // digits fit in 64 bits, so the value cannot overflow. A malformed length gets the same 413 as
    // one that is too large.
    if (length.empty() || length.size() > 12 || length.find_first_not_of("0123456789") != std::string::npos ||
        std::strtoull(length.c_str(), nullptr, 10) > route->maxBody) {
        status(response, 413);
        return true;
    }
    // The Post handler decodes one URL-encoded body and has no use for parts. Matching the prefix
    // covers every multipart subtype and whatever parameters follow.
    if (QString::fromStdString(request.get_header_value("Content-Type"))
            .startsWith(QLatin1String("multipart/"), Qt::CaseInsensitive)) {
        status(response, 400);
        return true;
    }
    return false;
}

void DemoRoutes::exitWhenIdle() {
    // Waits until the running handlers have returned, and is never unlocked, so no other can start
    // before the process ends. Must not be called from inside a handler, which would wait for its
    // own shared lock.
    handling_.lock();
    // _Exit runs no destructors or exit handlers and need not flush streams, so pending output is
    // written out first.
    std::fflush(stdout);
    std::_Exit(0);
}

// Gives nullopt when the token has no session and also when the session's user is no longer found.
std::optional<DemoStore::User> DemoRoutes::sessionUser(const httplib::Request& request) const {
    const auto id = store_.sessionUser(cookieValue(request, kCookie));
    return id ? store_.user(*id) : std::nullopt;
}

void DemoRoutes::serveFile(const QString& path, httplib::Response& response) {
    std::optional<QString> file;
    const QRegularExpressionMatch galleryFile = galleryFilePattern().match(path);
    if (galleryFile.hasMatch()) {
        const bool design = !galleryFile.captured(2).isEmpty();
        const int id = (design ? galleryFile.captured(2) : galleryFile.captured(3)).toInt();
        // The store decides, not the disk: without an entry for the id the answer is 404, even if
        // a file of that name is still there.
        if (store_.item(id)) {
            file = design ? store_.designPath(id) : store_.thumbnailPath(id);
        }
    } else {
        file = content_.find(path);
    }
    QFile opened(file.value_or(QString()));
    if (!file || !opened.open(QIODevice::ReadOnly)) {
        // Set directly instead of through status(): a form body has been read by now, so the
        // connection need not be closed.
        response.status = 404;
        return;
    }
    static const QMap<QString, const char*> kTypes{{"jpg", "image/jpeg"},
                                                   {"jpeg", "image/jpeg"},
                                                   {"png", "image/png"},
                                                   {"xml", "text/xml"},
                                                   {"html", "text/html; charset=utf-8"},
                                                   {"zvk", "application/octet-stream"}};
    const QByteArray bytes = opened.readAll();
    response.set_content(bytes.constData(), std::size_t(bytes.size()),
                         kTypes.value(QFileInfo(*file).suffix().toLower(), "application/octet-stream"));
}

void DemoRoutes::catalogue(const Call& call) {
    static const QRegularExpression kAccount(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    const QString account = call.form.value("user");
    std::optional<QString> file;
    // The pattern allows neither "." nor "/", so the account can only name a file directly inside
    // the catalogue folder. An unknown or malformed account gets the default catalogue instead of
    // an error.
    if (kAccount.match(account).hasMatch()) {
        file = content_.find("catalogue/" + account + ".xml");
    }
    serveFile(file ? "catalogue/" + account + ".xml" : QStringLiteral("catalogue/default.xml"),
              call.response);
}

// Chooses the designs in one of three ways: by "userid" if the field is present, for everyone if
// "user" is "random", or else by user name. A request that finds no owner gets an empty gallery
// element, not an error.
void DemoRoutes::galleryList(const Call& call) {
    const QString user = call.form.value("user");
    const bool admin = call.form.value("admin") == "admin";
    std::optional<DemoStore::User> owner;
    if (call.form.contains("userid")) {
        const auto id = wholeNumber(call.form.value("userid"), 0, INT_MAX);
        owner = id ? store_.user(*id) : std::nullopt;
        // The own gallery only for its owner's session.
        if (admin && owner) {
            const auto session = sessionUser(call.request);
            if (!session || session->id != owner->id) {
                owner.reset();
            }
        }
    } else if (user != "random") {
        owner = store_.userNamed(user);
    }
    // With a "userid" present this stays false, so a wrong id does not fall back to showing
    // everyone's designs.
    const bool everyone = !call.form.contains("userid") && user == "random";
    XmlReply reply(call.response, "gallery");
    if (owner) {
        reply.writer.writeAttribute("currency", owner->currency);
        reply.writer.writeAttribute("use_price", owner->usePrice);
    }
    if (!everyone && !owner) {
        return;
    }
    // A missing owner can only mean "everyone" here, because the return above has taken the other
    // case.
    for (const DemoStore::Item& it :
         store_.items(owner ? std::optional(owner->id) : std::nullopt, kListedDesigns)) {
        reply.writer.writeEmptyElement("item");
        reply.writer.writeAttribute("itemid", QString::number(it.id));
        reply.writer.writeAttribute("userID", QString::number(it.owner));
        reply.writer.writeAttribute("username", it.ownerName);
        reply.writer.writeAttribute("nazva", it.nazva);
        reply.writer.writeAttribute("opis", it.opis);
        reply.writer.writeAttribute("price", it.price);
        reply.writer.writeAttribute("wid", it.wid);
        reply.writer.writeAttribute("hei", it.hei);
        reply.writer.writeAttribute("glub", it.glub);
        // This path and the next must match galleryFilePattern, or serveFile would not find the
        // files when the client asks for them.
        reply.writer.writeAttribute("thumb", QStringLiteral("gallery/thumbs/%1.png").arg(it.id));
        reply.writer.writeAttribute("file", QStringLiteral("gallery/files/%1.zvk").arg(it.id));
    }
}

void DemoRoutes::usersList(const Call& call) {
    XmlReply reply(call.response, "users");
    for (const QString& name : store_.namesWithDesigns()) {
        reply.writer.writeEmptyElement("user");
        reply.writer.writeAttribute("user_name", name);
    }
}

void DemoRoutes::update(const Call& call) {
    const auto user = sessionUser(call.request);
    if (!user) {
        refuse(call.response, "Please log in first.");
        return;
    }
    if (call.form.value("facebook_id") != user->facebookId) {
        refuse(call.response, "This account cannot change that design.");
        return;
    }
    const auto id = wholeNumber(call.form.value("id"), 1, INT_MAX);
    const auto item = id ? store_.item(*id) : std::nullopt;
    // A design of another user gets the same answer as one that does not exist, so ids of others
    // are not confirmed.
    if (!item || item->owner != user->id) {
        refuse(call.response, "No such design of yours.");
        return;
    }
    // Comes before the name and price are checked, so a deletion needs no valid values for them.
    if (call.form.value("deleter") == "1") {
        const Stored<bool> removed = store_.removeItem(*id);
        if (!removed) {
            refuse(call.response, "The design could not be deleted: " + removed.failure + ".");
            return;
        }
        reply(call.response, {{"complete", "1"}, {"msg", "The design was deleted."}});
        return;
    }
    const QString name = call.form.value("nazva").trimmed();
    const QString description = call.form.value("opis");
    const auto price = wholeNumber(call.form.value("price"), 0, 999999999);
    if (name.isEmpty() || name.size() > 80 || description.size() > 1000 || !price) {
        refuse(call.response, "Give a name of up to 80 characters and a price in whole numbers.");
        return;
    }
    // The price is stored as the parsed number written out again: "007" becomes "7".
    const Stored<bool> updated = store_.updateItem(*id, name, description, QString::number(*price));
    if (!updated) {
        refuse(call.response, "The changes could not be saved: " + updated.failure + ".");
        return;
    }
    reply(call.response, {{"complete", "1"}, {"msg", "Changes saved."}});
}

void DemoRoutes::settingsWrite(const Call& call) {
    const auto user = sessionUser(call.request);
    if (!user || call.form.value("facebook_id") != user->facebookId) {
        refuse(call.response, "Please log in first.");
        return;
    }
    const QString name = call.form.value("user_name").trimmed();
    const QString usePrice = call.form.value("use_price");
    if (!wholeNumber(call.form.value("currency_id"), 1, 999) || name.isEmpty() || name.size() > 60 ||
        (usePrice != "0" && usePrice != "1")) {
        refuse(call.response, "Choose a currency and give a name of up to 60 characters.");
        return;
    }
    const Stored<bool> saved =
        store_.updateSettings(user->id, call.form.value("currency_id"), name, usePrice);
    if (!saved) {
        refuse(call.response, "The settings could not be saved: " + saved.failure + ".");
        return;
    }
    reply(call.response, {{"complete", "1"}, {"msg", "Settings saved."}});
}

void DemoRoutes::settingsRead(const Call& call) {
    const auto user = sessionUser(call.request);
    // Compared as text, so "07" does not match user 7.
    if (!user || call.form.value("user_id") != QString::number(user->id)) {
        refuse(call.response, "Please log in first.");
        return;
    }
    reply(call.response, {{"complete", "1"},
                          {"currency", user->currency},
                          {"user_name", user->name},
                          {"use_price", user->usePrice}});
}

void DemoRoutes::signIn(const Call& call) {
    using R = DemoStore::SignIn::Result;
    const QString name = call.form.value("name").trimmed();
    const QString password = call.form.value("password");
    const bool create = call.form.value("action") == "create";
    // The minimum length applies to new accounts alone: "abc" is refused here when creating, but
    // when signing in it goes to the store and is judged there.
    if (name.isEmpty() || name.size() > 40 || password.size() > 200 || (create && password.size() < 6)) {
        reply(call.response, {{"complete", "0"},
                              {"reason", "invalid"},
                              {"msg", "Give a name of up to 40 characters and a password of at least 6."}});
        return;
    }
    const DemoStore::SignIn outcome =
        create ? store_.createAccount(name, password) : store_.signIn(name, password);
    if (outcome.result == R::SignedIn && outcome.user) {
        // This cookie opens no session yet; login must follow within its lifetime, with the same
        // user id.
        setCookie(call.response, kProofCookie,
                  proof_.issue(outcome.user->id, QDateTime::currentSecsSinceEpoch()),
                  SignInProof::kLifetimeSeconds);
        reply(call.response, {{"complete", "1"},
                              {"userid", QString::number(outcome.user->id)},
                              {"name1", outcome.user->name},
                              {"name2", QString()}});
        return;
    }
    static const QMap<R, QPair<QString, QString>> kRefusals{
        {R::WrongPassword, {"wrong_password", "The name or the password is wrong."}},
        {R::Locked, {"locked", "Too many wrong passwords for this name; please try again later."}},
        {R::NameTaken, {"name_taken", "This name is taken already."}},
    };
    // Results not in the table, such as a failure to write, are reported as "not_kept" with the
    // store's own reason.
    const auto refusal = kRefusals.value(
        outcome.result, {"not_kept", "The account could not be kept: " + outcome.failure + "."});
    reply(call.response, {{"complete", "0"}, {"reason", refusal.first}, {"msg", refusal.second}});
}

void DemoRoutes::login(const Call& call) {
    const auto id = wholeNumber(call.form.value("userid"), 1, INT_MAX);
    const QString mode = call.form.value("usermode");
    if (!id || (mode != "free" && mode != "pro") || call.form.value("fbname").size() > 120) {
        refuse(call.response, "The sign-in was not accepted.");
        return;
    }
    // Only for the user who has just signed in on this client.
    const SignInProof::Checked proof =
        proof_.check(cookieValue(call.request, kProofCookie), QDateTime::currentSecsSinceEpoch());
    static const QMap<SignInProof::Verdict, QString> kRefusals{
        {SignInProof::Verdict::Missing, "Please sign in first."},
        {SignInProof::Verdict::Forged, "The sign-in could not be verified; please sign in again."},
        {SignInProof::Verdict::Expired, "The sign-in has expired; please sign in again."},
    };
    if (proof.verdict != SignInProof::Verdict::Valid) {
        refuse(call.response, kRefusals.value(proof.verdict));
        return;
    }
    // The "userid" field is whatever the client sends, while the proof carries the id it was
    // issued for; without this test one account's proof would open a session for another.
    if (proof.userId != *id) {
        refuse(call.response, "This sign-in is for another account.");
        return;
    }
    const Stored<DemoStore::User> user = store_.login(*id, call.form.value("fbname"));
    // A failed login is carried over as a failed session, so the single check below covers both
    // steps and user.value can be used after it.
    const Stored<QString> session =
        user ? store_.startSession(user.value->id) : Stored<QString>::failed(user.failure);
    if (!session) {
        refuse(call.response, "The sign-in could not be kept: " + session.failure + ".");
        return;
    }
    setCookie(call.response, kCookie, *session.value, DemoStore::Limits{}.sessionSeconds);
    reply(call.response, {{"complete", "1"},
                          {"userid", QString::number(user.value->id)},
                          {"facebook_id", user.value->facebookId}});
}

void DemoRoutes::upload(const Call& call) {
    const auto user = sessionUser(call.request);
    if (!user || call.form.value("user") != QString::number(user->id)) {
        refuse(call.response, "Please log in first.");
        return;
    }
    const auto design = base64(call.form.value("fileZarvik"), kMaxDesignBytes);
    const auto png = base64(call.form.value("fileImage"), kMaxThumbnailBytes);
    // Decoding shows that the bytes really are a PNG and gives its size; what gets stored is the
    // bytes as sent. A missing or broken thumbnail leaves a null image, so the check below needs
    // no test of png itself.
    const QImage picture = png ? QImage::fromData(*png, "PNG") : QImage();
    const auto wid = wholeNumber(call.form.value("wid"), 1, 100000);
    const auto hei = wholeNumber(call.form.value("hei"), 1, 100000);
    const auto glub = wholeNumber(call.form.value("glub"), 1, 100000);
    if (!design || picture.isNull() || picture.width() > kMaxThumbnailSide ||
        picture.height() > kMaxThumbnailSide || !wid || !hei || !glub) {
        refuse(call.response, "The design or its picture did not arrive whole.");
        return;
    }
    DemoStore::Item item;
    item.owner = user->id;
    // Name and price start with placeholders, which the owner can change through update.
    item.nazva = QStringLiteral("New design");
    item.price = QStringLiteral("0");
    item.wid = QString::number(*wid);
    item.hei = QString::number(*hei);
    item.glub = QString::number(*glub);
    const Stored<int> added = store_.addItem(item, *design, *png);
    if (!added) {
        refuse(call.response, "The design could not be stored: " + added.failure + ".");
        return;
    }
    reply(call.response, {{"complete", "1"}, {"msg", "Your design is in the gallery."}});
}

// Collects the address from each catalogue in every content folder, including a file that one of
// the same name in an earlier folder hides from find(). Files that cannot be opened or parsed are
// skipped.
QSet<QString> DemoRoutes::readOrderAddresses() const {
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
    // A catalogue without the element or attribute adds an empty string; left in the set, it would
    // let an order with an empty "ordermail" through.
    addresses.remove(QString());
    return addresses;
}

// Needs no session and answers with a bare "OK" or "ERROR" instead of encoded pairs.
void DemoRoutes::order(const Call& call) {
    const auto pdf = base64(call.form.value("pdf"), kMaxPdfBytes);
    // Orders go only to an address of a catalogue, never to one a client names.
    if (!pdf || !pdf->startsWith("%PDF-") || !orderAddresses_.contains(call.form.value("ordermail"))) {
        call.response.set_content("ERROR", "text/plain; charset=utf-8");
        return;
    }
    DemoStore::Order order;
    order.client = QString::fromStdString(call.request.remote_addr);
    // Copies just the fields the store names, so anything else in the form is dropped.
    for (const QString& name : DemoStore::orderFields()) {
        order.fields.insert(name, call.form.value(name));
    }
    call.response.set_content(store_.addOrder(order, *pdf) ? "OK" : "ERROR", "text/plain; charset=utf-8");
}

}  // namespace demoserver
