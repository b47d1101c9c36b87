/*
 * Joins the application's signals to the server: commands come in on networkSignal and
 * netoworGallerySignal, and results leave through Data and further signals. The constructor
 * connects both signals and gives each request object its endpoint, so Data's addresses must be
 * filled in before it runs. A catalogue goes from loadCatalogue through catalogueArrived to
 * readCatalogue, which only reads, and then fillCatalogue, which changes Data and announces the
 * defaults. Other commands fill the variables of a request object and send it in the order
 * setVars, vars, doAction. Downloaded pictures return on networkSignal itself, so this object also
 * hears its own deliveries.
 */
#include "rovu/network/NetworkController.h"

#include "EmbedAssets.h"
#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/DesignDefaults.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/network/XmlReply.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ModelLoader.h"
#include "runtime/net/HttpLoader.h"
#include "utils/CostNumber.h"
#include "utils/display/DisplayUtilsMod.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

namespace {

// Values of the "special" attribute that sort a carcass set into its kind.
const QString kChipboard = QStringLiteral("dsp");
const QString kFibreboard = QStringLiteral("dvp");

void raiseNotice(int code) {
    MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                          std::make_shared<MessageItem>(code, true));
}

// The rows of one set; door infills carry their tag, "---" when it has none.
CatalogueRows rowsOf(const QDomElement& set, bool doorInfills) {
    // The thumbnail path is derived from the bare server path, and each of the two is then put
    // under the base address by itself, so one may be refused while the other stands. The price is
    // kept as text here.
    CatalogueRows rows;
    for (const QDomElement& element : XmlReply::children(set, QStringLiteral("element"))) {
        const QString image = element.attribute(QStringLiteral("image"));
        QString special;
        if (doorInfills) {
            special = element.attribute(QStringLiteral("special"));
            if (special.isEmpty()) {
                special = ListItem::NO_SPECIAL;
            }
        }
        rows.push_back(std::make_shared<ListItem>(
            element.attribute(QStringLiteral("title")), NetworkController::underBase(image),
            NetworkController::underBase(ListItem::thumbnailPath(image)),
            element.attribute(QStringLiteral("price")), special));
    }
    return rows;
}

// The first row of the first set, or null (with notice 3) when there is none.
std::shared_ptr<ListItem> firstRow(const std::vector<CatalogueRows>& sets) {
    // The empty test must come first, because front() of an empty vector is undefined. Only the
    // first set counts: with a first set of 0 rows and a second of 5 the result is still null and
    // the notice is raised.
    if (sets.empty() || sets.front().empty()) {
        raiseNotice(NetworkController::kNoticeCatalogue);
        return nullptr;
    }
    return sets.front().front();
}

// Goes through QVariant because QJsonValue::toString gives an empty string for a number. A userid
// of 42 and one of "42" both become "42"; null and a missing key become "".
QString jsonText(const QJsonValue& value) {
    return value.isUndefined() || value.isNull() ? QString() : value.toVariant().toString();
}

}  // namespace

NetworkController::NetworkController(runtime::ui::Toolkit* toolkit)
    : usersListAction(toolkit),
      getOneUserGallery(toolkit),
      loadOneFile(toolkit),
      sendOneFile(toolkit),
      updateFile(toolkit),
      updateSettings(toolkit),
      settingsGetter(toolkit),
      userConnector(toolkit) {
    // The handlers use members of this object. connections_ is the last member declared, so it is
    // destroyed first, before the request objects and the picture queue.
    connections_ += NetworkSignals::networkSignal.add(this, &NetworkController::onNetwork);
    connections_ += NetworkSignals::netoworGallerySignal.add(this, &NetworkController::onGallery);
    loadRoundedShelf();

    // The addresses are copied into the request objects, so a later change in Data does not reach
    // them. loadOneFile starts without one: until OPEN_SLECTED_FILE sets its address, its setVars
    // prepares nothing and its doAction returns false.
    const std::pair<NetworkDataAction*, QString> endpoints[] = {
        {&usersListAction, Data::getUserList},
        {&getOneUserGallery, Data::getOneGalleryList},
        {&loadOneFile, QString()},
        {&sendOneFile, Data::xmlSendToGallery},
        {&updateFile, Data::updaterItem},
        {&updateSettings, Data::updaterSettings},
        {&settingsGetter, Data::getSettingsUrl},
        {&userConnector, Data::userConnector},
    };
    for (const auto& [action, endpoint] : endpoints) {
        action->setUrl(endpoint);
        action->init();
    }

    pictures_.onProgress(
        [](const QString&, double ratio) { Signals::signalData.dispatch(Signals::UPDATE_BAR, ratio, 0); });
    // A failed download answers nothing, and its progress line goes away.
    pictures_.onFailed(
        [](const QString&, const QString&) { Signals::signalData.dispatch(Signals::UPDATE_BAR, 1, 0); });
    pictures_.onArrived(
        [this](const QString& reply, const QImage& picture) { pictureArrived(reply, picture); });
}

// Defined here, where HttpLoader is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
NetworkController::~NetworkController() = default;

// Joins first and then compares the parsed result with the base, since joining can change more
// than the path: without a slash in between, text added to a bare host name becomes part of the
// host. Segments are normalized before the prefix test. With a base path of "/app",
// "/img/../a.png" becomes "/app/a.png" and is accepted, while "/../a.png" becomes "/a.png" and is
// refused. The address returned is the joined text, not the normalized one.
QString NetworkController::underBase(const QString& path) {
    const QUrl base(Data::domainNet);
    const QString address = Data::domainNet + path;
    const QUrl url = QUrl(address).adjusted(QUrl::NormalizePathSegments);
    if (!base.isValid() || !url.isValid() || url.scheme() != base.scheme() || url.host() != base.host() ||
        url.port() != base.port() || !url.userInfo().isEmpty() || !url.path().startsWith(base.path())) {
        return QString();
    }
    return address;
}

// The loader is null until the first catalogue request, which counts as not loading.
bool NetworkController::isLoadingCatalogue() const {
    return catalogueLoader_ && catalogueLoader_->isLoading();
}

// The meaning of callBack and url depends on the command. LOAD_IMAGE takes the reply command in
// callBack and the address in url; the gallery commands take a user in url and a user id in
// callBack; LOGIN_SUER takes JSON text in url. A command that matches no branch has no effect
// beyond the cancel check below.
void NetworkController::onNetwork(const QString& command, const QList<QDomElement>& list,
                                  const QImage& picture, const QString& callBack, const QString& url) {
    // A picture delivered under a reply command by anyone but the downloads (an opened design's) is
    // the newer one: a download still running under that command would replace it.
    if (!delivering_ && !picture.isNull()) {
        pictures_.cancel(command);
    }
    if (command == NetworkSignals::LOAD_MAIN_DATA) {
        loadCatalogue();
    } else if (command == NetworkSignals::LOAD_IMAGE) {
        pictures_.load(callBack, QUrl(url));
    } else if (command == NetworkSignals::LOAD_GALLERY_DATA_RANDOM) {
        galleryList(QStringLiteral("random"));
    } else if (command == NetworkSignals::LOAD_GALLERY_DATA_BY_ADMIN) {
        galleryList(url, callBack, QStringLiteral("admin"));
    } else if (command == NetworkSignals::LOAD_GALLERY_DATA_BY_NAME) {
        galleryList(url);
    } else if (command == NetworkSignals::LOAD_GALLERY_DATA_BY_ID) {
        galleryList(url, callBack);
    } else if (command == NetworkSignals::GALLERY_GET_USER_LIST) {
        // Nothing is cancelled here, unlike in galleryList: while a user list is in flight,
        // doAction drops the new request and the earlier one goes on.
        usersListAction.setVars();
        usersListAction.vars().set(QStringLiteral("user"), url);
        usersListAction.doAction();
    } else if (command == NetworkSignals::OPEN_SLECTED_FILE) {
        // A refused address sends nothing and leaves the request object as it was. Otherwise
        // setUrl must precede setVars, which copies the address into the prepared request; false
        // makes that request a GET.
        const QString address = underBase(QStringLiteral("/") + url);
        if (!address.isEmpty()) {
            loadOneFile.setUrl(address);
            loadOneFile.setVars(false);
            loadOneFile.doAction(true);
        }
    } else if (command == NetworkSignals::UPDATE_USER_FILE || command == NetworkSignals::DELETE_USER_FILE) {
        sendItem(list, command == NetworkSignals::DELETE_USER_FILE);
    } else if (command == NetworkSignals::UPDATE_SETTINGS) {
        // front() needs a non-empty list. Only the first element is used; further ones are
        // ignored.
        if (list.isEmpty()) {
            return;
        }
        const QDomElement& item = list.front();
        updateSettings.setVars();
        auto& vars = updateSettings.vars();
        vars.set(QStringLiteral("facebook_id"), Data::FACEBOOK_ID);
        vars.set(QStringLiteral("currency_id"), item.attribute(QStringLiteral("currency")));
        vars.set(QStringLiteral("user_name"), item.attribute(QStringLiteral("user_name")));
        vars.set(QStringLiteral("use_price"), item.attribute(QStringLiteral("use_price")));
        updateSettings.doAction(true);
    } else if (command == NetworkSignals::LOAD_GALLERY_SETINGS) {
        settingsGetter.setVars();
        settingsGetter.vars().set(QStringLiteral("user_id"), QString::number(Data::USER_ID));
        settingsGetter.doAction(true);
    } else if (command == NetworkSignals::LOGIN_SUER) {
        login(url);
    }
}

void NetworkController::onGallery(const QString& command, const QByteArray& bytes, const QImage& first,
                                  const QImage&) {
    if (command == NetworkSignals::SEND_TO_GALLERY_GET_IMAGE) {
        // An upload takes two commands. This one keeps the design's bytes and asks for a snapshot;
        // the snapshot comes back with SEND_TO_GALLERY_IMAGES, and upload joins the two. The bytes
        // are stored before the dispatch so that they are in place even if the picture arrives
        // during it.
        uploadBytes_ = bytes;
        SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::MAKE_SNAPSHOT_FOR_GALLERY, nullptr,
                                                  QPointF(0, 0), 0, 0);
    } else if (command == NetworkSignals::SEND_TO_GALLERY_IMAGES) {
        upload(first);
    }
}

void NetworkController::loadCatalogue() {
    // Tested here and again when the reply arrives, because the mode can change in between.
    if (LocalParserController::localMode) {
        return;
    }
    // A fresh loader per request; replacing the previous one cancels it, so its reply never lands.
    catalogueLoader_ = std::make_unique<runtime::net::HttpLoader>();
    catalogueLoader_->onCompleted([this](const QByteArray& body) { catalogueArrived(body); });
    catalogueLoader_->onFailed([](const runtime::net::HttpFailure&) { raiseNotice(kNoticeUnreachable); });
    runtime::net::FormVariables form;
    form.set(QStringLiteral("user"), Data::USER);
    catalogueLoader_->load(runtime::net::HttpRequest::post(QUrl(Data::xmlGet), form));
}

void NetworkController::catalogueArrived(const QByteArray& body) {
    // Local mode was switched on while the request ran: the folders' catalogue stays.
    if (LocalParserController::localMode) {
        return;
    }
    // An unreadable reply leaves the catalogue in Data untouched, as it is read completely before
    // anything is replaced. UPDATE_MATERIALS follows in both cases.
    if (std::optional<Catalogue> catalogue = readCatalogue(body)) {
        fillCatalogue(std::move(*catalogue));
    } else {
        raiseNotice(kNoticeCatalogue);
    }
    TipController::gettipSignal.dispatch(TipController::UPDATE_MATERIALS);
}

// Missing parts are not an error: a well-formed reply without some sets or prices still gives a
// catalogue, with empty lists or texts in those places. Within a kind, sets and rows grow
// together, so rows[i] always belongs to sets[i]; a change here must keep them in step.
std::optional<NetworkController::Catalogue> NetworkController::readCatalogue(const QByteArray& body) {
    const std::optional<QDomElement> root = XmlReply::root(body);
    if (!root) {
        return std::nullopt;
    }
    const auto setsOf = [&](const char* kind) {
        return XmlReply::children(root->firstChildElement(QLatin1String(kind)), QStringLiteral("set"));
    };
    Catalogue catalogue;
    // Carcass sets: chipboard and fibreboard, told apart by "special".
    for (const QDomElement& set : setsOf("korpus_all")) {
        const QString kind = set.attribute(QStringLiteral("special"));
        // A set of another kind is left out whole, both name and rows. Sets marked "dsp", "dvp",
        // "xyz", "dsp" give two chipboard sets and one fibreboard set.
        if (kind != kChipboard && kind != kFibreboard) {
            continue;
        }
        Kind& into = kind == kChipboard ? catalogue.chipboard : catalogue.fibreboard;
        // The three empty fields are the add-ons, which are read for profile sets only.
        into.sets.push_back({set.attribute(QStringLiteral("setName")), {}, {}, {}});
        into.rows.push_back(rowsOf(set, false));
    }
    for (const QDomElement& set : setsOf("doors_all")) {
        catalogue.doorInfills.sets.push_back({set.attribute(QStringLiteral("setName")), {}, {}, {}});
        catalogue.doorInfills.rows.push_back(rowsOf(set, true));
    }
    // Profiles, with the add-ons the doors screen sends for the chosen set.
    for (const QDomElement& set : setsOf("profiles_all")) {
        catalogue.profiles.sets.push_back(
            {set.attribute(QStringLiteral("setName")), set.attribute(QStringLiteral("door_multy")),
             set.attribute(QStringLiteral("rovu_multy")), set.attribute(QStringLiteral("consta_add"))});
        catalogue.profiles.rows.push_back(rowsOf(set, false));
    }
    // A missing element yields a null QDomElement, whose attribute() returns an empty string, so
    // the chain needs no checks between its steps.
    catalogue.orderMail = root->firstChildElement(QStringLiteral("user_data"))
                              .firstChildElement(QStringLiteral("user"))
                              .attribute(QStringLiteral("email"));
    const QDomElement addOns =
        root->firstChildElement(QStringLiteral("price")).firstChildElement(QStringLiteral("add_price"));
    catalogue.constPrice = addOns.attribute(QStringLiteral("consta"));
    catalogue.percentPrice = addOns.attribute(QStringLiteral("percent"));
    catalogue.boxPrice = addOns.attribute(QStringLiteral("box"));
    return catalogue;
}

// Takes the catalogue by value so that its lists can be moved into Data. The lists must be in Data
// before the defaults are made, as firstRow reads them from there. Each of the four kinds is
// checked by itself, so a catalogue without any rows raises four notices.
void NetworkController::fillCatalogue(Catalogue catalogue) {
    using Material = DesignDefaults::Material;
    Data::dspData = std::move(catalogue.chipboard.sets);
    Data::dspDataVector = std::move(catalogue.chipboard.rows);
    Data::dvpData = std::move(catalogue.fibreboard.sets);
    Data::dvpDataVector = std::move(catalogue.fibreboard.rows);
    Data::doorsData = std::move(catalogue.doorInfills.sets);
    Data::doorsDataVector = std::move(catalogue.doorInfills.rows);
    Data::profilesData = std::move(catalogue.profiles.sets);
    Data::profilesDataVector = std::move(catalogue.profiles.rows);
    Data::ORDER_MAIL = catalogue.orderMail;

    // The first row of each kind's first set is current: the defaults of a fresh start's design.
    DesignDefaults defaults;
    defaults.setRow(Material::Chipboard, firstRow(Data::dspDataVector));
    defaults.setRow(Material::Fibreboard, firstRow(Data::dvpDataVector));
    defaults.setRow(Material::Profile, firstRow(Data::profilesDataVector));
    if (!Data::profilesData.empty()) {
        defaults.setProfileSet(Data::profilesData.front());
    }
    defaults.setPrice(CostSignals::SET_CONST_PRICE, CostNumber::fromText(catalogue.constPrice));
    defaults.setPrice(CostSignals::SET_PERCENT_PRICE, CostNumber::fromText(catalogue.percentPrice));
    defaults.setPrice(CostSignals::SET_BOX_PRICE, CostNumber::fromText(catalogue.boxPrice));
    // Stored before apply(), so whatever reads fresh() while the defaults are applied already
    // finds the new ones.
    DesignDefaults::fresh() = defaults;
    defaults.apply();

    // The first infill is the door brush.
    if (const auto row = firstRow(Data::doorsDataVector)) {
        Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR, row);
        Data::tempDoorPrice = CostNumber::fromText(row->price);
        Data::tempDoorName = row->title;
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DOOR_NAME, row->title, QImage());
    }
}

void NetworkController::pictureArrived(const QString& replyCommand, const QImage& picture) {
    QImage delivered = picture;
    // One side over the limit is enough, and both sides are then set to the reduced size without
    // keeping the proportions: 2041 x 300 is scaled to 1024 x 1024, while 2040 x 2040 passes
    // unchanged.
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) {
        delivered = DisplayUtilsMod::BitmapScaled(picture, kReducedPictureSide, kReducedPictureSide);
    }
    // The dispatch below also reaches onNetwork of this object. The flag tells it that the picture
    // is its own delivery; otherwise it would cancel a download newly asked for under the same
    // command. The former value is put back, not simply false, so a delivery nested in another
    // does not clear the flag too early.
    const bool outer = std::exchange(delivering_, true);
    NetworkSignals::networkSignal.dispatch(replyCommand, {}, delivered, QString(), QString());
    delivering_ = outer;
}

void NetworkController::galleryList(const QString& user, const QString& userId, const QString& admin) {
    // The list asked for last is the one wanted: a list still on its way is dropped.
    getOneUserGallery.cancel();
    getOneUserGallery.setVars();
    auto& vars = getOneUserGallery.vars();
    vars.set(QStringLiteral("user"), user);
    // Optional fields are left out rather than sent empty. The admin command with user "u1" and id
    // "7" sends user=u1, userid=7 and admin=admin; the random one sends only user=random.
    if (!userId.isEmpty()) {
        vars.set(QStringLiteral("userid"), userId);
    }
    if (!admin.isEmpty()) {
        vars.set(QStringLiteral("admin"), admin);
    }
    getOneUserGallery.doAction();
}

// Updating and deleting share one endpoint and the same fields; "deleter" tells them apart, "1"
// for a deletion and "0" for an update.
void NetworkController::sendItem(const QList<QDomElement>& list, bool deleting) {
    if (list.isEmpty()) {
        return;
    }
    const QDomElement& item = list.front();
    updateFile.setVars();
    auto& vars = updateFile.vars();
    vars.set(QStringLiteral("id"), item.attribute(QStringLiteral("itemid")));
    vars.set(QStringLiteral("opis"), item.attribute(QStringLiteral("opis")));
    vars.set(QStringLiteral("price"), item.attribute(QStringLiteral("price")));
    vars.set(QStringLiteral("nazva"), item.attribute(QStringLiteral("nazva")));
    vars.set(QStringLiteral("facebook_id"), Data::FACEBOOK_ID);
    vars.set(QStringLiteral("deleter"), deleting ? QStringLiteral("1") : QStringLiteral("0"));
    if (deleting) {
        // Must be set after setVars, which clears completeFunc, and before doAction, which takes
        // it along with the call. If doAction drops the call, this function goes with it.
        updateFile.completeFunc = [] {
            NetworkSignals::networkSignal.dispatch(NetworkSignals::UPDATE_MY_GALLERY_DATA, {}, QImage(),
                                                   QString(), QString());
        };
    }
    updateFile.doAction(true);
}

void NetworkController::login(const QString& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonObject user = document.object();
    // Text that is no JSON object, or has no "userid" key, sends nothing. The key only has to be
    // present: a null value passes and is sent as an empty string.
    if (!document.isObject() || !user.contains(QStringLiteral("userid"))) {
        return;
    }
    userConnector.setVars();
    auto& vars = userConnector.vars();
    vars.set(QStringLiteral("userid"), jsonText(user.value(QStringLiteral("userid"))));
    vars.set(QStringLiteral("usermode"), Data::promode);
    // The space is always added, so "A" and "B" give "A B", and a missing name2 gives "A " with
    // the space at its end.
    vars.set(QStringLiteral("fbname"), jsonText(user.value(QStringLiteral("name1"))) + QStringLiteral(" ") +
                                           jsonText(user.value(QStringLiteral("name2"))));
    userConnector.doAction(true);
}

void NetworkController::upload(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    // An upload may wait 180000 ms without data, and setVars raises the limit for the whole call
    // to at least that as well.
    sendOneFile.setVars(true, kUploadIdleMs);
    auto& vars = sendOneFile.vars();
    vars.set(QStringLiteral("user"), QString::number(Data::USER_ID));
    // Base64 turns the binary data into plain ASCII, so it fits a text variable and fromLatin1
    // loses nothing. The text is about a third longer than the bytes.
    vars.set(QStringLiteral("fileZarvik"), QString::fromLatin1(uploadBytes_.toBase64()));
    vars.set(QStringLiteral("fileImage"), QString::fromLatin1(png.toBase64()));
    vars.set(QStringLiteral("wid"), QString::number(Data::REAL_WIDHT));
    vars.set(QStringLiteral("hei"), QString::number(Data::REAL_HEIGHT));
    vars.set(QStringLiteral("glub"), QString::number(Data::REAL_DEPTH));
    sendOneFile.doAction(false);
}

void NetworkController::loadRoundedShelf() {
    // Has to run before the ":/" path is opened, since a Qt resource is found only once it is
    // registered.
    EmbedAssets::initResources();
    QString error;
    std::shared_ptr<runtime::gl3d::Mesh> model =
        runtime::gl3d::ModelLoader::loadFile(QStringLiteral(":/assets/models/rounded_shelf.3ds"), &error);
    // If loading fails, Data::ROUNDED keeps what it held. The scale is set before the model is
    // shared there.
    if (model) {
        model->setScale(kRoundedShelfScale);
        Data::ROUNDED = model;
    }
}
