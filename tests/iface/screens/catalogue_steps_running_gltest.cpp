// The running program with the demo catalogue on the materials, filling and door steps: the rows
// show their thumbnails, a tapped row becomes the carcass material, a finger that touches the shelf
// tool and is lifted over the carcass places a shelf, and mounted doors get their sliders. Each
// step is captured at two device settings.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/MaterialScreen.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Every row in view shows its thumbnail, faded in.
bool thumbnailsShown(const CatalogueList& list) {
    Rovu::toolkit->validate();
    if (list.activeRendererCount() == 0) {
        return false;
    }
    for (int i = 0; i < list.dataProvider()->length(); ++i) {
        auto* row = dynamic_cast<VuskItemRenderer*>(list.rendererFor(i));
        if (row && !(row->thumbnail() && row->thumbnail()->texture() && row->thumbnail()->visible() &&
                     row->thumbnail()->alpha() >= 1)) {
            return false;
        }
    }
    return true;
}

template <class T>
T* shownStep(IfaceMain& frame) {
    return dynamic_cast<T*>(frame.navigator().activeScreen());
}

void walkTheCatalogueSteps(const Device& device) {
    IfaceMain* frame = nullptr;
    QStringList tools;
    QList<std::shared_ptr<ListItem>> carcassMaterials;
    double membersLength = -1;
    runtime::ConnectionList watch;
    watch += VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
        if (command == QStringLiteral("add_iface")) {
            frame = dynamic_cast<IfaceMain*>(object);
        }
    });
    QList<QPair<int, double>> doorMoves;
    watch += Signals::signalData.add([&](const QString& command, double a, double b) {
        if (command == Signals::DATA_ADD_HORYZONTAL) {
            tools << command;
        } else if (command == Signals::MOVE_DOOR) {
            doorMoves.append({int(a), b});
        }
    });
    watch += Signals::visualCustom.add([&](const QString& command, const std::shared_ptr<ListItem>& row) {
        if (command == Signals::CHANGE_MATERIAL) {
            carcassMaterials << row;
        }
    });
    watch += CostSignals::countSignal.add([&](const QString& command, double value, std::uint32_t) {
        if (command == CostSignals::UDATE_DSP_SUM) {
            membersLength = value;
        }
    });

    runtime::DeviceOptions options = device.options();
    StartedProgram program(options);
    ASSERT_TRUE(program.start());
    ASSERT_NE(frame, nullptr);
    // The screens themselves, without the tips over them: a tap beside the size step's tip closes it.
    TipController::enableTips = false;
    runtime::Stage& stage = program.app->stage();
    runtime::TouchDispatcher& touches = stage.touches();
    touches.touchBegan(QPointF(Data::STAGE_WID - 20, Data::STAGE_HEI - 20));
    touches.touchEnded(QPointF(Data::STAGE_WID - 20, Data::STAGE_HEI - 20));

    // Materials: the first chipboard set with its thumbnails; a tapped row becomes the carcass's.
    tap(stage, *frame->tabs().tabAt(2));
    auto* materials = shownStep<MaterialScreen>(*frame);
    ASSERT_NE(materials, nullptr);
    CatalogueList& materialRows = materials->materialList();
    ASSERT_EQ(materialRows.dataProvider()->length(), 4) << "the demo catalogue's wood decors";
    EXPECT_TRUE(runUntil([&] { return thumbnailsShown(materialRows); })) << "thumbnails from the server";
    carcassMaterials.clear();
    ASSERT_NE(materialRows.rendererFor(1), nullptr);
    tap(stage, materialRows.rendererFor(1)->control());
    ASSERT_EQ(carcassMaterials.size(), 1);
    EXPECT_EQ(carcassMaterials[0]->title, "Walnut");
    saveScreenshot(stage, device, QStringLiteral("steps"), QStringLiteral("3_materials"));

    // Filling: the finger that touches the shelf tool arms it at once and places the shelf where it
    // is lifted over the carcass.
    tap(stage, *frame->tabs().tabAt(3));
    auto* filling = shownStep<FillRovuScreen>(*frame);
    ASSERT_NE(filling, nullptr);
    Rovu::toolkit->validate();
    const double lengthBefore = membersLength;
    const QPointF middle(Data::ROVU_X + Data::REAL_WIDHT * Data::KOEF / 2,
                         Data::ROVU_Y + Data::REAL_HEIGHT * Data::KOEF / 2);
    const QPointF onTool = filling->shelfTool().getBounds(nullptr).center();
    touches.touchBegan(onTool);
    EXPECT_EQ(tools, QStringList({Signals::DATA_ADD_HORYZONTAL})) << "armed when the touch begins";
    for (int step = 1; step <= 8; ++step) {
        touches.touchMoved(onTool + (middle - onTool) * (step / 8.0));
    }
    touches.touchEnded(middle);
    EXPECT_GT(membersLength, lengthBefore) << "a shelf more in the carcass";
    EXPECT_NEAR(membersLength - lengthBefore, Data::REAL_WIDHT, 0.1 * Data::REAL_WIDHT)
        << "across the carcass";
    saveScreenshot(stage, device, QStringLiteral("steps"), QStringLiteral("4_filling"));

    // Doors: three mounted, with a slider each, and the infills with their thumbnails.
    tap(stage, *frame->tabs().tabAt(4));
    auto* doors = shownStep<DoorScreen>(*frame);
    ASSERT_NE(doors, nullptr);
    doors->countPicker().setSelectedIndex(1);
    tap(stage, doors->mountButton());
    EXPECT_EQ(Data::doorsMounted, 3);
    EXPECT_EQ(doors->doorSliders().size(), 3u);
    EXPECT_TRUE(runUntil([&] { return thumbnailsShown(doors->materialList()); }));
    // The middle door's slider dragged by a finger moves that door.
    doorMoves.clear();
    Rovu::toolkit->validate();
    const QPointF thumb = doors->doorSliders()[1]->thumb()->getBounds(nullptr).center();
    touches.touchBegan(thumb);
    touches.touchMoved(thumb + QPointF(15, 0));
    touches.touchMoved(thumb + QPointF(30, 0));
    touches.touchEnded(thumb + QPointF(30, 0));
    ASSERT_FALSE(doorMoves.isEmpty());
    EXPECT_EQ(doorMoves.last().first, 1);
    EXPECT_GT(doorMoves.last().second, 0);
    saveScreenshot(stage, device, QStringLiteral("steps"), QStringLiteral("5_doors"));

    // The infill sets open over the stage; a tapped set fills the list.
    runtime::ui::PickerList& infillSets = *doors->infillPicker().picker;
    tap(stage, infillSets);
    ASSERT_TRUE(infillSets.isOpen());
    saveScreenshot(stage, device, QStringLiteral("steps"), QStringLiteral("5_doors_infill_sets"));
    ASSERT_NE(infillSets.list()->rendererFor(1), nullptr);
    tap(stage, infillSets.list()->rendererFor(1)->control());
    EXPECT_EQ(infillSets.selectedIndex(), 1);
    EXPECT_EQ(doors->materialList().rowAt(0)->title, "Frosted glass");
    TipController::enableTips = true;
}

}  // namespace

TEST(CatalogueStepsRunning, TheCatalogueStepsShowTheCatalogueAndActByTouch) {
    walkTheCatalogueSteps({1024, 600, 160});
    walkTheCatalogueSteps({1280, 800, 240});
}
