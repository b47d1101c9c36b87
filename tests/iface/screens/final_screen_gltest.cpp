// The result step of the running program with the demo catalogue: three doors of two panels each
// mounted and split by finger, the step reached by its tab shows the drawings with the cost text
// beside the editing column, a panel price typed there reaches the cost text, and out of mobile mode
// the order button leads to the order form. Each is captured at two device settings.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/FinalContainer.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/FormScreen.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/main/Visualizator.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

QPointF onStage(QPointF board) {
    return board + QPointF(Data::ROVU_X, Data::ROVU_Y);
}

// The door step's tool, as its button starts it: a finger down above the carcass, the tool
// started, the finger moved to the middle of each door and lifted.
void splitEveryDoor(runtime::Stage& stage, int doors) {
    const double w = Data::REAL_WIDHT * Data::KOEF / doors;
    const double h = (Data::REAL_HEIGHT - (Data::USING_COCOL ? Data::REAL_COCOL : 0)) * Data::KOEF;
    for (int i = 0; i < doors; ++i) {
        const QPointF middle = onStage(QPointF(w * i + w / 2, h / 2));
        stage.touches().touchBegan(onStage(QPointF(w * i + w / 2, -20)));
        Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL_DOOR, 0, 0);
        stage.touches().touchMoved(middle);
        stage.touches().touchEnded(middle);
    }
    Rovu::toolkit->validate();
}

Visualizator* layerStack(runtime::Sprite& root) {
    for (int i = 0; i < root.numChildren(); ++i) {
        if (auto* stack = dynamic_cast<Visualizator*>(root.getChildAt(i))) {
            return stack;
        }
    }
    return nullptr;
}

void showTheResult(const Device& device) {
    IfaceMain* frame = nullptr;
    runtime::ConnectionList watch;
    watch += VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
        if (command == QStringLiteral("add_iface")) {
            frame = dynamic_cast<IfaceMain*>(object);
        }
    });
    runtime::DeviceOptions options = device.options();
    StartedProgram program(options, {{"tips", "false"}});
    ASSERT_TRUE(program.start());
    ASSERT_NE(frame, nullptr);
    runtime::Stage& stage = program.app->stage();
    Visualizator* layers = layerStack(*program.app->starter()->root());
    ASSERT_NE(layers, nullptr);

    // The doors step: three doors, each split at mid-height, painted with the catalogue's first
    // infill (its name and price are the brush's; the picture stands in for the downloaded one).
    tap(stage, *frame->tabs().tabAt(4));
    ASSERT_FALSE(Data::tempDoorName.isEmpty());
    Data::tempBitmapData = QImage(64, 64, QImage::Format_ARGB32);
    Data::tempBitmapData.fill(qRgb(176, 132, 88));
    Data::doorsNum = 3;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 2, 0);
    splitEveryDoor(stage, 3);

    tap(stage, *frame->tabs().tabAt(5));
    auto* result = dynamic_cast<FinalScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->allDoorMaterals().size(), 3u);
    EXPECT_EQ(result->allDoorMaterals()[2].size(), 2u);
    EXPECT_NE(result->mainPrice().currentValue(), FinalScreen::kStartPrice) << "the catalogue's price";
    EXPECT_TRUE(layers->scrollContainer().visible()) << "the final view beside the column";
    const QString textBefore = layers->scrollContainer().costText().text();
    EXPECT_FALSE(textBefore.isEmpty());
    saveScreenshot(stage, device, QStringLiteral("final"), QStringLiteral("1_result"));
    // The breakdown under the drawings.
    layers->scrollContainer().setScrollPosition(0, layers->scrollContainer().maxVerticalScrollPosition());
    saveScreenshot(stage, device, QStringLiteral("final"), QStringLiteral("1_result_breakdown"));

    // A price typed into the last panel's editor reaches the cost text.
    result->panel()->setScrollPosition(0, result->panel()->maxVerticalScrollPosition());
    Rovu::toolkit->validate();
    HoryzontalGroup* last = nullptr;
    for (int i = 0; i < result->doorsGroup().numChildren(); ++i) {
        auto* card = dynamic_cast<runtime::Sprite*>(result->doorsGroup().getChildAt(i));
        for (int j = 0; card && j < card->numChildren(); ++j) {
            if (auto* editor = dynamic_cast<HoryzontalGroup*>(card->getChildAt(j))) {
                last = editor;
            }
        }
    }
    ASSERT_NE(last, nullptr);
    tap(stage, last->field());
    last->field().editor().selectAll();
    QTest::keyClicks(&last->field().editor(), QStringLiteral("4321"));
    EXPECT_DOUBLE_EQ(last->doorMaterialElement->price, 4321);
    EXPECT_NE(layers->scrollContainer().costText().text(), textBefore);
    saveScreenshot(stage, device, QStringLiteral("final"), QStringLiteral("2_result_doors"));

    // Out of mobile mode the step offers the order, which leads to the form.
    Data::setMobileMode(false);
    tap(stage, *frame->tabs().tabAt(4));
    tap(stage, *frame->tabs().tabAt(5));
    result = dynamic_cast<FinalScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->zakazBtn(), nullptr);
    saveScreenshot(stage, device, QStringLiteral("final"), QStringLiteral("3_result_order"));
    tap(stage, *result->zakazBtn());
    auto* form = dynamic_cast<FormScreen*>(frame->navigator().activeScreen());
    ASSERT_NE(form, nullptr);
    tap(stage, form->mail());
    QTest::keyClicks(&form->mail().editor(), QStringLiteral("buyer@example.com"));
    saveScreenshot(stage, device, QStringLiteral("final"), QStringLiteral("4_form"));
    tap(stage, form->cancelButton());
    EXPECT_EQ(frame->navigator().activeScreenId(), IfaceMain::FINAL_SCREEN);
    Data::setMobileMode(true);
    Data::tempBitmapData = QImage();
}

}  // namespace

TEST(FinalScreenRunning, TheResultStepShowsTheDrawingsThePricesAndTheOrderForm) {
    showTheResult({1024, 600, 160});
    showTheResult({1280, 800, 240});
}
