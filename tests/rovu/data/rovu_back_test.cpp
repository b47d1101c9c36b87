/*
 * Drives a RovuBack through Signals::backFonSignal and checks which mode it reports, which texture
 * it holds and where its picture lies. The fixture fills the Data globals and a small texture
 * store, builds the background and sends the start command, so a test begins with the photo shown.
 * Mode switches wait in the juggler until frame() moves time on, while received pictures, moves
 * and scaling are checked straight after their command.
 */
#include "rovu/data/RovuBack.h"

#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Juggler.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>

namespace {

using Shown = RovuBack::Shown;

// The fixture writes the same 1024, 320 and 600 into Data, so both places must change together.
constexpr double kAreaWidth = 1024 - 320;
constexpr double kAreaHeight = 600;
// The middle of the space right of the tabs: 320 + 704 / 2 = 672, so the area runs from x 320 to
// 1024.
constexpr double kCentreX = 672;
// With a height of 600 the area runs from y 22 to 622, so its last 22 rows fall below a 600 point
// high stage.
constexpr double kCentreY = 322;

// What a and b carry depends on the command: the offset for CHANGE_POS, the scale in a for
// CHANGE_SCALE, the picture's size for an uploaded picture. The texture is moved on, because a
// reference kept here would blur the test that counts on textures being released.
void fon(const QString& command, runtime::TexturePtr texture = nullptr, double a = 0, double b = 0) {
    Signals::backFonSignal.dispatch(command, QString(), a, b, std::move(texture));
}

// A new texture comes from every call, so comparing pointers is enough to tell two pictures of the
// same size apart.
runtime::TexturePtr picked(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return runtime::Texture::fromImage(image);
}

class RovuBackTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so back already exists while the globals and
    // the store are being filled. createNew and the start command therefore come last, when sizes
    // and textures are in place.
    RovuBackTest() {
        Data::STAGE_WID = 1024;
        Data::STAGE_HEI = 600;
        Data::TABS_WIDTH = 320;
        Data::CENTER_X = kCentreX;
        Data::CENTER_Y = kCentreY;
        Data::TILE = false;
        Rovu::assets = assets;
        // None of the three textures has the size of the 704 by 600 area, so a picture that merely
        // kept its texture's size would fail the bounds checks.
        assets->addTexture("backfon", picked(1024, 768));
        assets->addTexture("fade", picked(64, 64));
        assets->addTexture("pattern", picked(256, 256));
        back.createNew();
        fon(Signals::SET_START_FON);
    }
    // Rovu::assets is global and would otherwise carry this store into the next test. The
    // fixture's own pointer still keeps the store while the members are destroyed.
    ~RovuBackTest() override { Rovu::assets.reset(); }

    // One call stands for one drawn frame, the unit in which the mode tests count.
    void frame() { juggler.advanceTime(1.0 / 60); }
    // Measured in the background's own coordinates with the picture's offset and scale applied,
    // which makes it comparable with the centre constants.
    QRectF pictureRect() const { return back.picture()->getBounds(&back); }
    runtime::TexturePtr asset(const char* name) const { return assets->getTexture(name); }

    // The order matters: members are destroyed in reverse, so back goes first, while the juggler
    // it was given and the store still exist.
    std::shared_ptr<runtime::AssetManager> assets = std::make_shared<runtime::AssetManager>();
    runtime::Juggler juggler;
    RovuBack back{juggler};
};

}  // namespace

// The steps share one background, and each starts in the mode the previous one left, so they can't
// be reordered or run alone. Turning the fade off in the third step gives the tile because the
// first step switched the scheme on.
TEST_F(RovuBackTest, ModeSwitchesResolveOnTheNextFramesWithTheFadeWinning) {
    struct Step {
        QStringList commands;
        Shown afterOneFrame, afterTwoFrames;
    };
    // When both scheme commands arrive before a frame, the photo wins in either order. When the
    // fade is switched on and off before a frame, it still appears for one frame, and the photo
    // returns on the second.
    const std::vector<Step> steps = {
        {{Signals::SET_SCHEME_ON}, Shown::Tile, Shown::Tile},
        {{Signals::SHOW_FADE_ON}, Shown::Fade, Shown::Fade},
        {{Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Tile},  // leaving 3D mode takes two frames
        {{Signals::SET_SCHEME_ON, Signals::SET_SCHEME_OFF}, Shown::Photo, Shown::Photo},
        {{Signals::SET_SCHEME_OFF, Signals::SET_SCHEME_ON},
         Shown::Photo,
         Shown::Photo},  // the photo step runs later
        {{Signals::SET_SCHEME_ON, Signals::SHOW_FADE_ON}, Shown::Fade, Shown::Fade},
        {{Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Tile},
        {{Signals::SET_SCHEME_OFF, Signals::SHOW_FADE_ON}, Shown::Fade, Shown::Fade},
        {{Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Photo},
        {{Signals::SHOW_FADE_ON, Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Photo},
    };
    // Pointers are compared, so the background has to show the store's own textures and not copies
    // of them.
    const std::map<Shown, runtime::TexturePtr> textureOf = {
        {Shown::Photo, asset("backfon")}, {Shown::Tile, asset("pattern")}, {Shown::Fade, asset("fade")}};
    EXPECT_EQ(back.shown(), Shown::Photo);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Taken before the commands go out, to prove that they only schedule the change.
        const Shown before = back.shown();
        for (const QString& command : step.commands)
            fon(command);
        EXPECT_EQ(back.shown(), before) << "step " << i << ": nothing changes before the next frame";
        frame();
        EXPECT_EQ(back.shown(), step.afterOneFrame) << "step " << i;
        frame();
        EXPECT_EQ(back.shown(), step.afterTwoFrames) << "step " << i;
        EXPECT_EQ(back.shownTexture(), textureOf.at(back.shown())) << "step " << i;
        // For every mode this is the rectangle from (320, 22) with a size of 704 by 600, although
        // the textures measure 1024x768, 256x256 and 64x64.
        EXPECT_EQ(pictureRect(),
                  QRectF(kCentreX - kAreaWidth / 2, kCentreY - kAreaHeight / 2, kAreaWidth, kAreaHeight))
            << "step " << i << ": every texture covers the area";
    }
    EXPECT_EQ(Data::TILE, false) << "\"set off\" came last";
}

// No scheme command is sent here: the start command alone has to pick up Data::TILE. It puts the
// photo up first, and the tile follows one frame later.
TEST_F(RovuBackTest, AStoredBlueprintSettingShowsTheTileFromTheFirstFrame) {
    Data::TILE = true;
    fon(Signals::SET_START_FON);
    EXPECT_EQ(back.shown(), Shown::Photo);
    frame();
    EXPECT_EQ(back.shown(), Shown::Tile);
}

TEST_F(RovuBackTest, AReceivedPictureShowsAtOnceInEveryModeAndStaysThePhoto) {
    struct Case {
        const char* name;
        QStringList before;  // each followed by two frames
    };
    const std::vector<Case> cases = {
        {"interior", {}},
        {"blueprint", {Signals::SET_SCHEME_ON}},
        {"3D mode", {Signals::SHOW_FADE_ON}},
    };
    for (const Case& c : cases) {
        for (const QString& command : c.before) {
            fon(command);
            // Two frames let the mode settle, so the picture arrives in a finished mode and not in
            // the middle of a switch.
            frame();
            frame();
        }
        // A fresh texture for each case, so a picture left from the case before can't satisfy the
        // comparison. Its 2:1 shape matters as well: fitted with its proportions kept it would be
        // 704 by 352, and only stretching gives 704 by 600.
        const runtime::TexturePtr texture = picked(2000, 1000);
        fon(Signals::SET_FON_BACK_UPLOADED, texture, 2000, 1000);
        EXPECT_EQ(back.shown(), Shown::Photo) << c.name;
        EXPECT_EQ(back.shownTexture(), texture) << c.name;
        EXPECT_EQ(pictureRect().size(), QSizeF(kAreaWidth, kAreaHeight))
            << c.name << ": stretched over the area";

        // Through 3D mode and back, it is still the photo (blueprint mode goes back to the tile).
        fon(Signals::SHOW_FADE_ON);
        frame();
        fon(Signals::SHOW_FADE_OFF);
        // Leaving the fade needs both frames; after the first one the fade texture would still be
        // shown.
        frame();
        frame();
        // The blueprint case needs this, because there the fade gives way to the tile. In the
        // other two cases the photo is already back.
        fon(Signals::SET_SCHEME_OFF);
        frame();
        EXPECT_EQ(back.shownTexture(), texture) << c.name;
    }
}

TEST_F(RovuBackTest, OnlyTheLastReceivedPictureIsHeldAndAssetsAreNeverLetGo) {
    // A weak pointer watches the texture without keeping it alive.
    std::weak_ptr<runtime::Texture> first;
    {
        // The inner scope drops the test's own reference, so whatever keeps the texture alive
        // afterwards is on the background's side.
        runtime::TexturePtr held = picked(40, 20);
        first = held;
        fon(Signals::SET_FON_BACK_UPLOADED, held, 40, 20);
        fon(Signals::SET_FON_BACK_UPLOADED, held, 40, 20);  // the same picture again stays
    }
    // Receiving the same texture twice must not release it: letting go of the old one has to allow
    // for old and new being the same object.
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(back.shownTexture(), first.lock());

    // Held by the test too, so it can still be compared after the empty commands below.
    const runtime::TexturePtr second = picked(30, 30);
    fon(Signals::SET_FON_BACK_UPLOADED, second, 30, 30);
    EXPECT_TRUE(first.expired()) << "the earlier received picture is released";

    // Missing textures change nothing.
    fon(Signals::SET_FON_BACK_UPLOADED, nullptr);
    fon(Signals::SET_FON_BACK_NET, nullptr);
    EXPECT_EQ(back.shownTexture(), second);

    // The built-in photo was shared with the store all along; a rebuild takes it again.
    fon(Signals::SET_START_FON);
    EXPECT_EQ(back.shownTexture(), asset("backfon"));
}

// The offset is subtracted: CHANGE_POS with 30, -10 takes the centre from (672, 322) to (642,
// 332). Nothing here waits for a frame, so these commands have to act at once.
TEST_F(RovuBackTest, RepositioningAndFittingFollowTheOffsetAndTheScale) {
    struct Case {
        const char* name;
        std::vector<std::tuple<QString, double, double, bool>> commands;  // command, a, b, with a picture
        QPointF centre;
        double scale;
    };
    // An uploaded picture keeps the offset and drops the scale, while a SET_FON_BACK_NET picture
    // drops the offset too. One bad coordinate voids the whole move: with NAN and 5, y stays at
    // 322 as well. A scale of 0 is raised to kMinScale, so the picture can't vanish.
    const std::vector<Case> cases = {
        {"built", {}, {kCentreX, kCentreY}, 1},
        {"moved", {{Signals::CHANGE_POS, 30, -10, false}}, {kCentreX - 30, kCentreY + 10}, 1},
        {"scaled before any picture", {{Signals::CHANGE_SCALE, 2, 0, false}}, {kCentreX, kCentreY}, 2},
        {"moved and scaled",
         {{Signals::CHANGE_POS, -50, 40, false}, {Signals::CHANGE_SCALE, 0.5, 0, false}},
         {kCentreX + 50, kCentreY - 40},
         0.5},
        {"size slider at 0",
         {{Signals::CHANGE_SCALE, 0, 0, false}},
         {kCentreX, kCentreY},
         RovuBack::kMinScale},
        {"not a number",
         {{Signals::CHANGE_POS, NAN, 5, false}, {Signals::CHANGE_SCALE, INFINITY, 0, false}},
         {kCentreX, kCentreY},
         1},
        {"a received picture starts unscaled where the picture stood",
         {{Signals::CHANGE_POS, 20, 20, false},
          {Signals::CHANGE_SCALE, 1.5, 0, false},
          {Signals::SET_FON_BACK_UPLOADED, 0, 0, true}},
         {kCentreX - 20, kCentreY - 20},
         1},
        {"and scales from there",
         {{Signals::SET_FON_BACK_UPLOADED, 0, 0, true}, {Signals::CHANGE_SCALE, 0.5, 0, false}},
         {kCentreX, kCentreY},
         0.5},
        {"a room picture comes back to the centre",
         {{Signals::CHANGE_POS, 20, 20, false}, {Signals::SET_FON_BACK_NET, 0, 0, true}},
         {kCentreX, kCentreY},
         1},
    };
    for (const Case& c : cases) {
        // Clears the offset, scale and picture of the case before; without it the moves would add
        // up from row to row.
        fon(Signals::SET_START_FON);
        for (const auto& [command, a, b, withPicture] : c.commands)
            fon(command, withPicture ? picked(300, 200) : nullptr, a, b);
        const QRectF rect = pictureRect();
        EXPECT_NEAR(rect.center().x(), c.centre.x(), 1e-9) << c.name;
        EXPECT_NEAR(rect.center().y(), c.centre.y(), 1e-9) << c.name;
        // Scaling works around the centre: at 0.5 the picture is 352 by 300 and its centre stays
        // put.
        EXPECT_NEAR(rect.width(), kAreaWidth * c.scale, 1e-9) << c.name;
        EXPECT_NEAR(rect.height(), kAreaHeight * c.scale, 1e-9) << c.name;
    }
}

TEST_F(RovuBackTest, TheTileRepeatsEvery200PointsAndKeepsTheScaleAndOffset) {
    // A tile texture marked in its top-left corner.
    QImage tile(256, 256, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    // The 16 pixel mark shrinks with the tile from 256 to 200 points and ends up 12.5 points wide,
    // so the samples taken 4 points in lie well inside it.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.setPixel(x, y, qRgb(255, 0, 0));
    assets->addTexture("pattern", runtime::Texture::fromImage(tile));
    // The fixture started the background with the plain pattern, so it is started again once the
    // marked one is in the store.
    fon(Signals::SET_START_FON);
    fon(Signals::SET_SCHEME_ON);
    frame();
    ASSERT_EQ(back.shown(), Shown::Tile);

    // The source and target rectangles are equal, so a scene point and an image pixel have the
    // same coordinates. The item must be taken out before the scene goes away, because a scene
    // deletes the items it still holds and back is a member of the fixture.
    const auto render = [&] {
        QGraphicsScene scene;
        scene.addItem(&back);
        QImage shot(1024, 600, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        scene.render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        painter.end();
        scene.removeItem(&back);
        return shot;
    };
    // Loose limits instead of exact red, since scaling the tile may blend colours.
    const auto isMark = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60; };
    QImage shot = render();
    // The top-left corner of the area, (320, 22). The tile corner at (400, 200) is then sampled at
    // pixel (724, 226).
    const QPoint origin(kCentreX - kAreaWidth / 2, kCentreY - kAreaHeight / 2);
    for (const QPoint tileCorner : {QPoint(0, 0), QPoint(200, 0), QPoint(0, 200), QPoint(400, 200)})
        EXPECT_TRUE(isMark(shot.pixel(origin + tileCorner + QPoint(4, 4))))
            << tileCorner.x() << "," << tileCorner.y();
    EXPECT_FALSE(isMark(shot.pixel(origin + QPoint(100, 100))));

    // Scaled by 1.5 and moved 10 points: the tiles grow with the picture.
    fon(Signals::CHANGE_POS, nullptr, 10, 0);
    fon(Signals::CHANGE_SCALE, nullptr, 1.5);
    // The picture is now 1056 by 900 around (662, 322), so its corner is at (134, -128), above the
    // image. That is why a repeated corner is sampled and not the first one.
    const QRectF rect = pictureRect();
    EXPECT_NEAR(rect.center().x(), kCentreX - 10, 1e-9);
    shot = render();
    const QPointF scaledOrigin = rect.topLeft();
    // A tile now measures 200 x 1.5 = 300 points, so the next mark is 300 points along, at pixel
    // (440, 178). The point 200 along would be marked if the tiles had kept their size.
    EXPECT_TRUE(isMark(shot.pixel((scaledOrigin + QPointF(300 + 6, 300 + 6)).toPoint())));
    EXPECT_FALSE(isMark(shot.pixel((scaledOrigin + QPointF(200 + 6, 200 + 6)).toPoint())));
}
