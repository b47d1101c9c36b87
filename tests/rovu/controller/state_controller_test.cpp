/*
 * Sends tab and 3D mode commands to StateController over its own stateChanger signal and compares
 * what comes out with ordered lists. A BusRecorder listens on five signals and turns each command
 * into a line of channel and command, so one list shows the order across signals. The controller
 * keeps its modes between commands, so later cases can depend on earlier ones and can't be
 * reordered freely.
 */
#include "rovu/controller/StateController.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/signals/VisualSignals.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

namespace {

// Returns a value only so that the fixture can run it from a member initializer.
bool watchAll(BusRecorder& recorder) {
    recorder.watch("data", Signals::signalData)
        .watch("visual", VisualSignals::signalVisual)
        .watch("state", StateController::stateChanger)
        .watch("picker", HeaderController::pickerSignal)
        .watch("fon", Signals::backFonSignal);
    return true;
}

class StateControllerTest : public ::testing::Test {
  protected:
    void tab(const QString& id) {
        StateController::stateChanger.dispatch(StateController::CHANGE_TAB, id, true);
    }
    void mode3d(bool on) { StateController::stateChanger.dispatch(StateController::CHANGE_MODE, "", on); }

    // Subscribed before the controller, so a command is recorded before what it fans out into.
    BusRecorder recorder;
    // Members are initialised in declaration order, so this line must stay after recorder, which
    // it uses, and before controller.
    bool watching = watchAll(recorder);
    StateController controller;
};

// Sent right after the tab command whatever the tab, an unknown one included.
const QStringList kTabPrologue = {"data: show pristroyki", "visual: show content outline",
                                  "state: clar final", "visual: final view disabel"};

// Joins the expected lines in sending order: for "main" that is the command, 4 lines of prologue,
// 1 of its own and 3 mode commands, 9 in all.
QStringList withPrologue(const QString& tab, QStringList middle, const QStringList& modes) {
    QStringList all = {"state: change tab"};
    all << kTabPrologue << middle << modes;
    (void)tab;
    return all;
}

const QStringList kCarcassModes = {"state: show or hide content", "state: update door cont",
                                   "state: update door space"};

}  // namespace

TEST_F(StateControllerTest, EachTabFansOutInOrder) {
    struct Case {
        QString tab;
        QStringList middle;
        bool content, door, space;
    };
    const std::vector<Case> cases = {
        {"main", {"picker: CLEAR_PICKERS"}, true, false, false},
        {"buildin", {"picker: CLEAR_PICKERS"}, true, false, false},
        {"material screen", {"picker: UPDATE_TO_MATERIALS"}, true, false, false},
        {"fil scren", {"picker: CLEAR_PICKERS"}, true, false, false},
        {"doors",
         {"visual: Hide content", "visual: hide main outline", "picker: UPDATE_TO_DOORS"},
         false,
         true,
         true},
        {"unknown", {}, false, true, true},  // modes unchanged from the doors step
    };
    for (const auto& c : cases) {
        recorder.clear();
        tab(c.tab);
        EXPECT_EQ(recorder.lines(), withPrologue(c.tab, c.middle, kCarcassModes)) << c.tab.toStdString();
        EXPECT_EQ(controller.contentContinerVisibleMode, c.content) << c.tab.toStdString();
        EXPECT_EQ(controller.doorContinerVisibleMode, c.door);
        EXPECT_EQ(controller.doorContainerSpaceMode, c.space);
    }
}

TEST_F(StateControllerTest, TheResultStepKeepsTheModesOfTheStepBefore) {
    struct Case {
        QString from;
        bool doorsShown;
    };
    for (const auto& c : std::vector<Case>{{"doors", true}, {"main", false}, {"fil scren", false}}) {
        tab(c.from);
        std::vector<bool> doorFlags;
        // Recorded lines leave out the flag, so this probe collects it. It is connected after the
        // first tab change, so it sees the final step alone, and it goes at the end of the round
        // before the list it writes to.
        runtime::ScopedConnection probe = StateController::stateChanger.add([&](const QString& cmd,
                                                                                const QString&, bool flag) {
            if (cmd == StateController::UPDATE_DOOR_CONTAINER || cmd == StateController::UPDATE_DOOR_SPACE) {
                doorFlags.push_back(flag);
            }
        });
        recorder.clear();
        tab("final");
        EXPECT_EQ(recorder.lines(), withPrologue("final",
                                                 {"data: hide pristroyke", "picker: CLEAR_PICKERS",
                                                  "visual: set shnapshot", "visual: final view"},
                                                 kCarcassModes))
            << c.from.toStdString();
        // One entry for UPDATE_DOOR_CONTAINER and one for UPDATE_DOOR_SPACE: coming from "doors"
        // both are true, from "main" both are false.
        EXPECT_EQ(doorFlags, (std::vector<bool>{c.doorsShown, c.doorsShown})) << c.from.toStdString();
    }
}

TEST_F(StateControllerTest, ThreeDModeHidesTheSubjectOfTheStepAndBringsDoorOutlinesBack) {
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    tab("doors");
    // The steps share one controller. 3D goes on at the doors step and off at the size step, which
    // shows that step's content and the door outlines too; without the latter, outlines hidden at
    // the doors step would stay hidden.
    const std::vector<Step> steps = {
        {"on at the doors step",
         [&] { mode3d(true); },
         {"state: change mode 3d", "state: allow rotation", "fon: show fade on", "visual: hide doors vis",
          "data: hide door outlines"}},
        {"then to the size step", [&] { tab("main"); }, {}},
        {"off there",
         [&] { mode3d(false); },
         {"state: change mode 3d", "state: allow rotation", "fon: show fade off",
          "visual: visual show content", "visual: show content outline", "data: SHOW door outlines"}},
        {"on at the size step",
         [&] { mode3d(true); },
         {"state: change mode 3d", "state: allow rotation", "fon: show fade on", "visual: Hide content",
          "visual: hide main outline"}},
    };
    for (const auto& s : steps) {
        recorder.clear();
        s.act();
        // An empty list marks a step that just prepares the next one, so its commands aren't
        // compared.
        if (!s.expected.isEmpty()) {
            EXPECT_EQ(recorder.lines(), s.expected) << s.what;
        }
    }
    EXPECT_TRUE(controller.mode3D);
}
