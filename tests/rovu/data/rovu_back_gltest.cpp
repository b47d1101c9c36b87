// The background of the running program: the room photograph at start, the blueprint tile, and a
// picture picked through the prompt and the device's picker, then placed with the positioning
// panel. Each is written to
// ROVU_BUILD/screenshots/background_*.png to be looked at.
#include "DurUvev.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "iface/elements/BackFonPositioner.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/RovuBack.h"
#include "rovu/main/Data.h"
#include "rovu/native/ImageUploader.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

namespace {

void save(const QImage& frame, const QString& name) {
    const QString dir = QDir(qEnvironmentVariable("ROVU_BUILD", QDir::tempPath())).filePath("screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(frame.save(dir + "/" + name));
}

// A picture a user might pick: a teal wall fading to orange, with a dark frame in the middle.
QImage roomPicture() {
    QImage picture(1200, 800, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient wall(0, 0, 1200, 0);
    wall.setColorAt(0, QColor(20, 150, 140));
    wall.setColorAt(1, QColor(235, 140, 40));
    painter.fillRect(picture.rect(), wall);
    painter.setPen(QPen(QColor(40, 30, 20), 24));
    painter.drawRect(420, 180, 360, 260);
    painter.end();
    return picture;
}

runtime::ui::Alert* openAlert(runtime::DisplayObject& object) {
    if (auto* alert = dynamic_cast<runtime::ui::Alert*>(&object))
        return alert->isOpen() ? alert : nullptr;
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(&object)) {
        for (int i = 0; i < sprite->numChildren(); ++i) {
            if (runtime::ui::Alert* alert = openAlert(*sprite->getChildAt(i)))
                return alert;
        }
    }
    return nullptr;
}

}  // namespace

TEST(BackgroundScreenshots, RoomPhotographBlueprintTileAndAPickedPicture) {
    // The running program loads its catalogue from the demo server, as scripts/run starts it.
    StartedProgram program;
    const QString pickedFile = QDir(program.storage.path()).filePath("my room.png");
    ASSERT_TRUE(roomPicture().save(pickedFile));
    runtime::FilePicker::setChooser(
        [&](const QString&, const QStringList&, runtime::FilePicker::Answer answer) { answer(pickedFile); });

    ASSERT_TRUE(program.start());
    runtime::Stage& stage = program.app->stage();
    auto* back = dynamic_cast<RovuBack*>(stage.backgroundRoot().getChildAt(0));
    ASSERT_NE(back, nullptr);
    // Beside the carcass, inside the drawing area.
    const QPoint beside(Data::CENTER_X - (Data::STAGE_WID - Data::TABS_WIDTH) / 2 + 12, Data::CENTER_Y);

    QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(back->shown(), RovuBack::Shown::Photo);
    const QRgb room = frame.pixel(beside);
    EXPECT_GT(qGray(room), 60) << "the room photograph, not a black stage";
    save(frame, "background_room.png");

    // Blueprint mode, as the settings switch turns it on.
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), true);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), true);
    Signals::backFonSignal.dispatch(Signals::SET_SCHEME_ON, QString(), 0, 0, nullptr);
    ASSERT_TRUE(runUntil([&] {
        nextFrame(stage);
        return back->shown() == RovuBack::Shown::Tile;
    }));
    frame = nextFrame(stage);
    EXPECT_NE(frame.pixel(beside), room);
    save(frame, "background_blueprint.png");

    // Back to interior mode, then a picture picked on the device: the prompt's OK opens the picker.
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), false);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), false);
    Signals::backFonSignal.dispatch(Signals::SET_SCHEME_OFF, QString(), 0, 0, nullptr);
    ImageUploader::imgSignal.dispatch(ImageUploader::UPLOAD, nullptr);
    runtime::ui::Toolkit& toolkit = *program.app->starter()->toolkit();
    toolkit.validate();
    runtime::ui::Alert* prompt = openAlert(stage.root());
    ASSERT_NE(prompt, nullptr);
    save(nextFrame(stage), "background_prompt.png");
    const QPointF ok = prompt->buttons().at(0)->getBounds(nullptr).center();
    stage.touches().touchBegan(ok);
    stage.touches().touchEnded(ok);
    toolkit.validate();
    EXPECT_EQ(openAlert(stage.root()), nullptr);

    frame = nextFrame(stage);
    EXPECT_EQ(back->shown(), RovuBack::Shown::Photo);
    ASSERT_NE(back->shownTexture(), nullptr);
    EXPECT_EQ(back->shownTexture()->image().size(), QSize(2000, 1333));
    const QRgb picked = frame.pixel(beside);
    EXPECT_GT(qGreen(picked), qRed(picked) + 60) << "the teal left edge of the picked picture";
    EXPECT_GT(qBlue(picked), qRed(picked) + 60);
    save(frame, "background_picked.png");

    // The positioning panel where the frame puts it, its size slider dragged to the left.
    BackFonPositioner positioner;
    positioner.reset();
    stage.root().addChild(positioner.container());
    positioner.container()->setY(Data::HEADER_HEIGHT);
    toolkit.validate();
    const QPointF thumb = positioner.sizeSlider()->thumb()->getBounds(nullptr).center();
    stage.touches().touchBegan(thumb);
    stage.touches().touchMoved(thumb - QPointF(40, 0));
    stage.touches().touchEnded(thumb - QPointF(40, 0));
    toolkit.validate();
    EXPECT_LT(positioner.sizeSlider()->value(), 1);
    EXPECT_LT(back->picture()->width(), Data::STAGE_WID - Data::TABS_WIDTH) << "the picture shrank";
    save(nextFrame(stage), "background_positioner.png");
    positioner.container()->removeFromParent();

    runtime::FilePicker::setChooser(nullptr);
}
