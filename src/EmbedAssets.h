#pragma once

#include "runtime/assets/AssetManager.h"

#include <QString>
#include <QStringList>

#include <vector>

// The assets built into the program (Qt resources under ":/assets/"): the list that the asset
// manager loads at start, named as the screens ask for them, and the paths of the files that are
// used directly, without the asset manager.
class EmbedAssets {
  public:
    // Every asset the asset manager loads: the text table "errordata", the atlases "flagsSheet"
    // (currency flags) and "export" (busy pictures: "loader00".. and "razmer"), and the pictures.
    static std::vector<runtime::AssetEntry> list();

    // Files used directly.
    static constexpr const char* kSplash = ":/assets/background.png";
    static constexpr const char* kTexture = ":/assets/texture.jpg";  // default material
    static constexpr const char* kMirror = ":/assets/mirror.jpg";    // mirror infill
    static constexpr const char* kParket = ":/assets/parket.jpg";    // room floor
    static constexpr const char* kWall = ":/assets/wall.jpg";        // room walls and ceiling
    static constexpr const char* kRoom = ":/assets/room.jpg";        // the wall facing the wardrobe

    // Bundled fonts. DejaVu Sans stands in for Verdana, DejaVu Sans Condensed for the PDF's
    // narrow font.
    static constexpr const char* kFontRobotoRegular = ":/assets/fonts/Roboto-Regular.ttf";
    static constexpr const char* kFontRobotoBold = ":/assets/fonts/Roboto-Bold.ttf";
    static constexpr const char* kFontSans = ":/assets/fonts/DejaVuSans.ttf";
    static constexpr const char* kFontSansCondensed = ":/assets/fonts/DejaVuSansCondensed.ttf";
    static constexpr const char* kPdfFont = kFontSansCondensed;

    // Family names of the bundled fonts once registered.
    static constexpr const char* kRobotoFamily = "Roboto";
    static constexpr const char* kSansFamily = "DejaVu Sans";
    static constexpr const char* kSansCondensedFamily = "DejaVu Sans Condensed";

    // Registers the bundled fonts with QFontDatabase (once; later calls repeat the first answer)
    // and returns their family names; a font that does not load is left out. Needs a
    // QGuiApplication.
    static QStringList registerFonts();

    // Makes sure the resources are linked in and registered; list() and registerFonts() call it.
    static void initResources();
};
