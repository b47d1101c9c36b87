// The running program at the door step: three doors mounted with the door screen's command, one
// split with the horizontal profile tool and one panel painted with the brush, both by a finger on
// the stage's touch dispatcher; the result in the blueprint scheme and in 3D.
#include "DurUvev.h"
#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/DoorProfileElement.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// A door infill picture drawn here: warm vertical stripes, a power-of-two square as the 3D view
// makes every infill.
QImage stripedInfill() {
    QImage image(256, 256, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int x = 0; x < 256; x += 32) {
        painter.fillRect(x, 0, 16, 256, QColor(190, 110, 40));
        painter.fillRect(x + 16, 0, 16, 256, QColor(150, 80, 30));
    }
    return image;
}

void saveShot(const QImage& frame, const QString& name) {
    const QString shot = QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("screenshots/" + name);
    QDir().mkpath(QFileInfo(shot).absolutePath());
    frame.save(shot);
}

// How close a pixel is to a colour, summed over the channels.
int distance(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// The smallest distance to any of the colours among the pixels within 3 points of p.
int nearest(const QImage& frame, QPoint p, const std::vector<QColor>& colours) {
    int best = 3 * 255;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!frame.rect().contains(q)) {
                continue;
            }
            for (const QColor& colour : colours) {
                best = std::min(best, distance(frame.pixel(q), colour));
            }
        }
    }
    return best;
}

// The stripes crossed along a row of the frame from one point to the other: how often the colour
// changes between the two stripe colours (pixels near neither are passed over).
int stripesCrossed(const QImage& frame, QPoint from, QPoint to, const std::vector<QColor>& stripes) {
    int changes = 0;
    int last = -1;
    for (int x = from.x(); x <= to.x(); ++x) {
        const QRgb pixel = frame.pixel(x, from.y());
        for (int i = 0; i < int(stripes.size()); ++i) {
            if (distance(pixel, stripes[std::size_t(i)]) < 30) {
                changes += last >= 0 && last != i;
                last = i;
            }
        }
    }
    return changes;
}

}  // namespace

TEST(DoorEditing, ThreeDoorsSplitAndPaintedByTouch) {
    std::vector<std::shared_ptr<DoorData>> doors;
    runtime::ScopedConnection storageBus = SaveOpenController::complexSignal.add(
        [&](const QString& command, const std::shared_ptr<SchemeDataHolder>& board) {
            if (command == SaveOpenController::RESET_DOORS_VECTOR) {
                doors.clear();
            } else if (command == SaveOpenController::SET_DOOR_DATA) {
                doors.push_back(std::dynamic_pointer_cast<DoorData>(board));
            }
        });
    runtime::ui::Button* total = nullptr;
    runtime::ScopedConnection header =
        IfaceSingnals::ifaceSignal.add([&](const QString& command, runtime::DisplayObject* w) {
            if (command == IfaceSingnals::ADD_COST_CONTROLLER)
                total = dynamic_cast<runtime::ui::Button*>(w);
        });

    // The running program loads its catalogue from the demo server, as scripts/run starts it.
    StartedProgram program;
    ASSERT_TRUE(program.start());
    runtime::Stage& stage = program.app->stage();
    runtime::TouchDispatcher& touches = stage.touches();
    ASSERT_NE(total, nullptr);

    // The door step in the blueprint scheme, three doors mounted as the door screen mounts them.
    StateController::stateChanger.dispatch(StateController::CHANGE_TAB, StateController::TAB_DOORS, true);
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), true);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), true);
    Signals::backFonSignal.dispatch(Signals::SET_SCHEME_ON, QString(), 0, 0, nullptr);
    Data::doorsNum = 3;
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 3, 0);
    ASSERT_EQ(doors.size(), 3u);
    EXPECT_EQ(Data::doorsMounted, 3);

    const double w = Data::REAL_WIDHT * Data::KOEF / 3;
    const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * Data::KOEF;
    const QPointF corner(Data::ROVU_X, Data::ROVU_Y);
    // The horizontal tool acts on the press; the same finger drags the profile to door 1's middle.
    touches.touchBegan(QPointF(20, Data::STAGE_HEI - 20));
    Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL_DOOR, 0, 0);
    touches.touchMoved(corner + QPointF(w * 1.5, h * 0.3));
    touches.touchMoved(corner + QPointF(w * 1.5, h * 0.5));
    touches.touchEnded(corner + QPointF(w * 1.5, h * 0.5));
    DoorData& middle = *doors[1];
    ASSERT_EQ(middle.horyzontalStore().size(), 3u);
    const auto split =
        std::dynamic_pointer_cast<DoorProfileElement>(middle.horyzontalStore()[1].elementValue);
    ASSERT_TRUE(split);
    EXPECT_NEAR(split->position(), h * 0.5, 1e-9);

    // An infill that is no mirror arrives (the brush) with its catalogue price; a tap paints the
    // lower panel.
    const QString before = total->label();
    Data::DOOR_IMAGE_SPECIAL = ListItem::NO_SPECIAL;
    Data::tempBitmapData = stripedInfill();
    Data::tempDoorName = "Stripes";
    Data::tempDoorPrice = 2500;
    const QPointF lowerPanel = corner + QPointF(w * 1.5, h * 0.75);
    touches.touchBegan(lowerPanel);
    touches.touchEnded(lowerPanel);
    EXPECT_EQ(split->bitmapDataDoor(), Data::tempBitmapData);
    EXPECT_EQ(split->profileData()->nazva, "Stripes");
    EXPECT_FALSE(split->isMirror());
    EXPECT_NE(doors[1]->frameProfile(DoorData::UP)->bitmapDataDoor(), Data::tempBitmapData)
        << "the upper panel keeps its picture";
    EXPECT_GT(total->label().toDouble(), before.toDouble()) << "the painted panel is charged";

    // The scheme: the doors' lines over the blueprint, the split across door 1.
    const QImage scheme = nextFrame(stage);
    ASSERT_FALSE(scheme.isNull());
    saveShot(scheme, "doors_2d.png");
    const QPoint onSplit = (corner + QPointF(w * 1.5, h * 0.5)).toPoint();
    EXPECT_LT(nearest(scheme, onSplit, {QColor(0xFF00FF)}), 120) << "the split's line is drawn";

    // 3D: the painted panel shows the infill's stripes side by side, the upper panel does not.
    StateController::stateChanger.dispatch(StateController::CHANGE_MODE, QString(), true);
    const QImage model = nextFrame(stage);
    ASSERT_FALSE(model.isNull());
    saveShot(model, "doors_3d.png");
    const std::vector<QColor> stripes = {QColor(190, 110, 40), QColor(150, 80, 30)};
    const auto across = [&](double y) {
        return stripesCrossed(model, (corner + QPointF(w * 1.2, y)).toPoint(),
                              (corner + QPointF(w * 1.8, y)).toPoint(), stripes);
    };
    EXPECT_GE(across(h * 0.75), 4) << "the painted panel";
    EXPECT_EQ(across(h * 0.25), 0) << "the upper panel keeps its picture";
    // The mirror's reflection may hold warm colours, none of them a stripe's.
    EXPECT_GT(nearest(model, (corner + QPointF(w * 1.5, h * 0.25)).toPoint(), stripes), 120)
        << "the upper panel keeps its picture";
    Data::DOOR_IMAGE_SPECIAL.clear();
    Data::tempBitmapData = QImage();
}
