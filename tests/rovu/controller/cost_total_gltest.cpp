// The running program: a shelf placed by touch changes the header's total, and the total opens its
// breakdown callout.
#include "DurUvev.h"
#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(CostTotal, APlacedShelfChangesTheTotalAndTheTotalOpensItsBreakdown) {
    // The total as the interface frame's header hosts it.
    runtime::ui::Button* total = nullptr;
    runtime::ScopedConnection header =
        IfaceSingnals::ifaceSignal.add([&](const QString& command, runtime::DisplayObject* w) {
            if (command == IfaceSingnals::ADD_COST_CONTROLLER)
                total = dynamic_cast<runtime::ui::Button*>(w);
        });

    // The running program loads its catalogue from the demo server, as scripts/run starts it.
    StartedProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_NE(total, nullptr);
    runtime::Stage& stage = program.app->stage();
    ASSERT_TRUE(total->isOnStage());
    // A chipboard price, as the catalogue's first material brings it.
    CostSignals::countSignal.dispatch(CostSignals::SET_DSP_PRICE, 1000, 0);
    const QString before = total->label();
    ASSERT_FALSE(before.isEmpty());

    // Arm the shelf tool and drag a shelf into the middle of the carcass, as a finger would.
    Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL, 0, 0);
    const QPointF middle(Data::ROVU_X + Data::REAL_WIDHT * Data::KOEF / 2,
                         Data::ROVU_Y + Data::REAL_HEIGHT * Data::KOEF / 2);
    runtime::TouchDispatcher& touches = stage.touches();
    touches.touchBegan(middle + QPointF(0, 40));
    touches.touchMoved(middle + QPointF(0, 20));
    touches.touchMoved(middle);
    touches.touchEnded(middle);
    EXPECT_NE(total->label(), before) << "a shelf costs something";
    EXPECT_GT(total->label().toDouble(), before.toDouble());

    // The first placement shows the move tip; a tap beside it dismisses it and nothing else.
    runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(total);
    ASSERT_NE(toolkit, nullptr);
    toolkit->validate();
    EXPECT_EQ(toolkit->popUps().count(), 1) << "the move tip";
    const QPointF centre = total->getBounds(nullptr).center();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
    toolkit->validate();
    EXPECT_EQ(toolkit->popUps().count(), 0) << "the tap only closed the tip";

    // Tapping the total opens the breakdown over the stage.
    touches.touchBegan(centre);
    touches.touchEnded(centre);
    toolkit->validate();
    ASSERT_EQ(toolkit->popUps().count(), 1) << "the breakdown callout";
    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const QString shot = QDir(qEnvironmentVariable("ROVU_BUILD")).filePath("screenshots/cost_breakdown.png");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    frame.save(shot);
}
