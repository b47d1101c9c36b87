// "draw new rovu" through the objects the running program's start-up created: every command it
// sets off, on every bus, in the order the recorder (the last listener of each bus) hears them.
#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"

#include "support/BusRecorder.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

namespace {

// Whether the lines hold the milestones in this order (other lines may come between).
testing::AssertionResult inOrder(const QStringList& lines, const QStringList& milestones) {
    qsizetype at = 0;
    for (const QString& milestone : milestones) {
        at = lines.indexOf(milestone, at);
        if (at < 0) {
            return testing::AssertionFailure()
                   << "\"" << milestone.toStdString() << "\" missing or out of order in\n"
                   << lines.join('\n').toStdString();
        }
        ++at;
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST(NewCarcass, FansOutDepthFirstThroughTheStartedProgram) {
    StartedProgram program;
    ASSERT_TRUE(program.start());

    BusRecorder recorder;
    recorder.watch("data", Signals::signalData)
        .watch("buildin", BuildInSizeSignals::biildinSignal)
        .watch("save", SaveOpenController::savesingal)
        .watch("visual", VisualSignals::signalVisual)
        .watch("space", SpaceSignals::visualizer3DSignal)
        .watch("count", CostSignals::countSignal);
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1200, 2100);
    const QStringList& lines = recorder.lines();

    // The carcass editor first takes the old frame out of both views, stores the new size,
    // re-centres both views and only then hands over the four new members, each with its line and
    // drag handle in 2D and its board in 3D.
    EXPECT_TRUE(inOrder(lines, {"visual: remove vidusal", "space: remove polka from 3d", "save: set x",
                                "save: set y", "save: set z", "visual: updtae container shkafa",
                                "space: update center", "space: add polka", "visual: add visual elemetn"}));
    EXPECT_EQ(recorder.of("space").count("space: add polka"), 4);
    EXPECT_EQ(recorder.of("space").count("space: remove polka from 3d"), 4) << "the old frame went";
    EXPECT_EQ(lines.lastIndexOf("space: add polka"), lines.lastIndexOf("visual: add visual elemetn") - 2)
        << "each member's board, then its two 2D pieces";

    // Inside that handling, depth first: the door editor's "new door frame", then the side
    // extensions cleared; the built-in controller answers "remove pristroyki" (switches off, the
    // record updated) before that command's own dispatch is over, and only then, once, the price
    // model hears the quantities of the new carcass.
    EXPECT_TRUE(inOrder(
        lines, {"visual: add visual elemetn", "data: new door frame", "buildin: change screen left pristr",
                "buildin: change right prist", "buildin: use back", "save: build in back",
                "buildin: remove pristroyki", "count: update square dsp", "data: draw new rovu"}));
    EXPECT_EQ(recorder.of("count").count("count: update square dsp"), 1);
    // Every listener of "draw new rovu", and everything they set off, ran before the last one.
    EXPECT_EQ(lines.last(), "data: draw new rovu");
    EXPECT_EQ(recorder.of("data"), (QStringList{"data: new door frame", "data: draw new rovu"}));
    EXPECT_EQ(Data::REAL_WIDHT, 1200);
    EXPECT_EQ(Data::REAL_HEIGHT, 2100);
}
