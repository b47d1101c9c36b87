/*
 * Checks that the bundled assets are present and usable under the names the program asks for. The
 * first test loads the complete list into an asset store, then looks up pictures, flags, animation
 * frames and the message table in it. The other two go round the store: one opens image files
 * directly by path, the other registers the fonts and asks Qt's font database about them. The
 * helpers at the top judge how much of a picture is drawn and whether a side is a power of two.
 */
#include "EmbedAssets.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QImage>
#include <QJsonObject>

#include <algorithm>

using runtime::AssetManager;

namespace {

// Every name a screen or controller asks the asset store for, with the size it must have (0: any).
struct Wanted {
    const char* name;
    // A width of 0 switches off the check of both sides, since the test looks only at the width to
    // decide.
    int width;
    int height;
};

// Only "rect" has a fixed size here; the others must merely exist and show something.
const Wanted kPictures[] = {
    {"backfon", 0, 0},  {"fade", 0, 0},       {"pattern", 0, 0},     {"rect", 300, 150},
    {"box", 0, 0},      {"vert", 0, 0},       {"goriz", 0, 0},       {"shtanga", 0, 0},
    {"vertical", 0, 0}, {"horizontal", 0, 0}, {"cocol", 0, 0},       {"eng", 0, 0},
    {"rus", 0, 0},      {"brush", 0, 0},      {"gallery_fon", 0, 0}, {"gallery_fon_selected", 0, 0},
    {"width", 0, 0},    {"height", 0, 0},     {"depth", 0, 0},       {"wallet", 0, 0},
    {"razmer", 0, 0},
};

// The currency table's flags, in its order: 16 by 11 each.
const char* const kFlags[] = {
    "eu", "dollar", "franc", "pound", "RU", "AF", "AL", "DZ", "AO", "AR", "AM", "AW", "AZ", "BH", "BD", "BY",
    "BT", "BO",     "BA",    "BW",    "BV", "BR", "BG", "KH", "CL", "CN", "CO", "CR", "HR", "CU", "CZ", "DK",
    "DO", "SV",     "EE",    "ET",    "TF", "GM", "GE", "GH", "GL", "GT", "HT", "HN", "HU", "IS", "IN", "ID",
    "IR", "IQ",     "IL",    "JP",    "JO", "KZ", "KE", "KW", "KG", "LA", "LV", "LS", "LY", "LT", "MO", "MK",
    "MG", "MW",     "MY",    "MV",    "MT", "MR", "MU", "MX", "MD", "MN", "MA", "MZ", "MM", "NP", "AN", "NI",
    "NG", "KP",     "NO",    "OM",    "PK", "PS", "PA", "PG", "PY", "PE", "PH", "PL", "QA", "RO", "WS", "ST",
    "SA", "CS",     "SC",    "SL",    "SK", "SO", "ZA", "KR", "LK", "SD", "SJ", "SZ", "SE", "TJ", "TZ", "TH",
    "TO", "TN",     "TR",    "TM",    "UG", "UA", "AE", "UY", "UZ", "VU", "VE", "VN", "EH", "YE", "ZM"};

// The share of pixels with alpha above 200, so faint shadows and soft edges do not count as drawn.
// For a 16 x 11 flag, 176 pixels, a share above 0.3 takes at least 53 such pixels.
double opaqueShare(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 200;
    // The lower limit of 1 keeps an empty image from dividing by zero; its share is 0.
    return double(opaque) / std::max(1, image.width() * image.height());
}

bool isPowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit, so 8 & 7 leaves 0 while 12 & 11 leaves 8. Zero would
    // pass that test too, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

TEST(EmbedAssets, EveryNameAskedForResolvesFromTheLoadedList) {
    AssetManager assets;
    assets.enqueue(EmbedAssets::list());
    // Each call advances the loading and returns the progress; nothing is looked up before it
    // reaches 1.
    while (assets.loadNext() < 1.0) {
    }
    // Failures are reported one by one without stopping, so a single run names every asset that
    // did not load.
    for (const auto& [name, reason] : assets.failures())
        ADD_FAILURE() << name.toStdString() << ": " << reason.toStdString();

    for (const Wanted& w : kPictures) {
        SCOPED_TRACE(w.name);
        const runtime::TexturePtr texture = assets.findTexture(w.name);
        // A missing texture ends the whole test here, because the lines below dereference it.
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_GT(opaqueShare(texture->image()), 0.0) << "a picture with nothing drawn";
        if (w.width > 0) {
            EXPECT_EQ(texture->width(), w.width);
            EXPECT_EQ(texture->height(), w.height);
        }
    }

    // Pins the length of the list, so a flag dropped from it by accident is noticed.
    EXPECT_EQ(std::size(kFlags), 127u);
    for (const char* flag : kFlags) {
        SCOPED_TRACE(flag);
        const runtime::TexturePtr texture = assets.findTexture(flag);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 16);
        EXPECT_EQ(texture->height(), 11);
        EXPECT_GT(opaqueShare(texture->image()), 0.3)
            << "the frame misses its flag in the sheet";  // Nepal's pennant fills 0.39
    }

    // The busy animation: every "loader" frame in name order, all of one size, each a new step.
    const QStringList loader = assets.getTextureNames("loader");
    // The minimum also keeps the neighbour comparison below meaningful: with one frame, it would
    // be compared with itself.
    ASSERT_GE(loader.size(), 8);
    EXPECT_TRUE(std::is_sorted(loader.begin(), loader.end()));
    const std::vector<runtime::TexturePtr> frames = assets.getTextures("loader");
    ASSERT_EQ(frames.size(), std::size_t(loader.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(loader[int(i)].toStdString());
        EXPECT_EQ(frames[i]->width(), frames[0]->width());
        EXPECT_EQ(frames[i]->height(), frames[0]->height());
        // The modulo pairs the last frame with the first, so the animation has no still step where
        // it starts over. Only neighbours are compared; equal frames further apart are accepted.
        EXPECT_NE(frames[i]->image(), frames[(i + 1) % frames.size()]->image());
    }

    ASSERT_TRUE(assets.hasObject("errordata"));
    const QJsonObject table = assets.getObject("errordata");
    for (const char* section : {"errors", "strings", "tips"})
        EXPECT_TRUE(table.value(section).isObject()) << section;
}

TEST(EmbedAssets, DirectFilesDecodeAndRoomTexturesArePowersOfTwo) {
    // The images below are opened by path and not through an asset store, so this test registers
    // the resources itself and can run alone.
    EmbedAssets::initResources();
    struct File {
        const char* path;
        bool texture3d;
    };
    const File files[] = {{EmbedAssets::kSplash, false}, {EmbedAssets::kTexture, true},
                          {EmbedAssets::kMirror, true},  {EmbedAssets::kParket, true},
                          {EmbedAssets::kWall, true},    {EmbedAssets::kRoom, true}};
    for (const File& f : files) {
        SCOPED_TRACE(f.path);
        const QImage image(QString::fromLatin1(f.path));
        ASSERT_FALSE(image.isNull());
        // The splash picture only has to decode; the power-of-two rule is for the room's textures.
        if (f.texture3d) {
            EXPECT_TRUE(isPowerOfTwo(image.width())) << image.width();
            EXPECT_TRUE(isPowerOfTwo(image.height())) << image.height();
        }
    }
}

TEST(EmbedAssets, BundledFontsRegisterUnderTheirFamilyNames) {
    const QStringList families = EmbedAssets::registerFonts();
    for (const char* family :
         {EmbedAssets::kRobotoFamily, EmbedAssets::kSansFamily, EmbedAssets::kSansCondensedFamily})
        EXPECT_TRUE(families.contains(QLatin1String(family)))
            << family << " in " << families.join(", ").toStdString();
    // Calling again must give the same list, so callers need not track whether the fonts are
    // already registered.
    EXPECT_EQ(EmbedAssets::registerFonts(), families) << "a second call registers nothing new";
    // Converted to QString so that the texts are compared and not the addresses of two character
    // arrays.
    EXPECT_EQ(QString::fromLatin1(EmbedAssets::kPdfFont),
              QString::fromLatin1(EmbedAssets::kFontSansCondensed));
    // The family name alone could come from the regular face, so the bold style is asked for
    // separately.
    EXPECT_TRUE(QFontDatabase::styles(EmbedAssets::kRobotoFamily).contains("Bold"));
}
