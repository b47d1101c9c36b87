/*
 * Checks the layout arithmetic, mode addresses, text lookup, picture resizing and snapshots of
 * Data against worked numbers. The layout tests set the mode, pass window width, height, content
 * scale, density and sometimes a banner height to setSizes, then read the results back from static
 * fields of Data and SchemeElement. Those statics outlive a test, so tests put start values in
 * before measuring and restore the shared mode or language afterwards. The lookup tests instead
 * read a small JSON object that their fixture installs in Rovu::assets.
 */
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "scheme/SchemeElement.h"

#include <gtest/gtest.h>
#include <QJsonDocument>

namespace {

// Expected layout for one window. The rows fill it by position, so the field order is part of the
// test data: swapping two int fields would compile and quietly compare the wrong numbers.
struct Metrics {
    double stageWid, stageHei;
    int header, headerPixel;
    QString size;
    // These fit together: container is tabs less icons (256 - 40 = 216), and actual is container
    // less pad on both sides (216 - 2 x 10 = 196).
    int tabs, tabsPixel, rows, icons, container, pad, actual;
    double drag;
    // With a 640 x 360 stage, a 44 header and a 256 column, containerHeight is 360 - 44 = 316,
    // centerX is 256 + 384 / 2 = 448 and centerY is 44 + 316 / 2 = 202. maxHei is 316 less 36 at
    // each end, 244.
    int containerHeight, centerX, centerY, maxWid, maxHei;
    double board, gallery, font;
};

// Uses EXPECT throughout, so one run lists every field that differs. Failures are reported at
// lines in here, which is why the caller adds a trace naming the case.
void expectMetrics(const Metrics& m) {
    EXPECT_DOUBLE_EQ(Data::STAGE_WID, m.stageWid);
    EXPECT_DOUBLE_EQ(Data::STAGE_HEI, m.stageHei);
    EXPECT_EQ(Data::HEADER_HEIGHT, m.header);
    EXPECT_EQ(Data::HEADER_HEIGHT_PIXEL, m.headerPixel);
    EXPECT_EQ(Data::currentSize, m.size);
    EXPECT_EQ(Data::TABS_WIDTH, m.tabs);
    EXPECT_EQ(Data::TABS_WIDTH_PIXEL, m.tabsPixel);
    EXPECT_EQ(Data::ITEM_RENDER_HEI, m.rows);
    EXPECT_EQ(Data::TABS_ICONS_WIDTH, m.icons);
    EXPECT_EQ(Data::CONTAINER_WIDTH, m.container);
    EXPECT_EQ(Data::TABS_PAD, m.pad);
    EXPECT_EQ(Data::TABS_ACTUAL_WIDTH, m.actual);
    EXPECT_DOUBLE_EQ(SchemeElement::DRAGVIUSAL_WID, m.drag);
    EXPECT_EQ(Data::CONTAINER_HEIGHT, m.containerHeight);
    EXPECT_EQ(Data::CENTER_X, m.centerX);
    EXPECT_EQ(Data::CENTER_Y, m.centerY);
    EXPECT_EQ(Data::MAX_WID, m.maxWid);
    EXPECT_EQ(Data::MAX_HEI, m.maxHei);
    // The board size follows the box width at a hundredth of it: 281 gives 2.81 and 563 gives
    // 5.63.
    EXPECT_NEAR(Data::POLKA_SIZE_3D, m.board, 1e-9);
    EXPECT_DOUBLE_EQ(Data::GALLERY_ITEM_WID, m.gallery);
    EXPECT_DOUBLE_EQ(Data::FONT_SIZE, m.font);
}

// Puts back values that setSizes does not write in every mode. Without mobile mode the header, row
// height, size name and drag handle keep what they held before, so a preceding mobile test would
// otherwise leak into the result.
void resetLayoutStartValues() {
    Data::HEADER_HEIGHT = Data::HEADER_HEIGHT_PIXEL = Data::ITEM_RENDER_HEI = 40;
    Data::TABS_WIDTH_PIXEL = 190;
    Data::currentSize.clear();
    Data::ICONS = 0.25;
    Data::SCALE_THEME = 1;
    SchemeElement::DRAGVIUSAL_WID = 26;
}

}  // namespace

// Both rows come to 160 points an inch (240 / 1.5 and 160 / 1). They differ in physical width: 960
// / 240 = 4 inches is "small" with a 1.6 inch column, 1024 / 160 = 6.4 inches is "big" with a 2
// inch one.
TEST(DataSetSizes, WorkedExamplesInMobileMode) {
    struct Case {
        double w, h, c, dpi;
        Metrics expected;
    };
    // The drawing box is 72 points lower than the old proportions gave (295 and 514): above and
    // below it the dimension lines keep their 36 points.
    const std::vector<Case> cases = {
        {960, 540, 1.5, 240, {640, 360, 44,  66,  "small", 256, 384, 52,   40,  216, 10,
                              196, 32,  316, 448, 202,     281, 244, 2.81, 178, 16}},
        {1024, 600, 1, 160, {1024, 600, 44,  44,  "big", 320, 320, 52,   40,  280, 14,
                             252,  32,  556, 672, 322,   563, 484, 5.63, 338, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        resetLayoutStartValues();
        Data::setMobileMode(true);
        // A value unlike the default, so the 1500 expected below can only come from setSizes
        // resetting it.
        Data::REAL_WIDHT = 10;
        Data::setSizes(c.w, c.h, c.c, c.dpi);
        expectMetrics(c.expected);
        EXPECT_EQ(Data::REAL_WIDHT, 1500) << "current dimensions go back to the defaults";
        EXPECT_EQ(Data::REAL_LEFT, 300);
    }
}

// Covers the edges of the rules: the width where the size name changes, a fraction that must be
// cut, a density of zero, and the fields left alone outside mobile mode.
TEST(DataSetSizes, BoundaryDensityAndModeCases) {
    resetLayoutStartValues();
    Data::setMobileMode(true);
    // The limit itself counts as "big": 880 / 160 = 5.5. One pixel less, 879, falls just under it.
    Data::setSizes(880, 500, 1, 160);  // exactly 5.5 inches wide
    EXPECT_EQ(Data::currentSize, "big");
    Data::setSizes(879, 500, 1, 160);
    EXPECT_EQ(Data::currentSize, "small");

    // 250 / 1.5 is 166.67 points an inch, and 0.2 of that is 33.33.
    Data::setSizes(1280, 800, 1.5, 250);
    EXPECT_EQ(SchemeElement::DRAGVIUSAL_WID, 33) << "0.2 inch in whole points, the fraction cut";

    Data::setSizes(1000, 600, 1, 0);  // no density reported: laid out as 100 dpi
    EXPECT_DOUBLE_EQ(Data::DPI, 100);
    EXPECT_EQ(Data::HEADER_HEIGHT, 28);

    resetLayoutStartValues();
    Data::setMobileMode(false);
    Data::setSizes(1024, 600, 1, 120);
    // This 40, the row height, the empty size name and the 26 below are the values from
    // resetLayoutStartValues, showing that setSizes left them as they were.
    EXPECT_EQ(Data::HEADER_HEIGHT, 40);
    EXPECT_EQ(Data::ITEM_RENDER_HEI, 40);
    EXPECT_EQ(Data::currentSize, "");
    EXPECT_DOUBLE_EQ(Data::FONT_SIZE, 18);
    EXPECT_EQ(Data::TABS_WIDTH, 336);       // 2.8 x 120
    EXPECT_EQ(Data::TABS_ICONS_WIDTH, 48);  // 0.4 x 120
    EXPECT_EQ(Data::CONTAINER_WIDTH, 288);
    EXPECT_EQ(SchemeElement::DRAGVIUSAL_WID, 26) << "the drag handle is sized in mobile mode only";
    // The mode is static too, so it is handed back as mobile for whatever runs next.
    Data::setMobileMode(true);
}

TEST(DataSetSizes, TheColumnFollowsTheContentScaleAndLeavesTheDrawingHalfTheWidth) {
    struct Case {
        bool mobile;
        double w, h, c, dpi;
        int tabs, icons;
    };
    const Case cases[] = {
        // Mobile mode off on a dense screen: 2.8 inches of 160 points would be more than half of
        // the 853 points of width, so the column stops at half.
        {false, 1280, 800, 1.5, 240, 426, 64},
        // A monitor laid out at 160 points to its inch (1.67 of its own): the 2.8 inches of points.
        {false, 1920, 1080, 1, 160, 448, 64},
        // A small phone: 1.6 inches, 256 of its 533 points.
        {true, 800, 480, 1.5, 240, 256, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        resetLayoutStartValues();
        Data::setMobileMode(c.mobile);
        Data::setSizes(c.w, c.h, c.c, c.dpi);
        EXPECT_EQ(Data::TABS_WIDTH, c.tabs);
        EXPECT_EQ(Data::TABS_ICONS_WIDTH, c.icons);
        // Holds because the halved width is cut, not rounded: 853.33 - 426 = 427.33 is above
        // 426.67, while a column of 427 would leave only 426.33.
        EXPECT_GE(Data::STAGE_WID - Data::TABS_WIDTH, Data::STAGE_WID / 2)
            << "the drawing keeps half the width";
    }
    Data::setMobileMode(true);
}

// A tile is its share of the width beside the column, less 14 points. At 533.33 points wide,
// 277.33 remain, and two a row would give tiles of only about 125, so one takes the whole row.
TEST(DataSetSizes, GalleryTilesGoOneARowWhereTwoWouldBeTooNarrowForTheirSizes) {
    resetLayoutStartValues();
    Data::setMobileMode(true);
    Data::setSizes(960, 540, 1.5, 240);
    EXPECT_DOUBLE_EQ(Data::GALLERY_ITEM_WID, (640 - 256) / 2.0 - 14) << "two a row";
    Data::setSizes(800, 480, 1.5, 240);
    EXPECT_DOUBLE_EQ(Data::GALLERY_ITEM_WID, 533.0 + 1 / 3.0 - 256 - 14) << "one a row";
}

TEST(DataSetSizes, TheBannersRoomIsTakenFromTheDrawingAndTheColumnsHeight) {
    resetLayoutStartValues();
    Data::setMobileMode(true);
    Data::setSizes(1024, 600, 1, 160);
    // Taken from a layout without a banner, as the baseline for the differences below: centre 322
    // and box height 484.
    const int centre = Data::CENTER_Y;
    const int box = Data::MAX_HEI;
    Data::setSizes(1024, 600, 1, 160, 49.2);
    EXPECT_EQ(Data::BANNER_HEIGHT, 50) << "whole points, rounded up";
    EXPECT_EQ(Data::CONTAINER_HEIGHT, 600 - 44 - 50);
    EXPECT_EQ(Data::MAX_HEI, box - 50);
    // The centre moves by half the banner, since the area shrinks from the bottom only: 44 + 506 /
    // 2 = 297. The box of 434 then ends at 297 + 217 = 514, above 550.
    EXPECT_EQ(Data::CENTER_Y, centre - 25);
    EXPECT_LE(Data::CENTER_Y + Data::MAX_HEI / 2, 600 - 50) << "the drawing box ends above the banner";
    // Leaving out the banner argument clears the earlier height, so it does not carry over between
    // calls.
    Data::setSizes(1024, 600, 1, 160);
    EXPECT_EQ(Data::BANNER_HEIGHT, 0);
}

// At the usual proportions the header alone would take about 89 of the 120 points. The 31 left are
// fewer than the 72 kept for dimension lines, so plain subtraction would give a negative box.
TEST(DataSetSizes, ATinyWindowStillLeavesADrawingBox) {
    resetLayoutStartValues();
    Data::setMobileMode(true);
    Data::setSizes(200, 120, 1, 320);
    EXPECT_GT(Data::MAX_WID, 0);
    EXPECT_GT(Data::MAX_HEI, 0);
    EXPECT_GT(Data::POLKA_SIZE_3D, 0);
}

// The account code depends on language and edition in web mode, where "de" gets the same code as
// "en". The home mode row gets that code as well, despite being "ru" and "pro".
TEST(DataSetMode, AddressesAndAccountCodes) {
    struct Case {
        QString mode, language, edition, user;
    };
    const std::vector<Case> cases = {
        {"web mode", "ru", "free", "tqnx4bl"}, {"web mode", "en", "free", "hmpa7cu"},
        {"web mode", "ru", "pro", "r28jvq1"},  {"web mode", "en", "pro", "5lzb9wi"},
        {"web mode", "de", "free", "hmpa7cu"}, {"home mode", "ru", "pro", "hmpa7cu"},
    };
    for (const auto& c : cases) {
        // Language and edition must be in place before setMode, which works out the code from them
        // during the call.
        Data::language = c.language;
        Data::promode = c.edition;
        Data::setMode(c.mode);
        EXPECT_EQ(Data::USER, c.user) << c.mode.toStdString() << " " << c.language.toStdString();
        EXPECT_TRUE(Data::domainNet.endsWith('/'));
        EXPECT_EQ(Data::xmlGet, Data::domainNet + "swf_act/get_list_local.php");
        EXPECT_EQ(Data::order2, Data::domainNet + "swf_act/order2.php");
        EXPECT_EQ(Data::getSettingsUrl, Data::domainNet + "swf_act/gallery/settings_getter.php");
    }
    // The base is given without a closing slash, and the address below must still have exactly one
    // before its path. setMode picks the variable up when called, so it has to be set first.
    qputenv("ROVU_SERVER_BASE", "http://127.0.0.1:9999");
    Data::setMode(Data::WEB);
    EXPECT_EQ(Data::userConnector, "http://127.0.0.1:9999/swf_act/user_connector.php");
    // The environment belongs to the whole process, so leaving the variable set would redirect
    // later setMode calls.
    qunsetenv("ROVU_SERVER_BASE");
    Data::language = "en";
}

// Gives each test its own "errordata" with deliberate gaps: empty texts, absent languages, and
// plain strings where other entries hold one text per language.
class DataLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        auto assets = std::make_shared<runtime::AssetManager>();
        assets->addObject("errordata", QJsonDocument::fromJson(R"({
            "strings": {"both": {"ru": "Оба", "en": "Both"}, "emptyRu": {"ru": "", "en": "English"},
                        "noEn": {"ru": "Только", "en": ""}, "single": "Один текст"},
            "errors": {"2": {"group": "plan", "header": {"ru": "", "en": "Planing problems"},
                             "description": {"en": "Drawer is too long "},
                             "solution": {"1": {"ru": "Убрать", "en": "Remove"}, "2": "Один"}}},
            "tips": {"drag": {"ru": "Тяни", "en": "Drag"}, "doors": {"set0": {"en": "First"}}}
        })")
                                           .object());
        Rovu::assets = assets;
    }
    // Rovu::assets and the language are global, so both are put back to keep these texts out of
    // other tests.
    void TearDown() override {
        Rovu::assets.reset();
        Data::language = "en";
    }
};

// The lookups treat gaps differently. getString falls back to "en" when the current text is empty,
// whereas getErrorString falls back only when the language is absent and returns an empty text
// unchanged. Anything not found at all gives an empty string.
TEST_F(DataLookup, FallbacksPerLookupKind) {
    struct Case {
        const char* language;
        // Held as a function so that the lookup runs inside the loop, after the row's language has
        // been set.
        std::function<QString()> lookup;
        QString expected;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"ru", [] { return Data::getString("both"); }, "Оба", "current language"},
        {"ru", [] { return Data::getString("emptyRu"); }, "English", "empty string text falls back to en"},
        {"en", [] { return Data::getString("noEn"); }, "", "no fallback beyond en"},
        {"ru", [] { return Data::getString("missing"); }, "", "missing key"},
        {"ru", [] { return Data::getString("single"); }, "Один текст", "single text serves every language"},
        {"en", [] { return Data::getString("single"); }, "Один текст", "single text serves every language"},
        {"ru", [] { return Data::getErrorString("2", "header"); }, "", "empty error text is taken as it is"},
        {"ru", [] { return Data::getErrorString("2", "description"); }, "Drawer is too long ",
         "absent ru: en"},
        {"ru", [] { return Data::getErrorString("2", "group"); }, "plan", "single text group"},
        {"en", [] { return Data::getErrorString("9", "header"); }, "", "missing code"},
        {"ru", [] { return Data::getSolutionString("2", "1"); }, "Убрать", "solution"},
        {"en", [] { return Data::getSolutionString("2", "2"); }, "Один", "single text solution"},
        {"en", [] { return Data::getSolutionString("2", "7"); }, "", "missing solution"},
        {"ru", [] { return Data::getTip("drag"); }, "Тяни", "tip"},
        {"ru", [] { return Data::getTip("nope"); }, "", "missing tip"},
        {"ru", [] { return Data::getComplexTip("doors", "set0"); }, "First", "chain step falls back to en"},
        {"en", [] { return Data::getComplexTip("doors", "set9"); }, "", "missing step"},
    };
    for (const auto& c : cases) {
        Data::language = c.language;
        EXPECT_EQ(c.lookup(), c.expected) << c.what;
    }
}

// Storing under the same name replaces the fixture's object. With no "tips" section getTip answers
// with the word "tips", while getComplexTip answers with an empty string.
TEST_F(DataLookup, WithoutATipsSectionTipsSayTips) {
    Rovu::assets->addObject("errordata",
                            QJsonDocument::fromJson(R"({"strings": {}, "errors": {}})").object());
    EXPECT_EQ(Data::getTip("drag"), "tips");
    EXPECT_EQ(Data::getComplexTip("doors", "set0"), "");
}

// A picture is kept if both sides are powers of two within the limit. Otherwise the longer side is
// raised to the next power of two and capped at 2048: 300 gives 512, 5000 gives 2048. 4096 is a
// power of two, yet is still brought down to the cap.
TEST(DataAutoResize, PowerOfTwoPicturesStayAndOthersBecomeStretchedSquares) {
    struct Case {
        QSize size;
        bool same;
        // Read only when a new picture is expected; rows that keep theirs carry 0.
        int side;
    };
    for (const Case& c : std::vector<Case>{{{512, 256}, true, 0},
                                           {{1, 1}, true, 0},
                                           {{300, 200}, false, 512},
                                           {{1000, 10}, false, 1024},
                                           {{4096, 4096}, false, 2048},
                                           {{5000, 100}, false, 2048}}) {
        QImage source(c.size, QImage::Format_ARGB32);
        source.fill(QColor(10, 20, 30));
        QImage result = Data::autoResizeBitmapData(source);
        if (c.same) {
            // Equal cache keys mean the result shares the source's pixel data. A copy with
            // identical pixels would have another key and fail here.
            EXPECT_EQ(result.cacheKey(), source.cacheKey()) << c.size.width();
        } else {
            EXPECT_EQ(result.size(), QSize(c.side, c.side)) << c.size.width();
            // The centre tells stretching from padding: for 1000 x 10 it is row 512, far below the
            // source's ten rows, and has the colour only if the picture was stretched both ways.
            EXPECT_EQ(result.pixelColor(c.side / 2, c.side / 2), QColor(10, 20, 30))
                << "the source is stretched over it";
        }
    }
}

// The bounds run from (-10, -5) to (20, 15), so the picture is 30 x 20; applying the scale of 3
// would make it 90 x 60.
TEST(DataSnapshot, DrawsTheObjectInItsOwnSpaceFromItsBoundsCorner) {
    runtime::Sprite holder;
    auto* quad = holder.addNew<runtime::Quad>(30, 20, QColor(Qt::red));
    quad->setPosition(-10, -5);  // bounds start left of and above the origin
    holder.setScale(3);          // the object's own transform is not applied
    auto* green = holder.addNew<runtime::Quad>(5, 5, QColor(Qt::green));
    // Stays within the red quad's bounds, so the size does not change. Measured from the corner it
    // starts at (15 + 10, 10 + 5) = (25, 15), which puts the pixel (27, 17) checked below inside
    // it.
    green->setPosition(15, 10);
    auto texture = Data::getSnapshot(&holder);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 30);
    EXPECT_EQ(texture->height(), 20);
    const QImage image = texture->image();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(27, 17), QColor(Qt::green)) << "child placed relative to the bounds' corner";

    runtime::Sprite empty;
    EXPECT_EQ(Data::getSnapshot(&empty), nullptr) << "an empty object gives no picture";
    EXPECT_EQ(Data::getSnapshot(nullptr), nullptr);
}
