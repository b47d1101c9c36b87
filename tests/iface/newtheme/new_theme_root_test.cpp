// The application theme's lower half: every shared icon and skin comes out of the theme atlas by
// its frame name, the cut textures are the right pieces, and a frame that is missing at run time
// leaves a visible placeholder instead of a null texture.
#include "iface/newtheme/NewTheme.h"
#include "iface/newtheme/NewThemeRoot.h"

#include "EmbedAssets.h"
#include "rovu/outline/OutlineElement.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using runtime::TexturePtr;
using T = NewThemeRoot;

namespace {

struct Field {
    // Points at the theme's static member itself and not at a copy of its value. The table can
    // therefore be built before a theme exists, and resetFields() can clear the members through
    // it.
    TexturePtr* field;
    // The name as it stands in the atlas, which may differ from the member's spelling: square is
    // "sqare0000" and rigthEmb is "rightEmb0000".
    const char* frame;
};

// Each field with the frame it must show.
const Field kFields[] = {
    {&T::navBack, "back0000"},
    {&T::navForward, "forward0000"},
    {&T::closeBtnTexture, "close0000"},
    {&T::trash, "trash0000"},
    {&T::razmerIco, "razmerIco0000"},
    {&T::vstroyIco, "vstroyIco0000"},
    {&T::matsIco, "matsIco0000"},
    {&T::fillIco, "fillIco0000"},
    {&T::dverIco, "dverIco0000"},
    {&T::finalIco, "finalIco0000"},
    {&T::icon_3d, "ico_3d0000"},
    {&T::galleryIco, "gallery0000"},
    {&T::left_p, "leftP0000"},
    {&T::right_p, "rightP0000"},
    {&T::square, "sqare0000"},
    {&T::round, "round0000"},
    {&T::backEmb, "backEmb0000"},
    {&T::leftEmb, "leftEmb0000"},
    {&T::rigthEmb, "rightEmb0000"},
    {&T::upEmb, "upEmb0000"},
    {&T::downEmb, "downEmb0000"},
    {&T::revert, "revert0000"},
    {&T::openFav, "openFav0000"},
    {&T::saveFav, "saveFav0000"},
    {&T::openIco, "openIco0000"},
    {&T::saveIco, "saveIco0000"},
    {&T::saveGallery, "saveGallery0000"},
    {&T::shemeIco, "shemeIco0000"},
    {&T::interiorIco, "interiorIco0000"},
    {&T::helpIco, "helpIco0000"},
    {&T::offlineIco, "offlineIco0000"},
    {&T::currencyIco, "currencyIco0000"},
    {&T::langIco, "langIco0000"},
    {&T::refreshBtnTexture, "refresh0000"},
    {&T::searchBtnTexture, "search0000"},
    {&T::settingIco, "settingIco0000"},
    {&T::camera, "camera0000"},
    {&T::errorIco, "errorIco0000"},
    {&T::down_ico, "down_ico0000"},
    {&T::buttonUpSkin, "button0000"},
    {&T::buttonDownSkin, "button_down0000"},
    {&T::buttonDisableSkin, "button_disable0000"},
    {&T::chekOff, "checkOff0000"},
    {&T::chekOn, "checkOn0000"},
    {&T::chekDisabled, "checkDisabled0000"},
    {&T::buttonYellowTrigger, "but0000"},
    {&T::buttonYellowTriggerON, "but_down0000"},
    {&T::navTexture, "next"},
    {&T::navTextureDown, "next_select"},
    {&T::itemRend, "itemrender_grey0000"},
    {&T::itemRendSelected, "itemrender_select_grey0000"},
    {&T::itemRendDisable, "itemrender_disable_grey0000"},
    {&T::groupFon, "card_back"},
    {&T::slider, "slider"},
    {&T::slider_down, "slider_down"},
    {&T::slider_disable, "slider_disable"},
    {&T::slider_track, "slider_track"},
    {&T::inputerTexture, "inputer"},
    {&T::inputerTextureSelecer, "inputer_select"},
    {&T::headerTexture, "header"},
    // Used whole: the cut region is the entire frame.
    {&T::my_tab_skin, "my-tab0000"},
    {&T::my_tab_skin_vert, "my_tab_vert0000"},
    {&T::tab_selected, "tab-selected0000"},
};

// The atlas as the build embeds it, read on its own.
std::unique_ptr<runtime::TextureAtlas> embeddedAtlas() {
    // The embedded files have to be registered before the resource paths below can be opened.
    EmbedAssets::initResources();
    QFile xml(T::kAtlasBase + ".xml");
    if (!xml.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // Built without any theme, which gives the pixel comparison a source independent of the code
    // under test.
    return std::make_unique<runtime::TextureAtlas>(
        runtime::Texture::fromImage(QImage(T::kAtlasBase + ".png")), QString::fromUtf8(xml.readAll()));
}

void resetFields() {
    // The textures are static and outlive the theme that filled them. Clearing them means that a
    // non-null field can only come from a theme built afterwards.
    for (const Field& f : kFields) {
        *f.field = nullptr;
    }
    // Cleared separately because it has no row in the table: it is a piece cut from the header
    // frame and not a frame with a name of its own.
    T::myHeader = nullptr;
}

class NewThemeRootTest : public UiFixture {
  protected:
    // Clearing on both sides keeps textures of earlier tests out of this one, and textures of this
    // one, such as the placeholders, out of later tests.
    void SetUp() override { resetFields(); }
    void TearDown() override { resetFields(); }
};

}  // namespace

TEST_F(NewThemeRootTest, EveryFieldShowsThePixelsOfItsFrame) {
    const auto atlas = embeddedAtlas();
    ASSERT_TRUE(atlas && atlas->isValid());
    // Constructing the theme is what fills the static fields. The object itself is asked only
    // whether its atlases loaded.
    T theme;
    ASSERT_TRUE(theme.hasAppAtlas());
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.frame);
        const TexturePtr& field = *f.field;
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->isPlaceholder());
        const TexturePtr frame = atlas->texture(f.frame);
        ASSERT_NE(frame, nullptr);
        // Pixels are compared because a non-null texture proves little: with the left and right
        // arrows swapped, both fields would still be set.
        EXPECT_EQ(field->image(), frame->image()) << "another frame's picture";
    }
    // The base theme underneath is whole as well.
    EXPECT_TRUE(theme.hasAtlas());
}

TEST_F(NewThemeRootTest, HeaderTileIsTheCentreOfTheHeaderFrame) {
    T theme;
    ASSERT_NE(T::myHeader, nullptr);
    EXPECT_EQ(T::myHeader->region().size(), QSize(2, 2));
    // Cutting the same region again by hand checks the position of the tile, which its size of 2
    // by 2 does not.
    EXPECT_EQ(T::myHeader->image(), T::headerTexture->image().copy(T::MY_HEADER_SKIN_TEXTURE_REGION));
}

TEST_F(NewThemeRootTest, IconsShowAtHalfTheirPixelSizeAndSkinsStretchByPixelGrids) {
    T theme;
    // The camera frame is 64 pixels: 32 points in the header.
    EXPECT_EQ(T::icon(T::camera).naturalSize(), QSizeF(32, 32));
    // A size given explicitly replaces the halved pixel size, and it need not keep the picture's
    // proportions.
    EXPECT_EQ(T::icon(T::camera, 24, 20).naturalSize(), QSizeF(24, 20));
    EXPECT_EQ(T::nineSliced(T::buttonUpSkin, T::MY_16).naturalSize(), QSizeF(4, 4));
}

TEST_F(NewThemeRootTest, InstallingMakesTheThemeTheToolkitsOwn) {
    const auto theme = T::install(&toolkit);
    EXPECT_EQ(toolkit.theme(), theme.get());
    // Without a toolkit the theme is still built and fills the fields.
    resetFields();
    // The fields were cleared just before, so a filled errorIco can only come from this second
    // theme and not from the one installed above.
    const auto alone = T::install(nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_NE(T::errorIco, nullptr);
    // Installing without a toolkit must leave the toolkit with the first theme.
    EXPECT_EQ(toolkit.theme(), theme.get());
}

TEST_F(NewThemeRootTest, DimensionNumbersTakeTheApplicationsWhiteLabelLook) {
    // Installed as NewTheme and not as its root class, because the look named LABEL_WHITE belongs
    // to the full application theme.
    const auto theme = T::install<NewTheme>(&toolkit);
    OutlineElement tick("add outliner", "remove outliner");
    runtime::ui::Label* number = tick.label();
    ASSERT_NE(number, nullptr);
    // The name is put on by OutlineElement itself. The test adds none, so the two sides are
    // checked to agree on it.
    EXPECT_TRUE(number->styleNameList().contains(NewTheme::LABEL_WHITE));
    // The format is read after the label joins the stage, since the theme dresses controls that
    // are on it.
    add(number);
    const runtime::TextFormat& look = number->textFormat();
    EXPECT_EQ(look.color, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(look.font, "Roboto");
    EXPECT_DOUBLE_EQ(look.size, theme->metrics().fontSmall);
    EXPECT_EQ(look.horizontalAlign, Qt::AlignHCenter);
    EXPECT_EQ(look.verticalAlign, Qt::AlignVCenter);
}

TEST_F(NewThemeRootTest, AMissingFrameOrAtlasLeavesAPlaceholderNotANullTexture) {
    // The embedded atlas with the camera frame left out.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EmbedAssets::initResources();
    QFile xml(T::kAtlasBase + ".xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // Leaving a frame out by deleting a line works because the atlas description keeps one frame
    // per line. The size check below confirms that exactly one line went.
    QStringList lines = QString::fromUtf8(xml.readAll()).split('\n');
    const qsizetype before = lines.size();
    // The quotes are part of the match, so a frame whose name merely contains these letters is not
    // removed.
    lines.removeIf([](const QString& line) { return line.contains("\"camera0000\""); });
    ASSERT_EQ(lines.size(), before - 1);
    QFile out(dir.filePath("partial.xml"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n').toUtf8());
    // Closed at once so that the text is on disk before the theme reads it.
    out.close();
    // The theme is given a path without extension and adds .xml and .png itself, so both copies
    // must share the name "partial".
    ASSERT_TRUE(QFile::copy(T::kAtlasBase + ".png", dir.filePath("partial.png")));

    {
        T theme(T::Options(), dir.filePath("partial"));
        ASSERT_NE(T::camera, nullptr);
        EXPECT_TRUE(T::camera->isPlaceholder());
        // The placeholder has a real size, so it takes up visible room where the icon belongs.
        EXPECT_GT(T::camera->width(), 0);
        EXPECT_FALSE(T::errorIco->isPlaceholder()) << "one missing frame spoils only its own field";
    }
    {
        // Neither file exists under this path. The constructor must still finish, and the fields
        // filled by the previous block must be replaced by placeholders.
        T theme(T::Options(), dir.filePath("nothing-here"));
        EXPECT_FALSE(theme.hasAppAtlas());
        for (const Field& f : kFields) {
            SCOPED_TRACE(f.frame);
            ASSERT_NE(*f.field, nullptr);
            EXPECT_TRUE((*f.field)->isPlaceholder());
        }
        ASSERT_NE(T::myHeader, nullptr);
        // The header tile is cut from another texture, so this also covers cutting a piece when
        // that source is missing.
        EXPECT_TRUE(T::myHeader->isPlaceholder());
    }
}
