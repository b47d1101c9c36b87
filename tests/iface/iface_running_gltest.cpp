// The running program with its interface frame: the frame over the drawing with the header widgets
// the other parts hand in, the six steps through the tabs and the screens' buttons, and a width
// typed on the size screen redrawing the carcass. Each step is captured at two device settings.
#include "DurUvev.h"
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/SaveSidePanel.h"
#include "iface/screens/SelectSizeScreen.h"
#include "rovu/controller/StateController.h"
#include "rovu/items/MessageListPicker.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// A tap beside a step's tip closes it, as the user would; with no tip open it falls on the drawing
// and changes nothing there.
void closeTip(runtime::Stage& stage) {
    const QPointF beside(Data::STAGE_WID - 20, Data::STAGE_HEI - 20);
    stage.touches().touchBegan(beside);
    stage.touches().touchEnded(beside);
    Rovu::toolkit->validate();
}

bool isPartOf(const QGraphicsItem* item, const runtime::DisplayObject* frame) {
    for (; item; item = item->parentItem()) {
        if (item == frame) {
            return true;
        }
    }
    return false;
}

void walkTheSteps(const Device& device) {
    IfaceMain* frame = nullptr;
    QStringList tabs;
    runtime::ConnectionList watch;
    watch += VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
        if (command == QStringLiteral("add_iface")) {
            frame = dynamic_cast<IfaceMain*>(object);
        }
    });
    watch += StateController::stateChanger.add([&](const QString& command, const QString& id, bool) {
        if (command == StateController::CHANGE_TAB) {
            tabs << id;
        }
    });

    StartedProgram program(device.options());
    ASSERT_TRUE(program.start());
    ASSERT_NE(frame, nullptr);
    runtime::Stage& stage = program.app->stage();
    Rovu::toolkit->validate();
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("0_start"));
    closeTip(stage);

    // The frame sits in the layer stack and hosts the header widgets of the other parts, in the
    // order of the start-up: notice list, camera, settings, total.
    EXPECT_TRUE(frame->isOnStage());
    const auto right = frame->rightWidgets();
    ASSERT_EQ(right.size(), 4u);
    EXPECT_NE(dynamic_cast<MessageListPicker*>(right[0]), nullptr);
    EXPECT_EQ(right.back()->parent(), &frame->headerBar());
    EXPECT_LT(right[1]->x(), right[2]->x());
    EXPECT_LT(right[2]->x(), right[3]->x());
    EXPECT_TRUE(tabs.isEmpty()) << "the start-up announces no step";
    EXPECT_EQ(frame->navigator().activeScreenId(), IfaceMain::SIZE_SELECT);

    // The drawing right of the tabs and below the header belongs to the layers beneath.
    const QPointF drawing(Data::CENTER_X, Data::CENTER_Y);
    EXPECT_FALSE(isPartOf(stage.touches().hitTest(drawing), frame));
    EXPECT_TRUE(
        isPartOf(stage.touches().hitTest(frame->tabs().tabAt(2)->getBounds(nullptr).center()), frame));

    // A width typed on the size screen redraws the carcass.
    auto* size = dynamic_cast<SelectSizeScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(size, nullptr);
    const double scaleBefore = Data::KOEF;
    runtime::ui::TextInput& width = size->widthEditor().field();
    width.editor().selectAll();
    QTest::keyClicks(&width.editor(), QStringLiteral("2800"));
    EXPECT_EQ(Data::REAL_WIDHT, 2800);
    EXPECT_LT(Data::KOEF, scaleBefore) << "a wider carcass is drawn smaller";
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("1_size"));
    // The extensions at the foot of the step, one of them on.
    size->panel()->setScrollPosition(0, size->panel()->maxVerticalScrollPosition());
    tap(stage, size->leftToggle());
    EXPECT_TRUE(Data::BUILD_LEFT_PRYSTROYKA);
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("1_size_extensions"));
    size->panel()->setScrollPosition(0, 0);

    // Next and back on the first two steps, then every tab in turn.
    tap(stage, *size->forwardButton());
    EXPECT_EQ(frame->navigator().activeScreenId(), IfaceMain::BUILDIN);
    EXPECT_EQ(frame->tabs().selectedIndex(), 1);
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("2_buildin"));
    closeTip(stage);
    auto* buildIn = dynamic_cast<BaseScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(buildIn, nullptr);
    tap(stage, *buildIn->backButton());
    EXPECT_EQ(frame->navigator().activeScreenId(), IfaceMain::SIZE_SELECT);
    closeTip(stage);
    const QStringList steps = {IfaceMain::MATERIAL_SCREEN, IfaceMain::FIILL_SCREEN, IfaceMain::DOOR_SCREEN,
                               IfaceMain::FINAL_SCREEN};
    for (int i = 0; i < steps.size(); ++i) {
        tap(stage, *frame->tabs().tabAt(i + 2));
        EXPECT_EQ(frame->tabs().selectedIndex(), i + 2);
        saveScreenshot(stage, device, QStringLiteral("iface"),
                       QStringLiteral("%1_%2").arg(i + 3).arg(QString(steps[i]).replace(' ', '_')));
        closeTip(stage);
    }
    EXPECT_EQ(tabs, QStringList({IfaceMain::BUILDIN, IfaceMain::SIZE_SELECT}) + steps)
        << "one announcement per change of step";

    // The side panel for saving, on its slots and on the named files.
    Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("7_save_slots"));
    tap(stage, frame->sidePanel().browseButton());
    saveScreenshot(stage, device, QStringLiteral("iface"), QStringLiteral("8_save_files"));
    tap(stage, frame->sidePanel().closeButton());
    EXPECT_EQ(frame->sidePanel().parent(), nullptr);
}

}  // namespace

TEST(IfaceRunning, TheFrameHostsTheHeaderAndLeadsThroughTheSixSteps) {
    walkTheSteps({1024, 600, 160});
    walkTheSteps({1280, 800, 240});
}
