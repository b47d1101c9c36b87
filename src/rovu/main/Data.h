#pragma once

#include "runtime/display/Texture.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class ListItem;
namespace runtime {
class DisplayObject;
namespace gl3d {
class Mesh;
}
}  // namespace runtime

// One material set of the catalogue, as the set pickers show it. Profile sets also carry their
// multipliers as texts.
struct CatalogueSet {
    QString title;
    QString door_multy;
    QString rovu_multy;
    QString consta_add;
};

using CatalogueRows = std::vector<std::shared_ptr<ListItem>>;

// The one holder of global state; never instantiated. Fields keep the names the rest of the system
// reads them by. Data announces nothing: whoever changes a field others react to says so on a bus.
class Data {
  public:
    Data() = delete;

    // ---- Layout metrics (setSizes) ----
    static inline double STAGE_WID = 100;
    static inline double STAGE_HEI = 100;
    static inline double STAGE_WID_PIXEL = 100;
    static inline double STAGE_HEI_PIXEL = 100;
    static inline double SCALE_FACTOR = 1;
    static inline double DPI = 0;
    static inline QString currentSize;
    static inline int HEADER_HEIGHT = 40;
    static inline int HEADER_HEIGHT_PIXEL = 40;
    static inline int ITEM_RENDER_HEI = 40;
    static inline int TABS_WIDTH = 190;
    static inline int TABS_WIDTH_PIXEL = 190;
    static inline int TABS_ICONS_WIDTH = 30;
    static inline int CONTAINER_WIDTH = 160;
    static inline int TABS_PAD = 180;
    static inline int TABS_ACTUAL_WIDTH = 180;
    static inline int CONTAINER_HEIGHT = 160;
    // The room at the foot of the stage that banners take, points; 0 where none are shown.
    static inline int BANNER_HEIGHT = 0;
    static inline int CENTER_X = 0;
    static inline int CENTER_Y = 0;
    static inline int MAX_WID = 0;
    static inline int MAX_HEI = 0;
    static inline double POLKA_SIZE_3D = 0;
    static inline double GALLERY_ITEM_WID = 0;
    static inline double FONT_SIZE = 1;
    static inline double SCALE_THEME = 1;

    // Inch factors of the layout.
    static inline double TABS_MOBILE = 2;
    static inline double TABS_MOBILE_SMALL = 1.6;
    static inline double TABS_WEB = 2.8;
    static inline double ICONS = 0.25;
    static inline double MOBILE_HEADER = 0.28;
    static constexpr double DRAG_HANDLE_INCHES = 0.2;
    // A tiny window must still leave a drawing box to fit the carcass into.
    static constexpr int MIN_DRAWING_BOX = 20;
    // What the dimension lines need beside the drawing box, points: the bar and its numbers on
    // the left, the numbers of rails and drawers on the right; three quarters of it above the box,
    // for the bar and its numbers there (the box is centred, so as much stays below).
    static constexpr int DIMENSION_LINES_ROOM = 48;
    // The narrowest gallery tile whose strip still holds its three sizes, points.
    static constexpr double NARROWEST_GALLERY_TILE = 160;

    // ---- Drawing scale (set by the carcass editor) ----
    // Points of the drawing per millimetre of the design. A size crosses between the two units only
    // through toPoints and toMillimetres, so that every formula reads in one unit.
    static inline double KOEF = 1;
    static double toPoints(double millimetres) { return millimetres * KOEF; }
    // 0 while there is no usable scale: a size is never divided by a scale of 0 or by a NaN.
    static double toMillimetres(double points) { return hasScale() ? points / KOEF : 0; }
    // KOEF is a finite number above 0.
    static bool hasScale() { return std::isfinite(KOEF) && KOEF > 0; }
    static inline int ROVU_X = 0;
    static inline int ROVU_Y = 0;

    // ---- Design defaults and fixed values, millimetres ----
    static inline int DEFAULT_WIDHT = 1500;
    static inline int DEFAULT_HEIGHT = 2000;
    static inline int DEFAULT_DEPTH = 400;
    static inline int COCOL_DEFAULT = 50;
    static inline int DEFAULT_PRISTRYKA = 300;
    static inline double BUILD_DEPTH = 100;
    static constexpr double YACHIK_HEI = 180;
    static constexpr int MAX_PRICE = 10000;
    static constexpr double WID_ICON = 60;

    // ---- Current dimensions, millimetres ----
    static inline int REAL_WIDHT = 1500;
    static inline int REAL_HEIGHT = 2000;
    static inline int REAL_DEPTH = 400;
    static inline int REAL_COCOL = 50;
    static inline int REAL_LEFT = 300;
    static inline int REAL_RIGHT = 300;

    // ---- Design flags and counts ----
    static inline bool USE_IN_BACK = false;
    static inline bool BUILD_IN_LEFT = false;
    static inline bool BUILD_IN_RIGHT = false;
    static inline bool BUILD_IN_DOWN = false;
    static inline bool BUILD_IN_UP = false;
    static inline bool USING_COCOL = true;
    static inline bool TILE = false;
    static inline bool BUILD_LEFT_PRYSTROYKA = false;
    static inline bool BUILD_RIGHT_PRISTROYKA = false;
    static inline bool LEFT_PRYSTROYKA_ROUND = false;
    static inline bool RIGHT_PRISTROYKA_ROUND = false;
    // The door count chosen on the door step; an opened design shows its own.
    static inline std::uint32_t doorsNum = 2;
    static inline int doorsMounted = 0;

    // The title of the profile set the design's door add-ons come from; empty when not known.
    static inline QString PROFILE_SET;

    // ---- Door step values ----
    static inline QImage tempBitmapData;
    static inline QString tempDoorName;
    static inline double tempDoorPrice = 0;
    static inline QString DOOR_IMAGE_SPECIAL;

    // ---- Mode, edition, language and user ----
    static bool mobileMode() { return _mobileMode; }
    static void setMobileMode(bool on) { _mobileMode = on; }
    static inline bool SHOW_DEBUG_PANELS = false;
    static inline QString promode;
    static inline QString language = QStringLiteral("en");
    static inline QString MONEY;
    static inline QString USER = QStringLiteral("1");
    static inline int USER_ID = -1;
    static inline QString FACEBOOK_ID;
    static inline bool LOGGED_IN = false;
    static inline QString ORDER_MAIL;

    // ---- Server mode and addresses ----
    static inline const QString WEB = QStringLiteral("web mode");
    static inline const QString HOME = QStringLiteral("home mode");
    static inline QString domainNet;
    static inline QString xmlGet;
    static inline QString xmlSendToGallery;
    static inline QString getOneGalleryList;
    static inline QString getUserList;
    static inline QString updaterItem;
    static inline QString updaterSettings;
    static inline QString getSettingsUrl;
    static inline QString userConnector;
    // The sign-in of the gallery's own accounts, which comes before the login.
    static inline QString accountSignIn;
    static inline QString order2;

    // Catalogue account codes (build settings).
    static const QString MOBILE_USER_RU;
    static const QString MOBILE_USER_EN;
    static const QString MOBILE_USER_RU_PRO;
    static const QString MOBILE_USER_EN_PRO;

    // ---- Catalogue ----
    static inline std::vector<CatalogueSet> dspData;
    static inline std::vector<CatalogueSet> dvpData;
    static inline std::vector<CatalogueSet> doorsData;
    static inline std::vector<CatalogueSet> profilesData;
    static inline std::vector<CatalogueRows> dspDataVector;
    static inline std::vector<CatalogueRows> dvpDataVector;
    static inline std::vector<CatalogueRows> doorsDataVector;
    static inline std::vector<CatalogueRows> profilesDataVector;
    // Empties every set and row list above, before a catalogue is read anew.
    static void clearCatalogue();
    static inline std::shared_ptr<runtime::gl3d::Mesh> ROUNDED;
    static inline QImage textura;

    // ---- Operations ----
    // Composes every server address from the mode's base address and chooses the account code.
    static void setMode(const QString& mode);
    // Chooses USER from language and promode.
    static void setUser();
    // Computes the layout metrics from the stage size in pixels, the front tree's content scale
    // factor, the density the layout counts its inches in (0: unknown, taken as 100) and the room
    // banners take at the foot of the stage, in points.
    static void setSizes(double widthPixels, double heightPixels, double contentScale, double dpi,
                         double bannerRoom = 0);

    // Text lookups over the "errordata" table of the asset store; never fail on a missing entry.
    static QString getString(const QString& key);
    static QString getErrorString(const QString& code, const QString& field);
    static QString getSolutionString(const QString& code, const QString& number);
    static QString getTip(const QString& name);
    static QString getComplexTip(const QString& name, const QString& step);

    // A picture the 3D engine accepts as a texture: the same one when it already is, else a
    // stretched power-of-two square on opaque white.
    static QImage autoResizeBitmapData(const QImage& bitmap, bool smoothing = true);
    // A texture of a 2D object drawn over its own bounds; nullptr for an object with empty bounds.
    static runtime::TexturePtr getSnapshot(runtime::DisplayObject* object);

  private:
    static inline bool _mobileMode = false;
};
