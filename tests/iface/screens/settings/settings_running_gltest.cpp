// The settings panel on the running program: opened by the header's settings button, every screen
// shown by touch and captured at two device settings, and the tips turned off from a tip staying
// off when the program starts again.
#include "StartupSettings.h"
#include "iface/IfaceMain.h"
#include "iface/OptionsData.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/screens/settings/SelectFonScreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"
#include "support/FrameCatcher.h"
#include "support/RecordingAnalytics.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsScene>
#include <QLineEdit>

#include <algorithm>

namespace {

using runtime::ui::Button;

template <class T>
T* shown(IfaceMain& frame) {
    Rovu::toolkit->validate();
    return dynamic_cast<T*>(frame.settingsNavigator().activeScreen());
}

// Scrolls the main list so the row is in view, then taps it.
void tapRow(runtime::Stage& stage, MainSettingSreen& screen, const QString& id) {
    Rovu::toolkit->validate();
    runtime::DisplayObject* row = settingsRowInView(screen, id);
    ASSERT_NE(row, nullptr) << id.toStdString();
    tap(stage, *row);
}

void walkTheSettings(const Device& device) {
    FrameCatcher catcher;
    StartedProgram program(device.options(), {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    IfaceMain& frame = *catcher.frame;
    runtime::Stage& stage = program.app->stage();

    // The settings button stands between the camera button and the total.
    const auto right = frame.rightWidgets();
    ASSERT_EQ(right.size(), 4u);
    tap(stage, *right[2]);
    auto* main = shown<MainSettingSreen>(frame);
    ASSERT_NE(main, nullptr) << "the settings button opens the main settings screen";
    EXPECT_FALSE(main->tipsSwitchControl()->isSelected()) << "as stored";
    saveScreenshot(stage, device, QStringLiteral("settings"), "0_main");
    main->settingList()->setScrollPosition(0, main->settingList()->maxVerticalScrollPosition());
    saveScreenshot(stage, device, QStringLiteral("settings"), "0_main_end");

    tapRow(stage, *main, QStringLiteral("currency"));
    EXPECT_TRUE(main->currencyPicker()->isOpen());
    saveScreenshot(stage, device, QStringLiteral("settings"), "0_main_currency");
    main->currencyPicker()->closeList();
    tapRow(stage, *main, QStringLiteral("lang"));
    EXPECT_TRUE(main->languagePickerControl()->isOpen());
    saveScreenshot(stage, device, QStringLiteral("settings"), "0_main_language");
    main->languagePickerControl()->closeList();

    // A named design, saved on its screen, then listed on the open screen.
    main->settingList()->setScrollPosition(0, 0);
    tapRow(stage, *main, MainSettingSreen::SHOW_SAVE);
    auto* saveScreen = shown<SaveScreen>(frame);
    ASSERT_NE(saveScreen, nullptr);
    // As the device's keyboard gives it.
    saveScreen->nameField()->editor().insert(QStringLiteral("Шкаф 2"));
    tap(stage, *saveScreen->saveButton());
    EXPECT_TRUE(QFileInfo::exists(program.documents.filePath(QStringLiteral("Zarvik/Шкаф 2.zvk"))));
    saveScreenshot(stage, device, QStringLiteral("settings"), "1_save");
    tap(stage, *saveScreen->backButtonControl());

    // The design into the third favourite slot: its row shows the new thumbnail once written.
    main = shown<MainSettingSreen>(frame);
    ASSERT_NE(main, nullptr);
    tapRow(stage, *main, MainSettingSreen::SAVE_FAVORITE);
    auto* saveFavorite = shown<SaveFavorite>(frame);
    ASSERT_NE(saveFavorite, nullptr);
    // The third row, scrolled into view first as a finger would.
    saveFavorite->slotList()->scrollToIndex(2);
    tap(stage, saveFavorite->slotList()->rendererFor(2)->control());
    const QString slot3 = program.storage.filePath(QStringLiteral("save/rovu3.zvk"));
    EXPECT_TRUE(runUntil([&] {
        return QFileInfo::exists(slot3) &&
               OptionsData::thumbnailOf(frame.slotModel().openListData()->at(2)) != nullptr;
    }));
    // The saving alert closes itself once written.
    runUntil([] { return false; }, 300);
    saveFavorite->slotList()->scrollToIndex(2);
    saveScreenshot(stage, device, QStringLiteral("settings"), "3_save_favourite");
    tap(stage, *saveFavorite->backButtonControl());

    const struct {
        QString id;
        const char* shot;
    } screens[] = {{MainSettingSreen::SHOW_OPEN, "2_open"},
                   {MainSettingSreen::OPEN_FAVORITE, "4_open_favourite"},
                   {MainSettingSreen::LOAD_INTERIOR, "5_rooms"}};
    for (const auto& screen : screens) {
        main = shown<MainSettingSreen>(frame);
        ASSERT_NE(main, nullptr);
        tapRow(stage, *main, screen.id);
        auto* sub = shown<BaseSettingsScreen>(frame);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(frame.settingsNavigator().activeScreenId(), screen.id);
        if (dynamic_cast<SelectFonScreen*>(sub)) {
            // The thumbnails come from the server and fade in.
            runUntil([] { return false; }, 1500);
        }
        saveScreenshot(stage, device, QStringLiteral("settings"), screen.shot);
        tap(stage, *sub->backButtonControl());
    }

    main = shown<MainSettingSreen>(frame);
    ASSERT_NE(main, nullptr);
    tap(stage, *main->closeButtonControl());
    EXPECT_EQ(frame.settingsNavigator().activeScreen(), nullptr);
}

}  // namespace

TEST(SettingsRunning, EverySettingsScreenOpensByTouch) {
    walkTheSettings({1024, 600, 160});
    walkTheSettings({1280, 800, 240});
}

TEST(SettingsRunning, NoTipsChosenOnATipSurvivesARestart) {
    StartupSettings stored;
    {
        StartedProgram program;
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(TipController::enableTips);
        // The size step's tip is open at the start; its button turns the tips off.
        const Button* noTips =
            buttonLabelled(program.app->stage(), Data::getString(QStringLiteral("notips")));
        ASSERT_NE(noTips, nullptr);
        tap(program.app->stage(), *noTips);
        RecordingAnalytics reader;
        stored = StartupSettings::read(
            QDir(program.storage.path())
                .filePath(SaveOpenController::SETTINGS_FOLDER + "/" + SaveOpenController::SETTINGS_FILE),
            reader);
    }
    EXPECT_FALSE(stored.tips);

    // The next start reads what the first one wrote.
    TipController::enableTips = true;
    FrameCatcher catcher;
    StartedProgram again(runtime::DeviceOptions(),
                         {{"tips", stored.tips ? "true" : "false"},
                          {"language", stored.language.value_or(QString()).toStdString()},
                          {"tile", stored.tile ? "true" : "false"},
                          {"local", stored.local ? "true" : "false"}});
    ASSERT_TRUE(again.start());
    EXPECT_FALSE(TipController::enableTips);
    EXPECT_EQ(buttonLabelled(again.app->stage(), Data::getString(QStringLiteral("notips"))), nullptr)
        << "no tip at the start";
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SETTINGS, nullptr);
    auto* main = shown<MainSettingSreen>(*catcher.frame);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->tipsSwitchControl()->isSelected());
    TipController::enableTips = true;
}
