// The settings controller: its header button opens the settings panel, and every "change tips"
// from the tips callout reaches the settings file, whatever the settings screen wrote before.
#include "rovu/controller/SettingController.h"

#include "iface/screens/settings/SettingsFixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ToggleSwitch.h"

#include <gtest/gtest.h>

namespace {

using S = SaveOpenController;

class SettingControllerTest : public SettingsFixture {};

TEST_F(SettingControllerTest, ItsHeaderButtonOpensTheSettingsPanel) {
    SettingController controller;
    const auto right = frame->rightWidgets();
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right.front(), controller.settingsButton());
    EXPECT_EQ(frame->settingsNavigator().activeScreen(), nullptr);
    tap(*controller.settingsButton());
    EXPECT_EQ(frame->settingsNavigator().activeScreenId(), IfaceMain::MAIN_SETTINGS);
}

struct TipsCase {
    const char* name;
    bool atStart;
    // The settings screen's tips switch is flipped before the callout speaks.
    bool flippedOnScreen;
    const char* value;
    bool expected;
};

class ChangeTips : public SettingControllerTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(ChangeTips, SetsTheFlagAndWritesItIntoTheSettingsFile) {
    const TipsCase& c = GetParam();
    TipController::enableTips = c.atStart;
    SettingController controller;
    if (c.flippedOnScreen) {
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SETTINGS, nullptr);
        auto* screen = shown<MainSettingSreen>();
        ASSERT_NE(screen, nullptr);
        tap(*screen->tipsSwitchControl());
        ASSERT_EQ(stored().tips, !c.atStart);
    }
    sent.clear();
    S::savesingal.dispatch(S::CHANGE_TIPS, c.value, QImage());
    EXPECT_EQ(TipController::enableTips, c.expected);
    EXPECT_EQ(stored().tips, c.expected);
    EXPECT_EQ(sent, QStringList({"save: " + S::CHANGE_TIPS + " " + c.value, "save: " + S::SAVE_LANG + " en",
                                 "save: " + S::SAVE_SETTINGS + " "}));
}

INSTANTIATE_TEST_SUITE_P(
    Callout, ChangeTips,
    ::testing::Values(TipsCase{"OffFromTheCallout", true, false, "false", false},
                      // The screen turned them on and wrote the file; the callout turns them off.
                      TipsCase{"OffAfterTheScreenTurnedThemOn", false, true, "false", false},
                      TipsCase{"AnythingButTrueIsOff", true, false, "yes", false},
                      TipsCase{"On", false, false, "true", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
