// The size step against the real carcass editor and built-in controller: the commands of each
// change in their order, sizes that are never sent, the side extensions, the values of a design
// being opened, and the size tip.
#include "iface/screens/SelectSizeScreen.h"

#include "iface/StepsFixture.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/screens/BuildInScreen.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

namespace {

using B = BuildInSizeSignals;

// The tests work the size step through its fields, toggles and slider, or through the signal that
// carries an opened design's values, with the real editor behind it. Two listeners write the
// commands of two signals into one list, so the order between the signals can be checked as well.
// Results are then read from the static sizes and from the editor's own data, which shows whether
// a command was really carried out.
class SelectSizeScreenTest : public StepsFixture {
  protected:
    SelectSizeScreenTest() {
        // The size screen's own commands, with their values.
        watch += Signals::signalData.add([this](const QString& command, double a, double b) {
            // A redraw carries width and height, so both numbers are kept, as in "draw new rovu
            // 2400 2000". The commands below keep only their first number, and others on this
            // signal are left out.
            if (command == Signals::DATA_NEW_ROVU) {
                sent << QString("%1 %2 %3").arg(command).arg(a).arg(b);
            } else if (command == Signals::DATA_SET_COCOL || command == Signals::DATA_NEW_ROVU_DEPTH ||
                       command == Signals::SET_LEFT_ROUND || command == Signals::SET_LEFT_KVADRA) {
                sent << QString("%1 %2").arg(command).arg(a);
            }
        });
        watch += B::biildinSignal.add([this](const QString& command, bool flag) {
            if (command == B::CHANGE_COCOL_ENABLE || command == B::CHANGE_LEFT_PRISTRYKA) {
                // The flag is written as a number, so switching on ends in 1 and switching off in
                // 0.
                sent << QString("%1 %2").arg(command).arg(flag);
            }
        });
    }
    SelectSizeScreen& size() const { return shown<SelectSizeScreen>(); }
    // Plays the part of a design being opened: the values reach the screen by signal, without a
    // key or button pressed.
    void sizes(const QString& command, const QString& value = QString()) {
        B::setSizesSignal.dispatch(command, value);
    }
    QStringList sent;
    runtime::ConnectionList watch;
};

}  // namespace

TEST_F(SelectSizeScreenTest, AWidthRedrawsTheCarcassWithThePlinthAppliedInBetweenWhileItIsOn) {
    struct Case {
        bool plinth;
        QStringList sent;
    };
    const Case cases[] = {
        {true, {"draw new rovu 2400 2000", "set cocol valuee 50", "draw new rovu 2400 2000"}},
        {false, {"draw new rovu 2400 2000", "draw new rovu 2400 2000"}},
    };
    for (const Case& c : cases) {
        // Starts each round from the same smaller width, so that 2400 is a real change and the
        // scale has room to fall.
        replace(size().widthEditor().field(), "1500");
        if (size().plinthToggle().isSelected() != c.plinth) {
            press(size().plinthToggle());
        }
        sent.clear();
        // Taken before the change, because a wider carcass must be drawn at a smaller scale.
        const double scale = Data::KOEF;
        replace(size().widthEditor().field(), "2400");
        EXPECT_EQ(sent, c.sent) << "plinth " << c.plinth;
        EXPECT_EQ(Data::REAL_WIDHT, 2400);
        // The editor keeps the scaled width cut to a whole number, so the expected value uses the
        // scale after the change and the same cut.
        EXPECT_EQ(editor->mainData().limitWidth(), int(2400 * Data::KOEF)) << "the carcass is redrawn";
        EXPECT_LT(Data::KOEF, scale);
        EXPECT_DOUBLE_EQ(editor->mainData().cocol(), c.plinth ? 50 * Data::KOEF : 0);
    }
}

TEST_F(SelectSizeScreenTest, TheScreenNeverSendsASizeOfZeroNorAPlinthThatFillsTheCarcass) {
    // With the plinth off, a change of width sends only its two redraws. The list is cleared
    // afterwards to drop whatever the switch itself sent.
    size().plinthToggle().setSelected(false);
    sent.clear();
    // Four deletions leave 150, 15, 1 and an empty field. The first three send two redraws each,
    // the last sends nothing, which makes the six lines expected.
    backspace(size().widthEditor().field(), 4);
    EXPECT_EQ(sent, QStringList({"draw new rovu 150 2000", "draw new rovu 150 2000", "draw new rovu 15 2000",
                                 "draw new rovu 15 2000", "draw new rovu 1 2000", "draw new rovu 1 2000"}));
    EXPECT_EQ(Data::REAL_WIDHT, 1) << "the emptied field keeps the last size";
    type(size().widthEditor().field(), "9");
    EXPECT_EQ(Data::REAL_WIDHT, 9);

    sent.clear();
    replace(size().depthEditor().field(), "");
    // Layout has to be up to date before the thumb's centre is taken, or the drag may start beside
    // it.
    toolkit.validate();
    const QPointF thumb = centreOf(*size().heightEditor().slider().thumb());
    // The drag goes far enough left to reach the end of the slider, so its value is 0 while the
    // last height sent is still above 0.
    drag(thumb, thumb - QPointF(400, 0));
    EXPECT_DOUBLE_EQ(size().heightEditor().slider().value(), 0);
    ASSERT_FALSE(sent.isEmpty()) << "the drag passes through heights on its way";
    EXPECT_TRUE(sent.filter("depth").isEmpty()) << "an emptied depth is no depth";
    EXPECT_FALSE(sent.last().endsWith(" 0")) << "the slider's end at 0 is no height";
    EXPECT_GT(Data::REAL_HEIGHT, 0);
    EXPECT_EQ(Data::REAL_DEPTH, 400);

    replace(size().heightEditor().field(), "2000");
    size().plinthToggle().setSelected(true);
    sent.clear();
    // Equal to the carcass height of 2000, so it is refused. The 120 tried next fits and is
    // followed by one redraw, at the width of 9 typed earlier.
    replace(size().plinthEditor().field(), "2000");
    EXPECT_TRUE(sent.isEmpty()) << "a plinth as high as the carcass";
    replace(size().plinthEditor().field(), "120");
    EXPECT_EQ(sent, QStringList({"set cocol valuee 120", "draw new rovu 9 2000"}));
    EXPECT_EQ(Data::REAL_COCOL, 120);
}

TEST_F(SelectSizeScreenTest, ASideExtensionGoesWithTheNextRedrawAndTakesItsEditorsWithIt) {
    press(size().leftToggle());
    EXPECT_EQ(sent, QStringList({"cahnge left prist value 1"}));
    EXPECT_TRUE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_GT(editor->leftData().verticalStore().size(), 0u) << "the extension is built";
    EXPECT_TRUE(size().leftEditor().getEnabled());
    EXPECT_TRUE(size().leftCornerToggle().isEnabled());
    press(size().leftCornerToggle());
    EXPECT_TRUE(Data::LEFT_PRYSTROYKA_ROUND);
    EXPECT_EQ(sent.last(), "set left rounds 0");

    // A new height redraws the carcass without the extension. The toggle, its editor, the corner
    // switch, the static flag and the stored verticals must all fall back together, or the screen
    // would show an extension that is no longer built.
    replace(size().heightEditor().field(), "2200");
    EXPECT_FALSE(size().leftToggle().isSelected());
    EXPECT_FALSE(size().leftEditor().getEnabled());
    EXPECT_FALSE(size().leftCornerToggle().isEnabled());
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_EQ(editor->leftData().verticalStore().size(), 0u);
}

TEST_F(SelectSizeScreenTest, AnOpenedDesignsValuesAreShownAndOnlyItsSwitchesActOnTheDesign) {
    sizes(B::SET_WID, "2100");
    sizes(B::SET_HEI, "2500");
    sizes(B::SET_DEP, "");
    sizes(B::SET_COCOL, "75.8");
    // Showing a design's sizes must not send them back as changes, or opening it would redraw the
    // carcass once for each value.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(size().widthEditor().field().text(), "2100");
    EXPECT_EQ(size().depthEditor().currentValue(), 0) << "a missing value reads as 0";
    // The fraction is cut off, not rounded: "75.8" gives 75.
    EXPECT_EQ(size().plinthEditor().currentValue(), 75);

    sizes(B::SET_COCOL_ENABLE);
    EXPECT_TRUE(sent.isEmpty()) << "the plinth is on already";
    sizes(B::SET_COCOL_DISABLE);
    // The redraw uses 2100 and 2500, which came only by signal, so the values shown are also those
    // the next command works with.
    EXPECT_EQ(sent, QStringList({"change cocol 0", "draw new rovu 2100 2500"}));
    EXPECT_FALSE(size().plinthEditor().getEnabled());
    sent.clear();
    sizes(B::SET_COCOL_ENABLE);
    EXPECT_EQ(sent, QStringList({"change cocol 1", "draw new rovu 2100 2500"}));
    EXPECT_EQ(Data::REAL_HEIGHT, 2500);

    sent.clear();
    sizes(B::SET_LEFT_ROUND, "true");
    sizes(B::SET_LEFT_ROUND, "true");
    sizes(B::SET_LEFT_ROUND, "false");
    // Unlike the plinth switch, a repeated "true" is sent again, and "false" sends the square
    // corner's own command.
    EXPECT_EQ(sent, QStringList({"set left rounds 0", "set left rounds 0", "set kvadra 0"}));
}

TEST_F(SelectSizeScreenTest, AScreenBuiltLaterReadsTheDesignAndAsksForTheSizeTipOncePerShowing) {
    int tips = 0;
    // The listener refers to a local counter, so the connection is tied to this scope and ends
    // with the test.
    runtime::ScopedConnection tip = TipController::tipSignal.add(
        [&](const QString& command, runtime::DisplayObject* anchor, const QString&, const QString&) {
            if (command == TipController::SIZE_SELECT) {
                ++tips;
                EXPECT_EQ(anchor, &size().widthEditor());
            }
        });
    // Two further layout passes on the same showing: drawing the screen again must not ask for the
    // tip again.
    size().invalidate();
    toolkit.validate();
    size().invalidate();
    toolkit.validate();
    EXPECT_EQ(tips, 0) << "the first showing asked before the test listened";

    // Both switches are moved away from their starting state, so the screen built on the way back
    // can show them correctly only by reading the design.
    press(size().plinthToggle());
    press(size().leftToggle());
    press(*size().forwardButton());
    press(*shown<BuildInScreen>().backButton());
    EXPECT_EQ(tips, 1);
    EXPECT_FALSE(size().plinthToggle().isSelected());
    EXPECT_FALSE(size().plinthEditor().getEnabled());
    // Coming back must not count as a change of size: a new height, for one, takes the extension
    // down.
    EXPECT_TRUE(size().leftToggle().isSelected()) << "the extension still stands";
    EXPECT_TRUE(size().leftEditor().getEnabled());
}
