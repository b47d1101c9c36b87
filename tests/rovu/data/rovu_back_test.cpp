#include "rovu/data/RovuBack.h"

#include "Signals.h"
#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/display/Juggler.h"

#include <gtest/gtest.h>

namespace {

using Shown = RovuBack::Shown;

void fon(const QString& command, runtime::TexturePtr texture = nullptr, double a = 0, double b = 0) {
    Signals::backFonSignal.dispatch(command, QString(), a, b, std::move(texture));
}

class RovuBackTest : public ::testing::Test {
  protected:
    RovuBackTest() {
        Data::STAGE_WID = 1024;
        Data::STAGE_HEI = 600;
        Data::TABS_WIDTH = 320;
        Data::CENTER_X = 672;
        Data::CENTER_Y = 322;
        Data::TILE = false;
        back.createNew();
        fon(Signals::SET_START_FON);
    }
    void frame() { juggler.advanceTime(1.0 / 60); }

    runtime::Juggler juggler;
    RovuBack back{juggler};
};

}  // namespace

TEST_F(RovuBackTest, ModeSwitchesTakeEffectOnTheNextFrames) {
    struct Step {
        std::vector<QString> commands;
        Shown afterOneFrame, afterTwoFrames;
    };
    const std::vector<Step> steps = {
        {{Signals::SET_SCHEME_ON}, Shown::Tile, Shown::Tile},
        {{Signals::SHOW_FADE_ON}, Shown::Fade, Shown::Fade},
        {{Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Tile},  // leaving 3D mode takes two frames
        {{Signals::SET_SCHEME_ON, Signals::SET_SCHEME_OFF}, Shown::Photo, Shown::Photo},
        {{Signals::SET_SCHEME_ON, Signals::SHOW_FADE_ON}, Shown::Fade, Shown::Fade},
        {{Signals::SHOW_FADE_OFF}, Shown::Fade, Shown::Tile},
        {{Signals::SET_SCHEME_OFF}, Shown::Photo, Shown::Photo},
    };
    EXPECT_EQ(back.shown(), Shown::Photo);
    int index = 0;
    for (const auto& step : steps) {
        for (const QString& command : step.commands)
            fon(command);
        EXPECT_NE(back.shown(), Shown::None);
        frame();
        EXPECT_EQ(back.shown(), step.afterOneFrame) << "step " << index;
        frame();
        EXPECT_EQ(back.shown(), step.afterTwoFrames) << "step " << index;
        ++index;
    }
    EXPECT_FALSE(Data::TILE);
}

TEST_F(RovuBackTest, AReceivedPictureReplacesThePhotoAtOnceAndStaysItAfter3DMode) {
    QImage picked(40, 20, QImage::Format_ARGB32);
    picked.fill(Qt::red);
    auto texture = runtime::Texture::fromImage(picked);
    fon(Signals::SET_FON_BACK_UPLOADED, texture, 40, 20);
    auto* photo = static_cast<runtime::Image*>(back.picture());
    EXPECT_EQ(photo->texture(), texture);
    EXPECT_DOUBLE_EQ(photo->width(), 1024 - 320) << "stretched over the area";

    fon(Signals::SHOW_FADE_ON);
    frame();
    fon(Signals::SHOW_FADE_OFF);
    frame();
    frame();
    EXPECT_EQ(back.shown(), Shown::Photo);
    EXPECT_EQ(static_cast<runtime::Image*>(back.picture())->texture(), texture);
}

TEST_F(RovuBackTest, ThePictureIsCentredOnTheDrawingAreaLessItsOffset) {
    runtime::DisplayObject* picture = back.picture();
    EXPECT_DOUBLE_EQ(picture->x() + picture->width() / 2, 672);
    EXPECT_DOUBLE_EQ(picture->y() + picture->height() / 2, 322);
    fon(Signals::CHANGE_POS, nullptr, 30, -10);
    EXPECT_DOUBLE_EQ(picture->x() + picture->width() / 2, 672 - 30);
    EXPECT_DOUBLE_EQ(picture->y() + picture->height() / 2, 322 + 10);
    auto* photo = static_cast<runtime::Image*>(picture);
    fon(Signals::CHANGE_SCALE, nullptr, 2);
    EXPECT_DOUBLE_EQ(picture->width(), 2 * photo->texture()->width())
        << "before any received picture: base scale 1";
    EXPECT_DOUBLE_EQ(picture->x() + picture->width() / 2, 672 - 30);

    QImage picked(40, 20, QImage::Format_ARGB32);
    picked.fill(Qt::red);
    fon(Signals::SET_FON_BACK_UPLOADED, runtime::Texture::fromImage(picked), 40, 20);
    fon(Signals::CHANGE_SCALE, nullptr, 0.5);
    EXPECT_DOUBLE_EQ(picture->width(), (1024 - 320) / 2.0) << "from the received picture's stretched scale";
    EXPECT_DOUBLE_EQ(picture->height(), 600 / 2.0);
}
