/*
 * Supplies the start-up asset list and registers the bundled fonts, both read from Qt resources
 * compiled into the program. Either entry point first makes sure the resource data is registered,
 * since the ":/assets/" paths resolve only after that. Function-local statics hold the one-time
 * work, so call order and repeated calls don't matter.
 */
#include "EmbedAssets.h"

#include <QFontDatabase>

std::vector<runtime::AssetEntry> EmbedAssets::list() {
    initResources();
    using runtime::AssetEntry;
    const auto path = [](const char* file) { return QStringLiteral(":/assets/") + QLatin1String(file); };
    std::vector<AssetEntry> entries = {
        AssetEntry::json("errordata", path("errordata.json")),
        AssetEntry::atlas("flagsSheet", path("flagsSheet.png"), path("flagsSheet.xml")),
        AssetEntry::atlas("export", path("export.png"), path("export.xml")),
    };
    // Pictures are named after their files.
    for (const char* name : {"backfon.jpg",  "fade.jpg",       "pattern.png",     "rect.png",
                             "box.png",      "vert.png",       "goriz.png",       "shtanga.png",
                             "vertical.png", "horizontal.png", "cocol.png",       "eng.png",
                             "rus.png",      "brush.png",      "gallery_fon.png", "gallery_fon_selected.png",
                             "width.png",    "height.png",     "depth.png",       "wallet.png"}) {
        const QString file = QLatin1String(name);
        // Keeps the text before the first dot, so "gallery_fon.png" becomes "gallery_fon"; two
        // files differing only in extension would get the same name.
        entries.push_back(AssetEntry::picture(file.section('.', 0, 0), path(name)));
    }
    return entries;
}

QStringList EmbedAssets::registerFonts() {
    initResources();
    // Filled on the first call and then kept, so a font that failed then is not tried again.
    static const QStringList families = [] {
        QStringList result;
        for (const char* file : {kFontRobotoRegular, kFontRobotoBold, kFontSans, kFontSansCondensed}) {
            const int id = QFontDatabase::addApplicationFont(QLatin1String(file));
            if (id < 0) {
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
                // Regular and bold files of one typeface can report the same family, which is
                // listed once.
                if (!result.contains(family)) {
                    result << family;
                }
            }
        }
        return result;
    }();
    return families;
}

// Q_INIT_RESOURCE must be used outside any namespace; the resources live in a static library, so
// without this call the linker may drop them.
static void initAssetsResource() {
    Q_INIT_RESOURCE(assets);
}

void EmbedAssets::initResources() {
    // The initialiser runs once, even with concurrent first calls.
    static const bool done = [] {
        initAssetsResource();
        return true;
    }();
    (void)done;
}
