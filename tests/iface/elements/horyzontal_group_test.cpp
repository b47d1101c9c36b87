// The numeric editor keeps its field, its slider and its value together: what the user types or
// drags reaches the callback, what code writes does not.
#include "iface/elements/HoryzontalGroup.h"

#include "iface/IfaceFixture.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TextInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Builds editors wired to a shared call log, so a test can compare what reached the callback with
// what the field, value and slider show.
class HoryzontalGroupTest : public IfaceFixture {
  protected:
    // The callback reads the value back from the editor instead of being handed a number, so the
    // editor must have stored the new value before it calls.
    HoryzontalGroup* make(int value) {
        auto* editor = new HoryzontalGroup([this](HoryzontalGroup& e) { calls.push_back(e.currentValue()); },
                                           value, 0, 8000, QStringLiteral("X"));
        editor->setWidth(300);
        return add(editor);
    }
    // Drags the slider's thumb sideways by dx points.
    void dragThumb(HoryzontalGroup& editor, double dx) {
        // Layout has to be settled first, or the thumb's centre would be taken from a stale
        // position and the press could miss it.
        toolkit.validate();
        const QPointF from = centreOf(*editor.slider().thumb());
        drag(from, from + QPointF(dx, 0));
    }
    std::vector<int> calls;
};

// Field text, value and slider position are expected separately because they may differ: typing
// 9000 leaves the value at 9000 and the slider at its end, 8000.
struct Case {
    const char* what;
    int start;
    std::function<void(HoryzontalGroupTest&, HoryzontalGroup&)> act;
    std::vector<int> calls;
    QString field;
    int value;
    double slider;
};

}  // namespace

TEST_F(HoryzontalGroupTest, WhatTheUserTypesOrDragsIsCalledBackAndWhatCodeWritesIsNot) {
    const std::vector<Case> cases = {
        {"a number beyond the slider is kept as typed",
         0,
         [](auto&, HoryzontalGroup& e) {
             // An emptied field counts as 0. The value is 0 already, so this is no change and the
             // expected calls start at 9.
             replace(e.field(), "");
             type(e.field(), "9000");
         },
         {9, 90, 900, 9000},
         "9000",
         9000,
         8000},
        {"the slider's own end typed after that is still a change",
         0,
         [](auto&, HoryzontalGroup& e) {
             // The slider stands at 8000 after both entries, so a change has to be judged against
             // the value, not the slider; otherwise the second call would be lost.
             replace(e.field(), "9000");
             replace(e.field(), "8000");
         },
         {9000, 8000},
         "8000",
         8000,
         8000},
        {"a number between the steps is kept; the slider shows the nearest step",
         0,
         [](auto&, HoryzontalGroup& e) { replace(e.field(), "123"); },
         {123},
         "123",
         123,
         120},
        {"deleting digits sends each shorter number, then typing grows it again",
         1500,
         [](auto&, HoryzontalGroup& e) {
             // 1500 shrinks to 150, 15, 1 and then an empty field, which is called back as 0. The
             // slider ends at 30 because 25 lies midway between steps of 10 and goes up.
             backspace(e.field(), 4);
             type(e.field(), "25");
         },
         {150, 15, 1, 0, 2, 25},
         "25",
         25,
         30},
        {"writing the value shows it and calls nothing",
         1500,
         [](auto&, HoryzontalGroup& e) { e.setCurrentValue(700); },
         {},
         "700",
         700,
         700},
    };
    for (const Case& c : cases) {
        // Cleared before the editor is built, so a callback raised during construction would also
        // fail the case.
        calls.clear();
        HoryzontalGroup* editor = make(c.start);
        c.act(*this, *editor);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(editor->field().text(), c.field) << c.what;
        EXPECT_EQ(editor->currentValue(), c.value) << c.what;
        EXPECT_DOUBLE_EQ(editor->slider().value(), c.slider) << c.what;
        editor->dispose();
    }
}

TEST_F(HoryzontalGroupTest, ADragAfterATypedNumberShowsTheSlidersValue) {
    HoryzontalGroup* editor = make(0);
    replace(editor->field(), "123");
    // Drops the call for 123, leaving the log to the drag alone.
    calls.clear();
    dragThumb(*editor, 60);
    ASSERT_FALSE(calls.empty()) << "each step of the drag is a change";
    const int dragged = static_cast<int>(editor->slider().value());
    EXPECT_GT(dragged, 120);
    // The drag starts from the slider's 120, not the typed 123, so the odd 3 must not survive in
    // the result.
    EXPECT_EQ(dragged % 10, 0);
    EXPECT_EQ(calls.back(), dragged);
    EXPECT_EQ(editor->currentValue(), dragged);
    EXPECT_EQ(editor->field().text(), QString::number(dragged));
}

TEST_F(HoryzontalGroupTest, DisablingTakesTheSliderAndTheFieldTogether) {
    HoryzontalGroup* editor = make(100);
    editor->setEnabled(false);
    EXPECT_FALSE(editor->getEnabled());
    EXPECT_FALSE(editor->field().isEnabled());
    dragThumb(*editor, 60);
    EXPECT_TRUE(calls.empty()) << "a disabled slider does not move";
    editor->setEnabled(true);
    EXPECT_TRUE(editor->getEnabled());
    EXPECT_TRUE(editor->field().isEnabled());
}

TEST_F(HoryzontalGroupTest, AnEditorWithLimitsRefusesANumberOutsideThemUntilTheFieldIsLeft) {
    HoryzontalGroup* editor = make(1500);
    // Limits change how typing is treated: without them 9000 is kept, with them a number outside
    // 100 to 8000 is refused.
    editor->setLimits(100, 8000);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(editor->slider().minimum(), 100);
    ASSERT_NE(editor->limitsLabel(), nullptr);
    EXPECT_FALSE(editor->limitsLabel()->visible());
    // Measured while the limits label is hidden, as the baseline for the taller row below.
    const double rowHeight = editor->height();

    focus(editor->field());
    // 50 is under the minimum, yet the text must stay so that the user can go on typing towards a
    // valid number.
    replace(editor->field(), "50");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(editor->currentValue(), 1500);
    EXPECT_DOUBLE_EQ(editor->slider().value(), 1500) << "the slider stays with the value";
    EXPECT_EQ(editor->field().text(), "50");
    EXPECT_TRUE(editor->field().showsError());
    EXPECT_TRUE(editor->limitsLabel()->visible());
    EXPECT_EQ(editor->limitsLabel()->text(), "100 – 8000");
    EXPECT_GT(editor->height(), rowHeight) << "the limits take a line beneath the field";

    // A number within the limits is taken at once and clears the refusal.
    type(editor->field(), "0");
    EXPECT_EQ(calls, std::vector<int>{500});
    EXPECT_FALSE(editor->field().showsError());
    replace(editor->field(), "0");
    leave(editor->field());
    EXPECT_EQ(editor->field().text(), "500") << "the value again once the field is left";
    EXPECT_FALSE(editor->refusing());
    EXPECT_FALSE(editor->limitsLabel()->visible());

    // So does the end of the entry.
    replace(editor->field(), "9000");
    QTest::keyClick(&editor->field().editor(), Qt::Key_Return);
    EXPECT_EQ(editor->field().text(), "500");
    EXPECT_FALSE(editor->refusing());

    // And a drag of the slider.
    replace(editor->field(), "9000");
    dragThumb(*editor, 60);
    EXPECT_FALSE(editor->refusing());
    // Compared with the current value because the distance dragged depends on the slider's layout;
    // a leftover 9000 would fail here.
    EXPECT_EQ(editor->field().text(), QString::number(editor->currentValue()));
}
