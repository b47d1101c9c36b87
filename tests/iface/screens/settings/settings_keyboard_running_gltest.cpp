// The settings panel of the running program driven by the keyboard alone: Tab to the header's
// settings button and Enter opens the panel; Tab to the blueprint switch, which shows the focus
// indicator around it, and Space flips it; Enter on the upload row asks to log in, and Escape closes
// that alert, then the panel.
#include "iface/IfaceMain.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"
#include "support/FrameCatcher.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace {

runtime::ui::Control* focused() {
    return Rovu::toolkit->focus().focus();
}

// Presses the key on the stage as the keyboard would, then lets the frame's layout settle.
void key(runtime::Stage& stage, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&stage, k, modifiers);
    Rovu::toolkit->validate();
}

// Tabs until the object has the focus; false when a whole round of the order passes without it.
bool tabTo(runtime::Stage& stage, const runtime::DisplayObject* object) {
    for (int i = 0; i < 80; ++i) {
        key(stage, Qt::Key_Tab);
        if (focused() == object) {
            return true;
        }
    }
    return false;
}

// Shift+Tabs until the settings row of that id, above the focus, has it. The list hands its
// renderers round as the focus scrolls it, so the row is known by its data, not by the renderer
// that showed it first.
bool backTabToRow(runtime::Stage& stage, const QString& id) {
    for (int i = 0; i < 80; ++i) {
        key(stage, Qt::Key_Tab, Qt::ShiftModifier);
        const auto* row = dynamic_cast<const runtime::ui::ItemRenderer*>(focused());
        if (row && row->data().toMap().value(MainSettingSreen::ROW_ID) == id) {
            return true;
        }
    }
    return false;
}

bool accent(QRgb c) {
    const QColor a = runtime::ui::BaseTheme::kAccentColor;
    return std::abs(qRed(c) - a.red()) < 40 && std::abs(qGreen(c) - a.green()) < 40 &&
           std::abs(qBlue(c) - a.blue()) < 40;
}

// How many of the four sides of the box have the accent ring just outside them.
int ringedSides(const QImage& frame, const QRectF& box, double scale) {
    const QPointF middle = box.center();
    const QPointF outside[] = {{middle.x(), box.top() - 1},
                               {middle.x(), box.bottom() + 1},
                               {box.left() - 1, middle.y()},
                               {box.right() + 1, middle.y()}};
    int ringed = 0;
    for (QPointF p : outside) {
        ringed += accent(frame.pixel(int(std::floor(p.x() * scale)), int(std::floor(p.y() * scale))));
    }
    return ringed;
}

TEST(SettingsKeyboardRunning, TheSettingsAreUsedByTheKeyboardAlone) {
    FrameCatcher catcher;
    StartedProgram program(Device{1024, 600, 160}.options(), {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    IfaceMain& frame = *catcher.frame;
    runtime::Stage& stage = program.app->stage();
    const double scale = stage.contentScaleFactor();

    // The header's settings button, by Tab, opens the panel with Enter.
    const auto right = frame.rightWidgets();
    ASSERT_EQ(right.size(), 4u);
    ASSERT_TRUE(tabTo(stage, right[2])) << "the settings button takes the focus";
    key(stage, Qt::Key_Return);
    auto* main = dynamic_cast<MainSettingSreen*>(frame.settingsNavigator().activeScreen());
    ASSERT_NE(main, nullptr) << "Enter opens the settings";

    // The blueprint switch: ringed by the focus indicator, flipped by Space.
    runtime::ui::ToggleSwitch& blueprint = *main->blueprintSwitch();
    ASSERT_TRUE(tabTo(stage, &blueprint));
    EXPECT_TRUE(Rovu::toolkit->focus().isIndicatorShown());
    QImage shot = nextFrame(stage);
    EXPECT_EQ(ringedSides(shot, blueprint.getBounds(nullptr), scale), 4) << "the ring around the switch";
    saveScreenshot(stage, Device{1024, 600, 160}, QStringLiteral("keyboard"), "0_blueprint_focused");
    const bool before = blueprint.isSelected();
    key(stage, Qt::Key_Space);
    EXPECT_NE(blueprint.isSelected(), before);
    EXPECT_EQ(Data::TILE, blueprint.isSelected()) << "the blueprint mode follows the switch";

    // A touch hides the ring again.
    tap(stage, QPointF(Data::STAGE_WID - 20, Data::STAGE_HEI - 20));
    EXPECT_FALSE(Rovu::toolkit->focus().isIndicatorShown());
    shot = nextFrame(stage);
    EXPECT_EQ(ringedSides(shot, blueprint.getBounds(nullptr), scale), 0);

    // The upload row asks a user who is not logged in to log in; Escape closes that alert.
    ASSERT_NE(settingsRowInView(*main, MainSettingSreen::SAVE_TO_GALLERY), nullptr);
    ASSERT_TRUE(backTabToRow(stage, MainSettingSreen::SAVE_TO_GALLERY));
    key(stage, Qt::Key_Return);
    runtime::ObjectRef<runtime::ui::Alert> alert =
        dynamic_cast<runtime::ui::Alert*>(Rovu::toolkit->popUps().topModalPopUp());
    ASSERT_TRUE(alert) << "the log-in alert";
    saveScreenshot(stage, Device{1024, 600, 160}, QStringLiteral("keyboard"), "1_alert");
    key(stage, Qt::Key_Escape);
    EXPECT_FALSE(alert && alert->isOpen());
    EXPECT_EQ(Rovu::toolkit->popUps().topModalPopUp(), nullptr);

    // Escape once more closes the panel itself.
    key(stage, Qt::Key_Escape);
    EXPECT_EQ(frame.settingsNavigator().activeScreen(), nullptr);
}

}  // namespace
