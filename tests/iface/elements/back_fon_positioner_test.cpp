#include "iface/elements/BackFonPositioner.h"

#include "Signals.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/data/RovuBack.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Deliberately unequal to the middle of the 800 by 600 stage (400, 300), so a picture centred by
// the stage size instead of Data::CENTER_X and CENTER_Y fails the bounds checks.
constexpr double kCentreX = 560;
constexpr double kCentreY = 320;
// The unscaled picture fills the stage beside the tab column: 800 - 240 = 560 wide and the full
// 600 high.
constexpr double kAreaWidth = 800 - 240;
constexpr double kAreaHeight = 600;

// The panel as the interface frame shows it, over the real background root.
class BackFonPositionerTest : public UiFixture {
  protected:
    BackFonPositionerTest() {
        Data::STAGE_WID = 800;
        Data::STAGE_HEI = 600;
        Data::CONTAINER_HEIGHT = 540;  // below the header, with no banner
        Data::TABS_WIDTH = 240;
        Data::CENTER_X = kCentreX;
        Data::CENTER_Y = kCentreY;
        Data::TILE = false;
        back.createNew();
        Signals::backFonSignal.dispatch(Signals::SET_START_FON, QString(), 0, 0, nullptr);
        recorder.watch("fon", Signals::backFonSignal).watch("iface", IfaceSingnals::ifaceSignal);
        // The application's looks, and the positioner made once the layout metrics are known, as
        // the frame makes it.
        useApplicationTextTable();
        Data::language = "ru";
        NewThemeRoot::install(&toolkit);
        positioner.emplace();
        positioner->reset();
        add(positioner->container());
        recorder.clear();
    }
    ~BackFonPositionerTest() override {
        positioner->container()->removeFromParent();
        Data::language = "en";
    }

    QRectF picture() const { return back.picture()->getBounds(&back); }
    // The thumb's centre is read anew on each call, so the drag starts on the thumb at whatever
    // value the slider has.
    void dragThumb(runtime::ui::Slider& slider, QPointF by) {
        const QPointF from = centreOf(*slider.thumb());
        drag(from, from + by);
    }

    // Must stay above back, whose initializer takes it: members are built in declaration order.
    runtime::Juggler backJuggler;
    RovuBack back{backJuggler};
    std::optional<BackFonPositioner> positioner;
    BusRecorder recorder;
};

}  // namespace

TEST_F(BackFonPositionerTest, ThePanelStacksItsControlsAtItsWidth) {
    runtime::ui::ScrollContainer* panel = positioner->panel();
    EXPECT_TRUE(panel->styleNameList().contains("pos image cont"));
    EXPECT_DOUBLE_EQ(panel->width(), 240) << "the tab column's width, whose place it takes";
    ASSERT_EQ(panel->numItems(), 7);
    QStringList labels;
    double lastBottom = 0;
    for (int i = 0; i < panel->numItems(); ++i) {
        runtime::DisplayObject* item = panel->itemAt(i);
        if (auto* label = dynamic_cast<runtime::ui::Label*>(item))
            labels << label->text();
        EXPECT_NEAR(item->width(), 240 - 2 * 10, 1e-9) << "item " << i;
        EXPECT_GE(item->y(), lastBottom) << "item " << i;
        lastBottom = item->y() + item->height();
    }
    EXPECT_EQ(labels, (QStringList{"y", "x", "размер"})) << "in the language of the start";
    EXPECT_EQ(panel->itemAt(1), positioner->verticalSlider());
    EXPECT_EQ(positioner->verticalSlider()->direction(), runtime::ui::Direction::Vertical);
    EXPECT_DOUBLE_EQ(positioner->verticalSlider()->height(), 100);
    EXPECT_EQ(panel->itemAt(3), positioner->horizontalSlider());
    EXPECT_EQ(panel->itemAt(5), positioner->sizeSlider());
    EXPECT_EQ(panel->itemAt(6), positioner->doneButton());
    EXPECT_EQ(positioner->doneButton()->label(), "Готово");
    EXPECT_TRUE(positioner->doneButton()->styleNameList().contains("3d button"));

    // A language chosen later re-labels the panel.
    Data::language = "en";
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(dynamic_cast<runtime::ui::Label*>(panel->itemAt(4))->text(), "size");
    EXPECT_EQ(positioner->doneButton()->label(), "Done");
}

TEST_F(BackFonPositionerTest, SlidersMoveAndScaleThePictureAndResetBringsItBack) {
    auto& vertical = *positioner->verticalSlider();
    auto& horizontal = *positioner->horizontalSlider();
    auto& size = *positioner->sizeSlider();

    dragThumb(vertical, QPointF(0, -20));  // up: the picture moves up
    ASSERT_GT(vertical.value(), 0);
    // Stage y grows downwards, so a positive value is subtracted: a value of 20 would put the
    // centre at 300.
    EXPECT_NEAR(picture().center().y(), kCentreY - vertical.value(), 1e-9);
    dragThumb(horizontal, QPointF(30, 0));
    ASSERT_GT(horizontal.value(), 0);
    EXPECT_EQ(back.offset(), QPointF(horizontal.value(), vertical.value()));
    // The horizontal value has the opposite sense to the thumb: dragged right it grows, and the
    // picture goes left by that amount.
    EXPECT_NEAR(picture().center().x(), kCentreX - horizontal.value(), 1e-9);
    EXPECT_TRUE(recorder.lines().contains("fon: position change"));
    EXPECT_FALSE(recorder.lines().contains("fon: change scale"));

    // All the way to the left: the size slider's 0 still leaves a picture.
    dragThumb(size, QPointF(-1000, 0));
    ASSERT_DOUBLE_EQ(size.value(), 0);
    // At value 0 the scale is kMinScale rather than 0, which keeps the width above nothing.
    EXPECT_NEAR(picture().width(), kAreaWidth * RovuBack::kMinScale, 1e-9);
    EXPECT_GT(picture().height(), 0);

    recorder.clear();
    positioner->reset();
    // The scale goes first, then one position message for each of the two position sliders that
    // had moved.
    EXPECT_EQ(recorder.lines(),
              (QStringList{"fon: change scale", "fon: position change", "fon: position change"}));
    EXPECT_EQ(back.offset(), QPointF(0, 0));
    // With the constants this is the rectangle at (280, 20), 560 by 600.
    EXPECT_EQ(picture(),
              QRectF(kCentreX - kAreaWidth / 2, kCentreY - kAreaHeight / 2, kAreaWidth, kAreaHeight))
        << "centred and unscaled again";

    recorder.clear();
    positioner->reset();
    EXPECT_TRUE(recorder.lines().isEmpty()) << "sliders already at their defaults send nothing";
}

TEST_F(BackFonPositionerTest, DoneEndsThePositionerAndThePanelOutlivesBeingTakenAway) {
    tap(*positioner->doneButton());
    EXPECT_EQ(recorder.lines(), QStringList{"iface: end positioner"});

    // Taken away and shown again, as the frame does on every "start positionser".
    positioner->container()->removeFromParent();
    ASSERT_NE(positioner->container(), nullptr);
    positioner->reset();
    add(positioner->container());
    // The position range reaches both sides of the default 0, so a drag to the left gives a
    // negative offset.
    dragThumb(*positioner->horizontalSlider(), QPointF(-30, 0));
    EXPECT_LT(back.offset().x(), 0);
}
