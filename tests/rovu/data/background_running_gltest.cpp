// The background by touch on the running program against the demo server: a room picture chosen
// in the settings replaces the picture behind the model, in interior and blueprint mode, and a new
// start shows the built-in photo again in the mode the settings kept; a picture from the device
// opens the positioning panel, whose size slider scales the real background, and its done button
// gives the header back.
#include "RovuStarter.h"
#include "iface/IfaceMain.h"
#include "iface/elements/BackFonPositioner.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SelectFonScreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "rovu/data/RovuBack.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/native/ImageUploader.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/Toolkit.h"
#include "support/Finger.h"
#include "support/FrameCatcher.h"
#include "support/LooseReference.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QTemporaryDir>

namespace {

// The program on a tablet, driven by the finger.
class Background {
  public:
    explicit Background(const std::map<std::string, std::string>& settings)
        : program_(runtime::DeviceOptions(), settings) {}

    bool start() {
        if (!program_.start() || !catcher_.frame) {
            return false;
        }
        finger_ = std::make_unique<Finger>(stage(), *Rovu::toolkit);
        return true;
    }
    bool restart() {
        finger_.reset();
        catcher_.frame = nullptr;
        program_.restart();
        return start();
    }

    runtime::Stage& stage() { return program_.app->stage(); }
    IfaceMain& frame() { return *catcher_.frame; }
    Finger& finger() { return *finger_; }
    RovuBack& back() { return *program_.app->starter()->back(); }
    const StartedProgram& program() const { return program_; }

    // The settings panel by the header's settings button (between the camera and the total).
    MainSettingSreen* openSettings() {
        finger().tap(*frame().rightWidgets().at(2));
        return settingsScreen<MainSettingSreen>();
    }
    template <class T>
    T* settingsScreen() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().settingsNavigator().activeScreen());
    }
    void tapRow(MainSettingSreen& main, const QString& id) {
        Rovu::toolkit->validate();
        runtime::DisplayObject* row = settingsRowInView(main, id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        finger().tap(*row);
    }
    // The room picture of that row of the list, chosen, and the panel closed once it has come.
    void chooseRoom(int row) {
        MainSettingSreen* main = openSettings();
        ASSERT_NE(main, nullptr);
        tapRow(*main, MainSettingSreen::LOAD_INTERIOR);
        auto* rooms = settingsScreen<SelectFonScreen>();
        ASSERT_NE(rooms, nullptr);
        const runtime::TexturePtr before = back().shownTexture();
        finger().tap(rooms->pictureList()->rendererFor(row)->control());
        ASSERT_TRUE(runUntil([&] { return back().shownTexture() != before; })) << "the picture came";
        finger().tap(*rooms->closeButtonControl());
    }

    // The drawing area's strip at the right edge, below the header: the background shows there
    // beside the model.
    QImage backgroundStrip() {
        Rovu::toolkit->validate();
        const QImage frame = nextFrame(stage());
        const double pixels = frame.width() / Data::STAGE_WID;
        return frame.copy(QRectF((Data::STAGE_WID - 60) * pixels, (Data::HEADER_HEIGHT + 10) * pixels,
                                 50 * pixels, 120 * pixels)
                              .toRect());
    }

  private:
    FrameCatcher catcher_;
    StartedProgram program_;
    std::unique_ptr<Finger> finger_;
};

}  // namespace

TEST(BackgroundRunning, ARoomPictureFromTheListReplacesTheBackgroundInBothModes) {
    Background program(std::map<std::string, std::string>{{"tips", "false"}});
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(Data::TILE) << "interior mode";
    const runtime::TexturePtr builtIn = Rovu::assets->getTexture("backfon");
    ASSERT_EQ(program.back().shownTexture(), builtIn);
    const QImage before = program.backgroundStrip();
    saveScreenshot(program.stage(), {1024, 600, 160}, "background", "0_built_in");

    program.chooseRoom(1);
    // The downloaded 1024 x 768 picture, fitted into 2000 x 2000.
    const runtime::TexturePtr room = program.back().shownTexture();
    EXPECT_EQ(room->width(), 2000);
    EXPECT_EQ(room->height(), 1500);
    EXPECT_GT(coarseDifference(before, program.backgroundStrip()), 8)
        << "the drawing area shows another room";
    saveScreenshot(program.stage(), {1024, 600, 160}, "background", "1_room_2");

    // In blueprint mode a chosen room shows at once, and stays the room when interior mode is back.
    MainSettingSreen* main = program.openSettings();
    ASSERT_NE(main, nullptr);
    program.tapRow(*main, MainSettingSreen::BLUE_PRINT_SHOW);
    ASSERT_TRUE(Data::TILE);
    program.finger().tap(*main->closeButtonControl());
    ASSERT_TRUE(runUntil([&] { return program.back().shown() == RovuBack::Shown::Tile; }));
    program.chooseRoom(2);
    const runtime::TexturePtr third = program.back().shownTexture();
    EXPECT_NE(third, room);
    EXPECT_EQ(program.back().shown(), RovuBack::Shown::Photo);
    main = program.openSettings();
    ASSERT_NE(main, nullptr);
    program.tapRow(*main, MainSettingSreen::BLUE_PRINT_SHOW);
    program.finger().tap(*main->closeButtonControl());
    nextFrame(program.stage());
    EXPECT_EQ(program.back().shownTexture(), third);
    program.tapRow(*program.openSettings(), MainSettingSreen::BLUE_PRINT_SHOW);
    ASSERT_TRUE(Data::TILE);

    // A new start: the settings keep the mode, pictures are not kept.
    ASSERT_TRUE(program.restart());
    EXPECT_TRUE(Data::TILE);
    EXPECT_EQ(program.back().shown(), RovuBack::Shown::Tile);
    main = program.openSettings();
    ASSERT_NE(main, nullptr);
    program.tapRow(*main, MainSettingSreen::BLUE_PRINT_SHOW);
    nextFrame(program.stage());
    EXPECT_EQ(program.back().shownTexture(), Rovu::assets->getTexture("backfon"));
}

TEST(BackgroundRunning, ADevicePictureOpensThePositionerWhoseSizeSliderScalesTheBackground) {
    QTemporaryDir folder;
    const QString path = folder.filePath("room.png");
    QImage picked(800, 600, QImage::Format_RGB32);
    picked.fill(QColor(0x2E, 0x8B, 0x57));
    ASSERT_TRUE(picked.save(path));
    runtime::FilePicker::setChooser(
        [&](const QString&, const QStringList&, runtime::FilePicker::Answer answer) { answer(path); });

    Background program(std::map<std::string, std::string>{{"tips", "false"}});
    ASSERT_TRUE(program.start());
    MainSettingSreen* main = program.openSettings();
    ASSERT_NE(main, nullptr);
    program.tapRow(*main, MainSettingSreen::INTERIOR_FROM_SD);
    // The prompt first; its OK opens the device's picker.
    runtime::ui::Alert* prompt = nullptr;
    for (QGraphicsItem* item : program.stage().frontScene().items()) {
        if (auto* alert = dynamic_cast<runtime::ui::Alert*>(item); alert && alert->isOpen()) {
            prompt = alert;
        }
    }
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->title(), Data::getString(ImageUploader::PROMPT_TITLE_KEY));
    program.finger().tap(*prompt->buttons().at(0));
    runtime::FilePicker::setChooser({});

    // The picture is the background, and the frame shows the panel in place of the steps and header.
    EXPECT_EQ(program.back().shownTexture()->width(), 2000);
    auto* positioner = dynamic_cast<BackFonPositioner*>(program.frame().positioner());
    ASSERT_NE(positioner, nullptr);
    ASSERT_NE(positioner->panel(), nullptr);
    EXPECT_TRUE(positioner->panel()->isOnStage());
    EXPECT_FALSE(program.frame().headerBar().visible());
    EXPECT_FALSE(program.frame().tabs().visible());
    saveScreenshot(program.stage(), {1024, 600, 160}, "background", "2_positioner");

    const QRectF unscaled = program.back().picture()->getBounds(nullptr);
    runtime::ui::Slider& size = *positioner->sizeSlider();
    const QPointF thumb = program.finger().centreOf(*size.thumb());
    program.finger().drag(thumb, thumb + QPointF(size.width() / 4, 0));
    ASSERT_GT(size.value(), 1);
    const QRectF scaled = program.back().picture()->getBounds(nullptr);
    EXPECT_NEAR(scaled.width(), unscaled.width() * size.value(), 1);
    EXPECT_NEAR(scaled.height(), unscaled.height() * size.value(), 1);
    EXPECT_NEAR(scaled.center().x(), unscaled.center().x(), 1) << "scaled about its centre";
    saveScreenshot(program.stage(), {1024, 600, 160}, "background", "3_scaled");

    program.finger().tap(*positioner->doneButton());
    EXPECT_FALSE(positioner->panel()->isOnStage());
    EXPECT_TRUE(program.frame().headerBar().visible()) << "done gives the header back";
    EXPECT_TRUE(program.frame().tabs().visible());
    EXPECT_NE(program.frame().settingsNavigator().activeScreen(), nullptr) << "the settings wait";
    EXPECT_EQ(program.back().picture()->getBounds(nullptr), scaled) << "the picture stays placed";
}
