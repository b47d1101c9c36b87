// The size step against the real carcass editor and built-in controller: the commands of each
// change in their order, sizes that are never sent, the side extensions, the values of a design
// being opened, and the size tip.
#include "iface/screens/SelectSizeScreen.h"

#include "iface/StepsFixture.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/screens/BuildInScreen.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"

#include <gtest/gtest.h>

namespace {

using B = BuildInSizeSignals;

// Types sizes and taps switches on the size step, then checks three places: the commands sent, the
// static sizes in Data, and the carcass that the editor redrew from them. Commands from two
// signals go into the one list `sent`, so their order across both can be compared. A third signal
// runs the other way: through `sizes` a test hands the screen values as an opened design would.
// Tests clear `sent` after their own preparation, because preparing a case can send commands too.
class SelectSizeScreenTest : public StepsFixture {
  protected:
    SelectSizeScreenTest() {
        // The size screen's own commands, with their values.
        watch += Signals::signalData.add([this](const QString& command, double a, double b) {
            // A redraw carries width and height, as in "draw new rovu 2400 2000"; the other
            // commands kept here are recorded with their first value alone, and the rest of this
            // signal is ignored.
            if (command == Signals::DATA_NEW_ROVU) {
                sent << QString("%1 %2 %3").arg(command).arg(a).arg(b);
            } else if (command == Signals::DATA_SET_COCOL || command == Signals::DATA_NEW_ROVU_DEPTH ||
                       command == Signals::SET_LEFT_ROUND || command == Signals::SET_LEFT_KVADRA) {
                sent << QString("%1 %2").arg(command).arg(a);
            }
        });
        watch += B::biildinSignal.add([this](const QString& command, bool flag) {
            if (command == B::CHANGE_COCOL_ENABLE || command == B::CHANGE_LEFT_PRISTRYKA) {
                // The flag is written as a number, so switching the plinth off reads "change cocol
                // 0".
                sent << QString("%1 %2").arg(command).arg(flag);
            }
        });
    }
    SelectSizeScreen& size() const { return shown<SelectSizeScreen>(); }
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
    // With the plinth on, its height is sent between two redraws; with it off, the two redraws
    // remain and the plinth command drops out.
    const Case cases[] = {
        {true, {"draw new rovu 2400 2000", "set cocol valuee 50", "draw new rovu 2400 2000"}},
        {false, {"draw new rovu 2400 2000", "draw new rovu 2400 2000"}},
    };
    for (const Case& c : cases) {
        // Both cases share one screen. Going back to 1500 first makes 2400 a real change each
        // time; otherwise the second case would start at 2400 and the scale could not shrink.
        replace(size().widthEditor().field(), "1500");
        if (size().plinthToggle().isSelected() != c.plinth) {
            press(size().plinthToggle());
        }
        sent.clear();
        const double scale = Data::KOEF;
        replace(size().widthEditor().field(), "2400");
        EXPECT_EQ(sent, c.sent) << "plinth " << c.plinth;
        EXPECT_EQ(Data::REAL_WIDHT, 2400);
        // The carcass is kept in drawing units: the real size times Data::KOEF, cut to a whole
        // number here. The factor is read after the edit, since a wider carcass gets a smaller
        // one.
        EXPECT_EQ(editor->mainData().limitWidth(), int(2400 * Data::KOEF)) << "the carcass is redrawn";
        EXPECT_LT(Data::KOEF, scale);
        EXPECT_DOUBLE_EQ(editor->mainData().cocol(), c.plinth ? 50 * Data::KOEF : 0);
    }
}

TEST_F(SelectSizeScreenTest, SizesTheDrawingCannotHoldAreRefusedWhereTheyAreTyped) {
    CostController prices;
    CostSignals::countSignal.dispatch(CostSignals::SET_DSP_PRICE, 620, 0);
    // The controller already exists, so it hears both the price and this redraw. The total must
    // not be empty, or the later comparisons with it would hold even if nothing were ever priced.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    const QString total = prices.totalText();
    ASSERT_FALSE(total.isEmpty());
    // `size` refers to the live value in Data, so each check reads it afresh; `shown` is the
    // starting value it must keep. The lower height limit is 150 because the plinth takes 50 and
    // the shelf 100.
    struct Field {
        const char* what;
        HoryzontalGroup& editor;
        QString limits;
        const int& size;
        int shown;
    };
    const Field fields[] = {
        {"width", size().widthEditor(), "100 – 8000", Data::REAL_WIDHT, 1500},
        // The 50 mm plinth and a shelf above it.
        {"height", size().heightEditor(), "150 – 8000", Data::REAL_HEIGHT, 2000},
        {"depth", size().depthEditor(), "100 – 2000", Data::REAL_DEPTH, 400},
    };
    struct Typed {
        const char* text;
        QString shown;  // while the field has the focus
        bool refused;
    };
    // Each number lies outside the limits of all three fields: 50 is below the lowest minimum of
    // 100, and 8001 is above the highest maximum of 8000. Letters and an empty text both leave the
    // field blank, which is refused as well.
    const Typed typed[] = {
        {"0", "0", true},         {"5", "5", true},  {"50", "50", true}, {"8001", "8001", true},
        {"99999", "99999", true}, {"abc", "", true}, {"", "", true},
    };
    for (const Field& f : fields) {
        const int limitWidth = editor->mainData().limitWidth();
        const int limitHeight = editor->mainData().limitHeight();
        for (const Typed& t : typed) {
            sent.clear();
            focus(f.editor.field());
            ASSERT_TRUE(f.editor.field().hasFocus());
            // In one edit; letters are typed over the selected text, which they only delete.
            if (QString::fromLatin1(t.text).toInt() == 0 && *t.text && *t.text != '0') {
                // Taken for "abc" alone: it converts to 0, is not empty and does not start with
                // '0'. The real "0" and the empty text go through `replace`.
                f.editor.field().editor().selectAll();
                QTest::keyClicks(&f.editor.field().editor(), QString::fromLatin1(t.text));
            } else {
                replace(f.editor.field(), QString::fromLatin1(t.text));
            }
            const QString where = QString("%1 \"%2\"").arg(f.what, t.text);
            EXPECT_EQ(f.editor.field().text(), t.shown) << where.toStdString();
            EXPECT_EQ(f.editor.refusing(), t.refused) << where.toStdString();
            EXPECT_EQ(f.editor.field().showsError(), t.refused) << where.toStdString();
            ASSERT_NE(f.editor.limitsLabel(), nullptr);
            EXPECT_EQ(f.editor.limitsLabel()->visible(), t.refused) << where.toStdString();
            EXPECT_EQ(f.editor.limitsLabel()->text(), f.limits);
            // The design stays as it is.
            EXPECT_TRUE(sent.isEmpty()) << where.toStdString();
            EXPECT_EQ(f.size, f.shown) << where.toStdString();
            EXPECT_EQ(editor->mainData().limitWidth(), limitWidth) << where.toStdString();
            EXPECT_EQ(editor->mainData().limitHeight(), limitHeight) << where.toStdString();
            EXPECT_EQ(prices.totalText(), total) << where.toStdString();
            // Leaving the field shows the design's value again.
            leave(f.editor.field());
            EXPECT_EQ(f.editor.field().text(), QString::number(f.shown)) << where.toStdString();
            EXPECT_FALSE(f.editor.refusing());
            EXPECT_FALSE(f.editor.limitsLabel()->visible());
        }
    }

    // Within the limits a size is taken: the carcass is redrawn and priced anew.
    replace(size().widthEditor().field(), "2400");
    EXPECT_FALSE(size().widthEditor().refusing());
    EXPECT_EQ(Data::REAL_WIDHT, 2400);
    EXPECT_NE(prices.totalText(), total);
}

// The two fields bound each other: the least height is the plinth plus 100, and the tallest plinth
// is the height less 100. A plinth of 300 asks for 400, so 350 is refused and 450 taken; 450 then
// allows a plinth of 350, so 400 is refused. A refused value leaves Data as it was.
TEST_F(SelectSizeScreenTest, TheHeightHoldsThePlinthAndTheShelfAboveIt) {
    // A taller plinth asks a taller carcass; a plinth that leaves no room is refused.
    replace(size().plinthEditor().field(), "300");
    EXPECT_EQ(Data::REAL_COCOL, 300);
    EXPECT_EQ(size().heightEditor().limitsLabel()->text(), "400 – 8000");
    sent.clear();
    replace(size().heightEditor().field(), "350");
    EXPECT_TRUE(size().heightEditor().refusing());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Data::REAL_HEIGHT, 2000);
    replace(size().heightEditor().field(), "450");
    EXPECT_EQ(Data::REAL_HEIGHT, 450);
    EXPECT_EQ(size().plinthEditor().limitsLabel()->text(), "0 – 350");
    replace(size().plinthEditor().field(), "400");
    EXPECT_TRUE(size().plinthEditor().refusing());
    EXPECT_EQ(Data::REAL_COCOL, 300);
    // Without the plinth the height only needs the shelf.
    size().plinthToggle().setSelected(false);
    EXPECT_EQ(size().heightEditor().limitsLabel()->text(), "100 – 8000");
}

TEST_F(SelectSizeScreenTest, ASideExtensionGoesWithTheNextRedrawAndTakesItsEditorsWithIt) {
    press(size().leftToggle());
    // Tapping the toggle sends this one command and no redraw; a redraw would take the extension
    // away again.
    EXPECT_EQ(sent, QStringList({"cahnge left prist value 1"}));
    EXPECT_TRUE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_GT(editor->leftData().verticalStore().size(), 0u) << "the extension is built";
    EXPECT_TRUE(size().leftEditor().getEnabled());
    EXPECT_TRUE(size().leftCornerToggle().isEnabled());
    press(size().leftCornerToggle());
    EXPECT_TRUE(Data::LEFT_PRYSTROYKA_ROUND);
    EXPECT_EQ(sent.last(), "set left rounds 0");

    // A height within the limits is taken and redraws the carcass. That clears the flag and the
    // built parts, and the toggle, the size editor and the corner toggle have to follow, or the
    // screen would show an extension that is gone.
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
    // The fraction is cut, not rounded: 75.8 is shown as 75.
    sizes(B::SET_COCOL, "75.8");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(size().widthEditor().field().text(), "2100");
    EXPECT_EQ(size().depthEditor().currentValue(), 0) << "a missing value reads as 0";
    EXPECT_EQ(size().plinthEditor().currentValue(), 75);

    sizes(B::SET_COCOL_ENABLE);
    EXPECT_TRUE(sent.isEmpty()) << "the plinth is on already";
    // Switching on a plinth that is on does nothing, so it is switched off first. Each real change
    // sends the switch and then one redraw with the sizes just opened, 2100 by 2500.
    sizes(B::SET_COCOL_DISABLE);
    EXPECT_EQ(sent, QStringList({"change cocol 0", "draw new rovu 2100 2500"}));
    EXPECT_FALSE(size().plinthEditor().getEnabled());
    sent.clear();
    sizes(B::SET_COCOL_ENABLE);
    EXPECT_EQ(sent, QStringList({"change cocol 1", "draw new rovu 2100 2500"}));
    EXPECT_EQ(Data::REAL_HEIGHT, 2500);

    sent.clear();
    // Unlike the plinth, a repeated corner value is not filtered: "true" twice sends the round
    // command twice, and "false" sends the square one.
    sizes(B::SET_LEFT_ROUND, "true");
    sizes(B::SET_LEFT_ROUND, "true");
    sizes(B::SET_LEFT_ROUND, "false");
    EXPECT_EQ(sent, QStringList({"set left rounds 0", "set left rounds 0", "set kvadra 0"}));
}

TEST_F(SelectSizeScreenTest, AScreenBuiltLaterReadsTheDesignAndAsksForTheSizeTipOncePerShowing) {
    int tips = 0;
    // Declared after `tips`, so the connection is destroyed before the counter that its handler
    // refers to.
    runtime::ScopedConnection tip = TipController::tipSignal.add(
        [&](const QString& command, runtime::DisplayObject* anchor, const QString&, const QString&) {
            if (command == TipController::SIZE_SELECT) {
                ++tips;
                EXPECT_EQ(anchor, &size().widthEditor());
            }
        });
    size().invalidate();
    toolkit.validate();
    size().invalidate();
    toolkit.validate();
    EXPECT_EQ(tips, 0) << "the first showing asked before the test listened";

    // The plinth goes first because its switch redraws the carcass, and a redraw removes a side
    // extension. In the other order the extension would be gone before the screen is left.
    press(size().plinthToggle());
    press(size().leftToggle());
    press(*size().forwardButton());
    // Coming back is a new showing: it asks for the tip once, and its controls must take their
    // state from the design rather than from their defaults.
    press(*shown<BuildInScreen>().backButton());
    EXPECT_EQ(tips, 1);
    EXPECT_FALSE(size().plinthToggle().isSelected());
    EXPECT_FALSE(size().plinthEditor().getEnabled());
    EXPECT_TRUE(size().leftToggle().isSelected()) << "the extension still stands";
    EXPECT_TRUE(size().leftEditor().getEnabled());
}
