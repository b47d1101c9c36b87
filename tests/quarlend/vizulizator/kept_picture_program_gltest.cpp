// The running program keeps its background and 3D view as one picture: what a customer does to the
// front tree alone draws only the front tree, and whatever changes the background or the 3D model
// draws both anew in the next frame, without anyone telling the stage.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/gl3d/SceneChanges.h"
#include "runtime/ui/Toolkit.h"
#include "support/EventLoop.h"
#include "support/Finger.h"
#include "support/FrameCatcher.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

class ProgramKeptPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.start());
        ASSERT_NE(catcher.frame, nullptr);
        stage().setFrameTimerEnabled(false);
        finger = std::make_unique<Finger>(stage(), *Rovu::toolkit);
    }

    runtime::Stage& stage() { return program.app->stage(); }

    // One tick of the frame clock, then the frame it asks for.
    void tickAndDraw() {
        stage().advanceFrame(1.0 / 60);
        ASSERT_FALSE(nextFrame(stage()).isNull());
    }

    // Ticks and frames until a frame comes from the kept picture: whatever was still moving has
    // stopped.
    bool settled() {
        for (int i = 0; i < 300; ++i) {
            tickAndDraw();
            if (stage().lastFrameFromKeptPicture()) {
                return true;
            }
        }
        return false;
    }

    // Whether the frame after the change drew the background and the 3D view anew.
    bool drawsAnew(const std::function<void()>& change) {
        EXPECT_TRUE(settled());
        change();
        tickAndDraw();
        return !stage().lastFrameFromKeptPicture();
    }

    QPointF carcassMiddle() const {
        return QPointF(Data::ROVU_X + Data::REAL_WIDHT * Data::KOEF / 2,
                       Data::ROVU_Y + Data::REAL_HEIGHT * Data::KOEF / 2);
    }

    FrameCatcher catcher;
    StartedProgram program{runtime::DeviceOptions(), {{"tips", "false"}}};
    std::unique_ptr<Finger> finger;
};

}  // namespace

TEST_F(ProgramKeptPicture, TheFrontAloneIsDrawnOverTheKeptPictureAndEveryOtherChangeDrawsAnew) {
    // The total's breakdown opens over the drawing: the front tree alone.
    auto* total = catcher.frame->rightWidgets().back();
    EXPECT_FALSE(drawsAnew([&] { finger->tap(*total); })) << "the breakdown";
    ASSERT_EQ(Rovu::toolkit->popUps().count(), 1);
    EXPECT_FALSE(drawsAnew([&] { finger->tapAt(QPointF(Data::STAGE_WID - 20, Data::STAGE_HEI - 20)); }))
        << "the breakdown closed";
    ASSERT_EQ(Rovu::toolkit->popUps().count(), 0);

    // A shelf placed with its tool, then moved by its handle: the scheme and the 3D model.
    EXPECT_TRUE(drawsAnew([&] {
        Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL, 0, 0);
        finger->drag(carcassMiddle() + QPointF(0, 40), carcassMiddle());
    })) << "a member placed";
    EXPECT_TRUE(drawsAnew([&] { finger->drag(carcassMiddle(), carcassMiddle() + QPointF(0, 30)); }))
        << "a member moved";

    // A chipboard picture arriving for the carcass material.
    QImage wood(64, 64, QImage::Format_RGB32);
    wood.fill(QColor(120, 80, 40));
    EXPECT_TRUE(drawsAnew([&] {
        NetworkSignals::networkSignal.dispatch(NetworkSignals::DSP_LOADED, {}, wood, QString(), QString());
    })) << "a material";

    // The background picture: blueprint mode's tile, then the interior photograph again.
    EXPECT_TRUE(drawsAnew([&] {
        Signals::backFonSignal.dispatch(Signals::SET_SCHEME_ON, QString(), 0, 0, nullptr);
    })) << "the blueprint tile";
    EXPECT_TRUE(drawsAnew([&] {
        Signals::backFonSignal.dispatch(Signals::SET_SCHEME_OFF, QString(), 0, 0, nullptr);
    })) << "the interior photograph";

    // 3D mode, and the model turned by a finger where no front object takes it.
    EXPECT_TRUE(drawsAnew([&] {
        StateController::stateChanger.dispatch(StateController::CHANGE_MODE, QString(), true);
    })) << "3D mode";
    // The room, the model and the controls over the kept picture are the frame drawn whole.
    ASSERT_TRUE(settled());
    const QImage kept = nextFrame(stage());
    ASSERT_TRUE(stage().lastFrameFromKeptPicture());
    runtime::gl3d::SceneChanges::mark();
    const QImage whole = nextFrame(stage());
    ASSERT_FALSE(stage().lastFrameFromKeptPicture());
    EXPECT_TRUE(kept == whole);

    auto* view = dynamic_cast<VisualizerSpace*>(stage().renderer3D().get());
    ASSERT_NE(view, nullptr);
    const QPointF inView(Data::STAGE_WID - 30, Data::STAGE_HEI / 2);
    EXPECT_TRUE(drawsAnew([&] {
        finger->press(inView);
        finger->moveTo(inView + QPointF(60, 0), 1);
    })) << "the camera";
    EXPECT_NE(view->orbit()->panAngle(), 0);
    EXPECT_TRUE(settled()) << "a finger held still";
    finger->hold();
    finger->lift();

    // The doors fade out after a design is opened: shown at once, still for a while, then fading.
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 0, 0);
    EXPECT_TRUE(drawsAnew([&] {
        StateController::stateChanger.dispatch(StateController::FADE_DOORS, QString(), true);
    })) << "the doors shown for their fade";
    int anew = 0;
    for (double t = 0; t < 1.6; t += 1.0 / 60) {
        tickAndDraw();
        anew += !stage().lastFrameFromKeptPicture();
    }
    EXPECT_GT(anew, 5) << "frames of the fade";
    EXPECT_LT(anew, 40) << "the doors stand still before they fade";
    EXPECT_TRUE(settled()) << "after the fade";
}
