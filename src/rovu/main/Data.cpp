#include "rovu/main/Data.h"

#include "BuildSettings.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/gl3d/TextureRule.h"
#include "scheme/SchemeElement.h"

#include <QHash>
#include <QJsonValue>
#include <QPainter>

#include <algorithm>
#include <cmath>

const QString Data::MOBILE_USER_RU = QString::fromLatin1(BuildSettings::ACCOUNT_RU);
const QString Data::MOBILE_USER_EN = QString::fromLatin1(BuildSettings::ACCOUNT_EN);
const QString Data::MOBILE_USER_RU_PRO = QString::fromLatin1(BuildSettings::ACCOUNT_RU_PRO);
const QString Data::MOBILE_USER_EN_PRO = QString::fromLatin1(BuildSettings::ACCOUNT_EN_PRO);

namespace {

// Endpoint paths are appended without a leading slash, so the base has to end in one.
QString withTrailingSlash(QString base) {
    if (!base.endsWith('/')) {
        base += '/';
    }
    return base;
}

// The web server's base address: the build setting, unless the environment points elsewhere.
QString webServerBase() {
    // An unset variable and an empty one both read as empty here, so either leaves the build
    // setting in force. HOME mode does not consult the variable.
    const QString fromEnv = qEnvironmentVariable("ROVU_SERVER_BASE");
    return withTrailingSlash(fromEnv.isEmpty() ? QString::fromUtf8(BuildSettings::SERVER_BASE) : fromEnv);
}

QJsonObject textTable() {
    // Before the assets exist an empty table stands in, so lookups find nothing instead of
    // failing.
    return Rovu::assets ? Rovu::assets->getObject("errordata") : QJsonObject();
}

// A text of one field. A field given as one text serves every language; a per-language field gives
// the current language's text, else the English one; strictFallback decides whether an empty
// current-language text already counts (error, solution and tip lookups) or falls back too.
QString localized(const QJsonValue& field, bool currentEvenIfEmpty) {
    if (field.isString()) {
        return field.toString();
    }
    if (!field.isObject()) {
        return QString();
    }
    const QJsonObject texts = field.toObject();
    const QJsonValue current = texts.value(Data::language);
    // With language "ru" and the texts ru "" and en "Door", a true flag gives "" and a false one
    // gives "Door". When the ru text is missing altogether, both give "Door".
    if (current.isString() && (currentEvenIfEmpty || !current.toString().isEmpty())) {
        return current.toString();
    }
    const QJsonValue english = texts.value(QStringLiteral("en"));
    return english.isString() ? english.toString() : QString();
}

}  // namespace

void Data::setMode(const QString& mode) {
    if (mode == HOME) {
        domainNet = withTrailingSlash(QString::fromUtf8(BuildSettings::DEV_SERVER_BASE));
        USER = MOBILE_USER_EN;
    } else {
        domainNet = webServerBase();
        setUser();
    }
    xmlGet = domainNet + "swf_act/get_list_local.php";
    xmlSendToGallery = domainNet + "swf_act/gallery/save_to_gallery.php";
    getOneGalleryList = domainNet + "swf_act/gallery/get_one_gallery_list.php";
    getUserList = domainNet + "swf_act/gallery/get_users_list.php";
    updaterItem = domainNet + "swf_act/gallery/updater.php";
    updaterSettings = domainNet + "swf_act/gallery/settings_updater.php";
    getSettingsUrl = domainNet + "swf_act/gallery/settings_getter.php";
    userConnector = domainNet + "swf_act/user_connector.php";
    accountSignIn = domainNet + "swf_act/sign_in.php";
    order2 = domainNet + "swf_act/order2.php";
}

// Both forms of each list are emptied together, so neither keeps rows the other has lost.
void Data::clearCatalogue() {
    dspData.clear();
    dvpData.clear();
    doorsData.clear();
    profilesData.clear();
    dspDataVector.clear();
    dvpDataVector.clear();
    doorsDataVector.clear();
    profilesDataVector.clear();
}

// Any language but "ru" counts as English and any promode but "free" as the paid one. Call it
// again after either changes; it does not look at the mode, so it also replaces the account HOME
// has set.
void Data::setUser() {
    const bool russian = language == "ru";
    if (promode == "free") {
        USER = russian ? MOBILE_USER_RU : MOBILE_USER_EN;
    } else {
        USER = russian ? MOBILE_USER_RU_PRO : MOBILE_USER_EN_PRO;
    }
}

void Data::setSizes(double w, double h, double contentScale, double dpi, double bannerRoom) {
    const double c = contentScale > 0 ? contentScale : 1;
    SCALE_FACTOR = c;
    STAGE_WID = w / c;
    STAGE_HEI = h / c;
    STAGE_WID_PIXEL = w;
    STAGE_HEI_PIXEL = h;

    REAL_WIDHT = DEFAULT_WIDHT;
    REAL_HEIGHT = DEFAULT_HEIGHT;
    REAL_DEPTH = DEFAULT_DEPTH;
    REAL_COCOL = COCOL_DEFAULT;
    REAL_LEFT = DEFAULT_PRISTRYKA;
    REAL_RIGHT = DEFAULT_PRISTRYKA;

    DPI = dpi > 0 ? dpi : 100;
    // Points to an inch of the layout.
    const double inch = DPI / c;
    double k = 0.1;

    if (mobileMode()) {
        HEADER_HEIGHT = static_cast<int>(MOBILE_HEADER * inch);
        HEADER_HEIGHT_PIXEL = static_cast<int>(HEADER_HEIGHT * c);
        if (w / DPI < 5.5) {
            TABS_WIDTH = static_cast<int>(TABS_MOBILE_SMALL * inch);
            currentSize = QStringLiteral("small");
            k = 0.2;
        } else {
            TABS_WIDTH = static_cast<int>(TABS_MOBILE * inch);
            currentSize = QStringLiteral("big");
        }
        ITEM_RENDER_HEI = static_cast<int>(1.2 * HEADER_HEIGHT);
        TABS_ICONS_WIDTH = static_cast<int>(ICONS * inch);
        SchemeElement::DRAGVIUSAL_WID = static_cast<int>(DRAG_HANDLE_INCHES * inch);
    } else {
        // In points too: inches of the density alone make the column wider than a dense screen.
        ICONS = 0.4;
        TABS_WIDTH = static_cast<int>(TABS_WEB * inch);
        TABS_ICONS_WIDTH = static_cast<int>(ICONS * inch);
    }
    // However narrow the screen, the drawing keeps at least half of its width.
    TABS_WIDTH = std::min(TABS_WIDTH, static_cast<int>(STAGE_WID / 2));
    if (mobileMode()) {
        TABS_WIDTH_PIXEL = static_cast<int>(TABS_WIDTH * c);
    }
    CONTAINER_WIDTH = TABS_WIDTH - TABS_ICONS_WIDTH;
    TABS_PAD = static_cast<int>(0.05 * CONTAINER_WIDTH);
    TABS_ACTUAL_WIDTH = CONTAINER_WIDTH - 2 * TABS_PAD;

    BANNER_HEIGHT = std::isfinite(bannerRoom) && bannerRoom > 0 ? static_cast<int>(std::ceil(bannerRoom)) : 0;
    CONTAINER_HEIGHT = static_cast<int>(STAGE_HEI - HEADER_HEIGHT - BANNER_HEIGHT);

    // The margins divide by c again and take the vertical one from the tab column's width: that is
    // how the layout has always been proportioned. They leave the dimension lines their room at
    // least, which on a phone those proportions do not: the numbers would lie under the header
    // and the tab column.
    const double mx = std::max<double>((STAGE_WID - TABS_WIDTH) * k / c, DIMENSION_LINES_ROOM);
    const double my = std::max<double>((STAGE_HEI - TABS_WIDTH) * k / c, DIMENSION_LINES_ROOM);

    // The drawing lies right of the column, between the header and the banners' room.
    const double drawingHeight = STAGE_HEI - HEADER_HEIGHT - BANNER_HEIGHT;
    CENTER_X = static_cast<int>((STAGE_WID - TABS_WIDTH) / 2 + TABS_WIDTH);
    CENTER_Y = static_cast<int>(drawingHeight / 2 + HEADER_HEIGHT);
    MAX_WID = std::max(MIN_DRAWING_BOX, static_cast<int>(STAGE_WID - TABS_WIDTH - 2 * mx));
    MAX_HEI = std::max(MIN_DRAWING_BOX, static_cast<int>(drawingHeight - 1.5 * my));

    POLKA_SIZE_3D = 0.01 * MAX_WID;
    // Two gallery tiles a row; one where two would be too narrow to hold their sizes.
    GALLERY_ITEM_WID = (STAGE_WID - TABS_WIDTH) / 2 - 14;
    if (GALLERY_ITEM_WID < NARROWEST_GALLERY_TILE) {
        GALLERY_ITEM_WID = STAGE_WID - TABS_WIDTH - 14;
    }
    FONT_SIZE = (currentSize == "small" ? 16 : 18) * SCALE_THEME;
}

QString Data::getString(const QString& key) {
    // Every label and every cost text asks for its words, often many times a frame; the answers are
    // kept until the language or the text table changes (a table shared unchanged compares at once).
    struct Cache {
        QJsonObject table;
        QString language;
        QHash<QString, QString> texts;
    };
    static Cache cache;
    const QJsonObject table = textTable();
    // Texts looked up before the assets were loaded are remembered as empty; the arrival of the
    // real table differs from the cached one and clears them.
    if (cache.language != language || cache.table != table) {
        cache.table = table;
        cache.language = language;
        cache.texts.clear();
    }
    auto it = cache.texts.constFind(key);
    if (it == cache.texts.cend()) {
        // Unknown keys are stored as well, with an empty text, so they are not searched for again.
        it = cache.texts.insert(key, localized(table.value("strings").toObject().value(key), false));
    }
    return *it;
}

QString Data::getErrorString(const QString& code, const QString& field) {
    const QJsonObject entry = textTable().value("errors").toObject().value(code).toObject();
    return localized(entry.value(field), true);
}

QString Data::getSolutionString(const QString& code, const QString& number) {
    const QJsonObject entry = textTable().value("errors").toObject().value(code).toObject();
    return localized(entry.value("solution").toObject().value(number), true);
}

QString Data::getTip(const QString& name) {
    const QJsonObject table = textTable();
    // A table without the section answers with the word "tips", while a name missing from the
    // section gives an empty text. getComplexTip gives an empty text in both cases.
    if (!table.contains("tips")) {
        return QStringLiteral("tips");
    }
    return localized(table.value("tips").toObject().value(name), true);
}

QString Data::getComplexTip(const QString& name, const QString& step) {
    const QJsonObject table = textTable();
    if (!table.contains("tips")) {
        return QString();
    }
    // These tips lie one level deeper than those of getTip: the name leads to an object of steps,
    // and each step holds the text.
    return localized(table.value("tips").toObject().value(name).toObject().value(step), true);
}

QImage Data::autoResizeBitmapData(const QImage& bitmap, bool smoothing) {
    using runtime::gl3d::TextureRule;
    if (bitmap.isNull() || TextureRule::accepts(bitmap.width(), bitmap.height())) {
        return bitmap;
    }
    // The longer edge decides the side and the picture is stretched over the whole square, so its
    // proportions change. Transparent parts come out white because of the fill.
    const int side = TextureRule::sideFor(std::max(bitmap.width(), bitmap.height()));
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::white);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    painter.drawImage(QRect(0, 0, side, side), bitmap);
    // The painter must finish before the picture it draws on is handed out.
    painter.end();
    return square;
}

runtime::TexturePtr Data::getSnapshot(runtime::DisplayObject* object) {
    if (!object) {
        return nullptr;
    }
    // The object in its own space, its bounds' corner at the picture's origin.
    const QRectF bounds = object->getBounds(object);
    // Written as a negated test so that NaN bounds, which fail every comparison, are refused along
    // with those under one unit.
    if (!(bounds.width() >= 1 && bounds.height() >= 1)) {
        return nullptr;
    }
    runtime::RenderTexture texture(bounds.width(), bounds.height());
    // Bounds starting at (-20, 5) are shifted by (20, -5), which puts their corner at (0, 0);
    // without the shift, content left of or above the origin would be cut off.
    texture.draw(*object, QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    return texture.toTexture();
}
