/*
 * Checks value snapping, dragging, part looks and layout of sliders, and the flipping of a toggle
 * switch. The fixture gives the parts fixed skin sizes, so thumb positions follow from simple
 * sums: travel is the control's length minus the thumb's. Sliders made by the helper record each
 * announced value in a shared list, which shows both what was announced and what stayed silent.
 */
#include "UiFixture.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/ToggleSwitch.h"

#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

// Parts get plain sizes so that positions are easy to reason about.
class SliderTest : public UiFixture {
  protected:
    // The sizes that matter later are the slider thumb at 20 x 20, its tracks at 100 x 4, the
    // switch thumb at 30 x 30 and the switch track at 80 x 30.
    SliderTest() {
        theme->setStyle<Button>(Slider::kThumbStyleName,
                                [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::red, 20, 20)); });
        theme->setStyle<Button>(Slider::kMinimumTrackStyleName,
                                [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::blue, 100, 4)); });
        theme->setStyle<Button>(Slider::kMaximumTrackStyleName,
                                [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::gray, 100, 4)); });
        theme->setStyle<Button>(ToggleSwitch::kThumbStyleName,
                                [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::white, 30, 30)); });
        theme->setStyle<Button>(ToggleSwitch::kOnTrackStyleName,
                                [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::green, 80, 30)); });
    }

    // The range and step are set before the value, so the value is limited and snapped by them.
    // The listener is connected last, which keeps the setup out of the record.
    Slider* slider(double min, double max, double step, double value) {
        auto* s = new Slider;
        s->setRange(min, max);
        s->setStep(step);
        s->setValue(value);
        s->setPosition(100, 100);
        s->setSize(220, 20);  // a travel of 200 points for the thumb
        add(s);
        s->changed().add([this, s] { heard.push_back(s->value()); });
        return s;
    }
    std::vector<double> heard;
};

// The input is a raw value given to setValue; expected is what the slider should hold after
// snapping and limiting.
struct SnapCase {
    double min, max, step, input, expected;
};

class Snapping : public SliderTest, public ::testing::WithParamInterface<SnapCase> {};

}  // namespace

// Steps count from the minimum, not from zero. With minimum 3 and step 10, input 20 lies 1.7 steps
// up, rounds to 2 and gives 23. Input 99 would round to 103 and is held at the maximum of 100,
// though that is not a whole step.
TEST_P(Snapping, RoundsToTheStepCountedFromTheMinimumAndKeepsTheEnds) {
    const SnapCase& c = GetParam();
    Slider* s = slider(c.min, c.max, c.step, c.min);
    s->setValue(c.input);
    EXPECT_DOUBLE_EQ(s->value(), c.expected);
}

// 125 is exactly half way and goes up to 130. A step of 0 turns snapping off, so 0.37 stays. -13
// lies 1.48 steps of 25 above -50, which rounds to 1 and gives -25.
INSTANTIATE_TEST_SUITE_P(Cases, Snapping,
                         ::testing::Values(SnapCase{0, 8000, 10, 123, 120}, SnapCase{0, 8000, 10, 125, 130},
                                           SnapCase{3, 100, 10, 20, 23}, SnapCase{3, 100, 10, 99, 100},
                                           SnapCase{3, 100, 10, 94, 93}, SnapCase{0, 8000, 10, 99999, 8000},
                                           SnapCase{0, 8000, 10, -5, 0}, SnapCase{0, 1, 0, 0.37, 0.37},
                                           SnapCase{-50, 50, 25, -13, -25}));

TEST_F(SliderTest, AnnouncesChangesInCodeButNotTheSameValueAgain) {
    Slider* s = slider(0, 100, 10, 50);
    s->setValue(52);  // snaps to 50: no change
    s->setValue(70);
    s->setValue(70);
    // Limited to 100, and announced as the limited value rather than as 200.
    s->setValue(200);
    EXPECT_EQ(heard, (std::vector<double>{70, 100}));
}

TEST_F(SliderTest, DraggingTheThumbAnnouncesEachChangeAndTheTrackTakesNoTouch) {
    Slider* s = slider(0, 100, 10, 0);
    ASSERT_TRUE(s->thumb());
    const QPointF thumb = centreOf(*s->thumb());
    // At the minimum the thumb sits at the slider's left edge: 100 plus half its width of 20.
    EXPECT_DOUBLE_EQ(thumb.x(), 110);
    // The track is no target: a press on it away from the thumb changes nothing.
    tap(QPointF(250, 110));
    EXPECT_TRUE(heard.empty());
    // 200 points of travel for a range of 100: 2 points per unit, steps of 10 units.
    drag(thumb, thumb + QPointF(100, 0), 5);
    // 100 points are half the travel, so the value ends at 50, with one announcement for each step
    // of 10 passed on the way.
    EXPECT_EQ(heard, (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_DOUBLE_EQ(s->value(), 50);
    // Measured inside the slider: 50 units at 2 points each.
    EXPECT_DOUBLE_EQ(s->thumb()->x(), 100);
}

TEST_F(SliderTest, APartsCustomNameAddsItsLookAfterTheToolkitsPartLook) {
    theme->setStyle<Button>("bright thumb", [](Button& b) { b.setDefaultSkin(Skin::flat(Qt::yellow, 30, 30)); });
    for (const char* custom : {"bright thumb", "unknown thumb"}) {
        auto* s = new Slider;
        s->setCustomThumbStyleName(custom);
        s->setCustomMinimumTrackStyleName("unknown track");
        add(s);
        const bool bright = QString(custom) == "bright thumb";
        // The known name replaces the thumb skin of 20 with one of 30; the unknown one leaves 20
        // in force.
        EXPECT_DOUBLE_EQ(s->thumb()->width(), bright ? 30 : 20) << custom;
        EXPECT_DOUBLE_EQ(s->minimumTrack()->height(), 4) << "a name without a look keeps the toolkit's look";
    }
}

TEST_F(SliderTest, VerticalSliderHasItsMinimumAtTheBottom) {
    auto* s = new Slider;
    s->setDirection(Direction::Vertical);
    s->setRange(0, 10);
    s->setSize(20, 220);
    add(s);
    // Travel is 220 - 20 = 200, and y grows downwards, so the minimum has the largest y.
    EXPECT_DOUBLE_EQ(s->thumb()->y(), 200);
    s->setValue(10);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(s->thumb()->y(), 0);
    // The 100 x 4 track skins stand on end: a 4 point wide track, centred under the thumb.
    EXPECT_DOUBLE_EQ(s->maximumTrack()->width(), 4);
    // Centred across the slider's width: (20 - 4) / 2 = 8.
    EXPECT_DOUBLE_EQ(s->maximumTrack()->x(), 8);

    // Unsized, it is as long as the skins are wide and as wide as its thumb.
    auto* natural = new Slider;
    natural->setDirection(Direction::Vertical);
    add(natural);
    EXPECT_DOUBLE_EQ(natural->width(), 20);
    EXPECT_DOUBLE_EQ(natural->height(), 100);
}

TEST_F(SliderTest, ToggleSwitchFlipsOnTapAnnouncesRealChangesAndSlidesTheThumb) {
    auto* sw = add(new ToggleSwitch);
    sw->setPosition(50, 50);
    int changes = 0;
    sw->changed().add([&changes] { ++changes; });
    // No size was set, so the width comes from the track skin.
    EXPECT_DOUBLE_EQ(sw->width(), 80);
    tap(*sw);
    EXPECT_TRUE(sw->isSelected());
    // The selected state flips with the tap, while the thumb needs time to arrive; at rest it is
    // at 80 - 30 = 50.
    advance(0.3);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(), 50);
    // Already on, so nothing is announced.
    sw->setSelected(true);
    EXPECT_EQ(changes, 1);
    sw->setSelected(false);
    // After a change in code a validation pass is enough to bring the thumb back to 0, with no
    // time advanced.
    toolkit.validate();
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(sw->thumb()->x(), 0);
}
