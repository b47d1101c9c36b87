// The theme atlas as committed (assets/theme/newtheme.png and .xml): every frame the theme takes out
// of it is there, and every skin fits the nine-slice grid that stretches it.
#include "runtime/display/TextureAtlas.h"

#include <gtest/gtest.h>
#include <QDomDocument>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <memory>

using runtime::TexturePtr;

namespace {

// The shared icons.
const char* const kIcons[] = {
    "back0000",       "forward0000",     "close0000",    "trash0000",       "razmerIco0000",
    "vstroyIco0000",  "matsIco0000",     "fillIco0000",  "dverIco0000",     "finalIco0000",
    "ico_3d0000",     "gallery0000",     "leftP0000",    "rightP0000",      "sqare0000",
    "round0000",      "backEmb0000",     "leftEmb0000",  "rightEmb0000",    "upEmb0000",
    "downEmb0000",    "revert0000",      "openFav0000",  "saveFav0000",     "openIco0000",
    "saveIco0000",    "saveGallery0000", "shemeIco0000", "interiorIco0000", "helpIco0000",
    "offlineIco0000", "currencyIco0000", "langIco0000",  "refresh0000",     "search0000",
    "settingIco0000", "camera0000",      "errorIco0000", "down_ico0000",
};

// The skins, and the frames the header and tab textures are cut from.
const char* const kSkins[] = {
    "button0000",
    "button_down0000",
    "button_disable0000",
    "checkOff0000",
    "checkOn0000",
    "checkDisabled0000",
    "but0000",
    "but_down0000",
    "next",
    "next_select",
    "itemrender_grey0000",
    "itemrender_select_grey0000",
    "itemrender_disable_grey0000",
    "card_back",
    "slider",
    "slider_down",
    "slider_disable",
    "slider_track",
    "inputer",
    "inputer_select",
    "header",
    "my-tab0000",
    "my_tab_vert0000",
    "tab-selected0000",
};

// Every skin with each grid that stretches it (x, y, width, height of the stretched centre).
struct Pairing {
    const char* frame;
    // Used only in failure messages; the checks work from centre.
    const char* grid;
    QRect centre;
};

// Each centre is relative to its frame's top left corner, not to the atlas. It also sets the
// smallest frame that passes: (2, 2, 4, 4) covers columns 2 to 5 and needs one more as a border,
// so the frame must be at least 7 x 7.
const QRect kMy16(2, 2, 4, 4);
const QRect kMy32(8, 8, 4, 4);
const QRect kCheck(20, 20, 1, 1);
const QRect kQuad(2, 2, 2, 2);
const QRect kItemRend(2, 2, 4, 4);
// Starting at row 0 and 32 rows high, this centre leaves no border above or below. In a 30 x 32
// frame it stretches columns 14 and 15 and keeps 14 columns on either side.
const QRect kTabSkin(14, 0, 2, 32);
const QRect kCardView(2, 2, 4, 4);
const QRect kInput(2, 2, 4, 4);

// One frame may appear with several grids, and it has to satisfy each of them, since both grid
// tests walk this whole table.
const Pairing kPairings[] = {
    {"button0000", "MY_16", kMy16},
    {"button_down0000", "MY_16", kMy16},
    {"button_disable0000", "MY_16", kMy16},
    {"slider", "MY_16", kMy16},
    {"slider_down", "MY_16", kMy16},
    {"slider_disable", "MY_16", kMy16},
    {"slider_track", "MY_16", kMy16},
    {"but0000", "MY_32", kMy32},
    {"but_down0000", "MY_32", kMy32},
    {"checkOff0000", "MY_CHECK", kCheck},
    {"checkOn0000", "MY_CHECK", kCheck},
    {"checkDisabled0000", "MY_CHECK", kCheck},
    {"itemrender_grey0000", "MY_ITEM_REND_TEXTURE_REGION", kItemRend},
    {"itemrender_grey0000", "MY_TAB_SKIN_TEXTURE_REGION", kTabSkin},
    {"itemrender_grey0000", "MY_QUAD", kQuad},
    {"itemrender_select_grey0000", "MY_QUAD", kQuad},
    {"itemrender_disable_grey0000", "MY_QUAD", kQuad},
    {"inputer", "input grid", kInput},
    {"inputer_select", "input grid", kInput},
    {"inputer_select", "MY_QUAD", kQuad},
    {"card_back", "card view", kCardView},
    {"my-tab0000", "tab grid", kTabSkin},
    {"my_tab_vert0000", "tab grid", kTabSkin},
    {"tab-selected0000", "tab grid", kTabSkin},
};

// Leaves out the header frame's outermost row and column at the top left and takes pixels 1 and 2
// of each axis.
const QRect kHeaderTile(1, 1, 2, 2);

QString themeDir() {
    return qEnvironmentVariable("ROVU_FIXTURES") + "/../../assets/theme/";
}

// Alpha counts as well as colour. Channels of 100 and 102 pass as equal, 100 and 103 do not.
bool similar(QRgb a, QRgb b) {
    constexpr int kTolerance = 2;
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance && std::abs(qAlpha(a) - qAlpha(b)) <= kTolerance;
}

class ThemeAtlasTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use atlas without
    // checking it for null.
    void SetUp() override {
        QFile xml(themeDir() + "newtheme.xml");
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString();
        xmlText = QString::fromUtf8(xml.readAll());
        const QImage picture(themeDir() + "newtheme.png");
        ASSERT_FALSE(picture.isNull());
        atlas = std::make_unique<runtime::TextureAtlas>(runtime::Texture::fromImage(picture), xmlText);
    }

    // The frame's pixels, or a null picture (with a failure) when it is missing.
    QImage pixels(const char* name) const {
        // A missing frame is a non-fatal failure here, so callers must stop on the null picture
        // themselves before reading pixels from it.
        const TexturePtr texture = atlas->texture(name);
        if (!texture) {
            ADD_FAILURE() << "no frame " << name;
            return {};
        }
        return texture->image().convertToFormat(QImage::Format_ARGB32);
    }

    QString xmlText;
    std::unique_ptr<runtime::TextureAtlas> atlas;
};

TEST_F(ThemeAtlasTest, EveryFrameResolvesInsideThePictureItNames) {
    ASSERT_TRUE(atlas->isValid()) << atlas->errorString().toStdString();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xmlText));
    EXPECT_EQ(doc.documentElement().attribute("imagePath"), "newtheme.png");

    // The picture's own size is the limit for the regions, so an XML file that no longer matches
    // its PNG shows up as a frame outside the picture.
    const QRect bounds = atlas->atlasTexture()->sourceImage().rect();
    QStringList expected;
    for (const char* name : kIcons) {
        expected << name;
    }
    for (const char* name : kSkins) {
        expected << name;
    }
    for (const QString& name : expected) {
        SCOPED_TRACE(name.toStdString());
        const TexturePtr texture = atlas->texture(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->region().isEmpty());
        EXPECT_TRUE(bounds.contains(texture->region())) << "frame outside the picture";
    }
    // No frame beyond these: a misspelt name would sit here unused while the theme misses it.
    expected.sort();
    // The lists are compared element by element, so order matters: expected is sorted because the
    // tables above are not in alphabetical order. A new frame in the atlas must be added to one of
    // the tables, or this fails.
    EXPECT_EQ(atlas->names(), expected);
}

TEST_F(ThemeAtlasTest, IconsAreDrawnOnATransparentGround) {
    for (const char* name : kIcons) {
        SCOPED_TRACE(name);
        const QImage icon = pixels(name);
        ASSERT_FALSE(icon.isNull());
        // The outermost pixels stay clear: nothing is cut off at the edge, and no ground is painted.
        bool edgeClear = true;
        // The two loops gather one result for all four edges, so a bad icon gives one failure
        // instead of one for each pixel.
        for (int x = 0; x < icon.width(); ++x) {
            edgeClear &= qAlpha(icon.pixel(x, 0)) == 0 && qAlpha(icon.pixel(x, icon.height() - 1)) == 0;
        }
        for (int y = 0; y < icon.height(); ++y) {
            edgeClear &= qAlpha(icon.pixel(0, y)) == 0 && qAlpha(icon.pixel(icon.width() - 1, y)) == 0;
        }
        EXPECT_TRUE(edgeClear);
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                // Only nearly solid pixels count; the faint ones of a smoothed outline do not.
                opaque += qAlpha(icon.pixel(x, y)) > 200;
            }
        }
        // For a 32 x 32 icon, 1024 pixels, the bounds below allow from 41 to 767 solid pixels.
        const double share = double(opaque) / (icon.width() * icon.height());
        EXPECT_GT(share, 0.04) << "next to nothing drawn";
        EXPECT_LT(share, 0.75) << "a filled block, not an icon";
    }
}

TEST_F(ThemeAtlasTest, EveryGridLiesInsideItsFrameWithBordersOnTheSidesItLeaves) {
    for (const Pairing& pairing : kPairings) {
        SCOPED_TRACE(std::string(pairing.frame) + " with " + pairing.grid);
        const TexturePtr texture = atlas->texture(pairing.frame);
        ASSERT_NE(texture, nullptr);
        // The region's position in the atlas is dropped, because the grids count from the frame's
        // own corner.
        const QRect frame(QPoint(0, 0), texture->region().size());
        const QRect& centre = pairing.centre;
        // A centre may touch the frame's edge: (14, 0, 2, 32) fits a 30 x 32 frame, as its last
        // row is 31.
        ASSERT_TRUE(frame.contains(centre))
            << "grid outside the " << frame.width() << "x" << frame.height() << " frame";
        // A grid that keeps a border on one side of an axis keeps one on the other side too.
        if (centre.left() > 0) {
            // x + width is the first column after the centre, so the difference is the right
            // border's width: 30 - (14 + 2) = 14 for a tab frame. A centre starting at column 0
            // has no left border and skips this check.
            EXPECT_GE(frame.width() - (centre.x() + centre.width()), 1) << "no right border";
        }
        if (centre.top() > 0) {
            EXPECT_GE(frame.height() - (centre.y() + centre.height()), 1) << "no bottom border";
        }
    }
}

TEST_F(ThemeAtlasTest, StretchedBandsAreFlatSoCornersAndEdgesDoNotSmear) {
    for (const Pairing& pairing : kPairings) {
        SCOPED_TRACE(std::string(pairing.frame) + " with " + pairing.grid);
        const QImage skin = pixels(pairing.frame);
        ASSERT_FALSE(skin.isNull());
        const QRect& c = pairing.centre;
        // Stretching sideways repeats the centre columns: along every row they must agree.
        for (int y = 0; y < skin.height(); ++y) {
            // Each column is compared with the first one of the centre, not with its neighbour, so
            // a slow gradient cannot pass step by step: 100, 102, 104 fails at the third. The rows
            // above and below the centre are included, as the top and bottom edges stretch
            // sideways too. A centre one pixel wide, like kCheck, has nothing to compare.
            for (int x = c.left() + 1; x <= c.right(); ++x) {
                ASSERT_TRUE(similar(skin.pixel(x, y), skin.pixel(c.left(), y)))
                    << "row " << y << " changes across the stretched columns at x " << x;
            }
        }
        // Stretching up and down repeats the centre rows: down every column they must agree.
        for (int x = 0; x < skin.width(); ++x) {
            // For kTabSkin this takes in rows 1 to 31 against row 0 in every column, borders
            // included, so a 32-row tab frame may not vary from top to bottom beyond the
            // tolerance.
            for (int y = c.top() + 1; y <= c.bottom(); ++y) {
                ASSERT_TRUE(similar(skin.pixel(x, y), skin.pixel(x, c.top())))
                    << "column " << x << " changes across the stretched rows at y " << y;
            }
        }
    }
}

TEST_F(ThemeAtlasTest, TabFramesShareTheSizeTheirRegionIsCutTo) {
    const TexturePtr step = atlas->texture("my-tab0000");
    const TexturePtr gallery = atlas->texture("my_tab_vert0000");
    const TexturePtr selected = atlas->texture("tab-selected0000");
    ASSERT_TRUE(step && gallery && selected);
    // The size follows from kTabSkin: 14 + 2 + 14 columns, and a height equal to the centre's 32
    // rows. Changing either means changing the other.
    EXPECT_EQ(step->region().size(), QSize(30, 32));
    EXPECT_EQ(gallery->region().size(), step->region().size());
    EXPECT_EQ(selected->region().size(), step->region().size());
}

TEST_F(ThemeAtlasTest, HeaderTileIsOpaqueAndSeamless) {
    const QImage header = pixels("header");
    ASSERT_FALSE(header.isNull());
    // QImage::copy fills what lies outside the picture with blank pixels, so a header frame that
    // is too small has to stop the test here.
    ASSERT_TRUE(header.rect().contains(kHeaderTile)) << header.width() << "x" << header.height();
    const QImage tile = header.copy(kHeaderTile);
    // Laid side by side (and one under another), the tile's last column meets its first.
    for (int y = 0; y < tile.height(); ++y) {
        // The match is exact, without the tolerance of similar(). As the tile is 2 x 2, this loop
        // and the next together require all four of its pixels to be the same colour.
        EXPECT_EQ(tile.pixel(0, y), tile.pixel(tile.width() - 1, y)) << "row " << y;
    }
    for (int x = 0; x < tile.width(); ++x) {
        EXPECT_EQ(tile.pixel(x, 0), tile.pixel(x, tile.height() - 1)) << "column " << x;
    }
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            EXPECT_EQ(qAlpha(tile.pixel(x, y)), 255) << "the stage shows through the header";
        }
    }
}

}  // namespace
