// Keyboard use of the toolkit: Tab and Shift+Tab in reading order, Space, Enter and the arrows on
// the focused control, Escape on what was opened last, and the focus indicator shown only while
// keys are in use.
#include "runtime/ui/Alert.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace runtime::ui;

// Sends keys straight to the toolkit's focus handling and reads back which control has the focus
// and whether its ring is shown.
class FocusTest : public UiFixture {
  protected:
    // The base constructor has already set a plain Theme; this replaces it in the toolkit. The
    // fixture's theme member still points at the earlier one.
    FocusTest() { toolkit.setTheme(std::make_shared<BaseTheme>()); }

    // The position is set first because add() runs the layout pass.
    template <class T>
    T* place(T* control, double x, double y) {
        control->setPosition(x, y);
        return add(control);
    }

    // Returns whether the toolkit made use of the key. The layout pass follows the key, so the
    // ring and the control's state are up to date when the test reads them.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const bool used = toolkit.focus().keyPressed(key, modifiers);
        toolkit.validate();
        return used;
    }

    Control* focused() { return toolkit.focus().focus(); }

    // Index -1 is the last child, so this relies on the ring lying on top of the focused control's
    // own children. Null means no focus or a hidden ring.
    runtime::DisplayObject* indicator() {
        Control* control = focused();
        if (!control || !toolkit.focus().isIndicatorShown()) {
            return nullptr;
        }
        return control->getChildAt(-1);
    }
};

TEST_F(FocusTest, TabGoesThroughTheControlsOnShowRowByRowAndShiftTabGoesBack) {
    // Two rows, added out of order; the second row's right button sits a little higher.
    auto* b = place(new Button("b"), 200, 20);
    auto* d = place(new Button("d"), 300, 96);
    auto* a = place(new Button("a"), 20, 24);
    auto* c = place(new Slider, 20, 100);
    auto* disabled = place(new Button("disabled"), 400, 20);
    disabled->setEnabled(false);
    auto* hidden = place(new Button("hidden"), 500, 20);
    hidden->setVisible(false);
    place(new Label("not a control that takes the focus"), 600, 20);

    // Controls whose tops differ by a few points share a row and go left to right: a at y 24 comes
    // before b at y 20, and c at y 100 before d at y 96. Sorting by y alone would give b, a, d, c.
    const std::vector<Control*> expected{a, b, c, d};
    EXPECT_EQ(toolkit.focus().focusOrder(), expected);
    std::vector<Control*> visited;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(press(Qt::Key_Tab));
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, (std::vector<Control*>{a, b, c, d, a})) << "round again after the last";
    // Backtab is how Qt usually reports Shift+Tab; the plain Tab key with the Shift modifier below
    // must do the same. From a, the first, it goes round to d.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), d);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), c);
}

TEST_F(FocusTest, SpaceAndEnterPressTheFocusedButtonOrToggleAndArrowsMoveASliderByItsStep) {
    auto* button = place(new Button("go"), 20, 20);
    auto* toggle = place(new ToggleButton, 120, 20);
    auto* toggleSwitch = place(new ToggleSwitch, 220, 20);
    auto* slider = place(new Slider, 20, 100);
    slider->setRange(0, 100);
    slider->setStep(10);
    slider->setValue(50);
    int taps = 0;
    button->triggered().add([&] { ++taps; });

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), button);
    // Space and Return each give a full press and release, hence two triggers.
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(press(Qt::Key_Left)) << "a button has no use for arrows";

    press(Qt::Key_Tab);
    // Key_Enter is the keypad's key, a different code from Key_Return above.
    press(Qt::Key_Enter);
    EXPECT_TRUE(toggle->isSelected());
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_TRUE(toggleSwitch->isSelected());

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), slider);
    int changes = 0;
    // Connected after setValue(50), so that is not counted. The keys then take the value through
    // 60, 70, 60, 50 and 40: five changes of one step.
    slider->changed().add([&] { ++changes; });
    press(Qt::Key_Right);
    EXPECT_EQ(slider->value(), 60);
    press(Qt::Key_Up);
    EXPECT_EQ(slider->value(), 70);
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(changes, 5) << "each step announced, as a drag would";

    // A disabled button keeps the key but does nothing.
    button->setEnabled(false);
    // The slider is last in the order, so Tab goes round to the start, where the button would be
    // next.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), toggle) << "the disabled button is passed over";
}

TEST_F(FocusTest, TheIndicatorShowsAtItsPaddingsOnlyAfterAKeyAndATouchHidesItAndMovesTheFocus) {
    auto* first = place(new Button("first"), 20, 20);
    auto* second = place(new Button("second"), 200, 20);
    auto* third = place(new Button("third"), 400, 20);
    EXPECT_EQ(indicator(), nullptr);

    press(Qt::Key_Tab);
    // The pointer is used again after the ring has left this button, so the ring must be detached
    // then and not deleted.
    runtime::DisplayObject* ring = indicator();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring, first->getChildAt(-1)) << "drawn over the control's own pictures";
    const double padding = ThemeMetrics().focusPadding;
    // A positive padding moves every side inwards and a negative one outwards: -2 would put the
    // ring 2 points outside the button.
    const QRectF around = first->getBounds(nullptr).adjusted(padding, padding, -padding, -padding);
    EXPECT_EQ(ring->getBounds(nullptr), around);
    EXPECT_FALSE(ring->touchable());

    // A finger on the second: no indicator, the focus is there, and Tab goes on from it.
    tap(*second);
    EXPECT_EQ(focused(), second);
    EXPECT_EQ(indicator(), nullptr);
    EXPECT_EQ(ring->parent(), nullptr) << "the ring is gone from the first";
    press(Qt::Key_Tab);
    // Going on from the first button would have led to the second, so this shows that the touch
    // moved the starting point.
    EXPECT_EQ(focused(), third);
    ASSERT_NE(indicator(), nullptr);
    EXPECT_EQ(indicator()->parent(), third);

    // Hidden with its control.
    third->setVisible(false);
    toolkit.validate();
    EXPECT_EQ(indicator(), nullptr);
}

TEST_F(FocusTest, AModalAlertKeepsTheFocusAndEscapeClosesTheLastOpenedFirst) {
    auto* under = place(new Button("under"), 20, 20);
    int underTaps = 0;
    under->triggered().add([&] { ++underTaps; });
    // Gives the focus to a button below, so the alert has a focus to take away when it opens.
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), under);
    auto* origin = place(new Button("origin"), 200, 20);
    auto* content = new Label("callout");
    // Opened before the alert, so Escape must reach it second. The references turn false once
    // their object is gone, which lets the test ask after a close.
    runtime::ObjectRef<Callout> callout = Callout::show(toolkit, content, origin);
    runtime::ObjectRef<Alert> alert = Alert::show(toolkit, "Title", "Message", {"Yes", "No"});
    // Starts at 0 so that the -1 below can only have come from closed().
    int result = 0;
    alert->closed().add([&](int index) { result = index; });
    toolkit.validate();

    // Only the alert's two buttons take part while it is open.
    EXPECT_FALSE(press(Qt::Key_Space)) << "what lies below the alert takes no keys";
    EXPECT_EQ(underTaps, 0);
    EXPECT_EQ(indicator(), nullptr);
    const std::vector<Control*> order = toolkit.focus().focusOrder();
    ASSERT_EQ(order.size(), 2u);
    for (Control* control : order) {
        EXPECT_TRUE(alert->contains(control));
    }
    press(Qt::Key_Tab);
    EXPECT_TRUE(alert->contains(focused()));

    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(alert);
    EXPECT_EQ(result, -1) << "closed with no button pressed";
    ASSERT_TRUE(callout);
    EXPECT_TRUE(callout->isOpen());
    EXPECT_TRUE(press(Qt::Key_Escape));
    // Accepts a callout that is already deleted as well as one that is closed but still exists.
    EXPECT_FALSE(callout && callout->isOpen());
    EXPECT_FALSE(press(Qt::Key_Escape)) << "nothing left to close";

    // A busy alert has no button to answer it with: Escape leaves it open.
    runtime::ObjectRef<Alert> busy = Alert::show(toolkit, QString(), QString(), {});
    toolkit.validate();
    // The key counts as used although nothing closes, so it is not passed on to whatever else
    // might handle Escape.
    EXPECT_TRUE(press(Qt::Key_Escape));
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->isOpen());
}

}  // namespace
