/*
 * Drives the layer stack through the same buses as the program and reads the outcome from its
 * containers. Tab, mode and scheme changes go through StateController's signal, drawing commands
 * through VisualSignals, and the fixture answers the request for the cost text. Opening the
 * "final" tab captures the layers and lays the pictures out above that text. Some of the state,
 * such as the Data values, is static, so it is shared beyond a single stack.
 */
#include "rovu/main/Visualizator.h"

#include "Signals.h"
#include "iface/QevContainer.h"
#include "iface/elements/FinalContainer.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/Image.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/UiFixture.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The layer stack on a toolkit's tree, with the tab state in front of it as at start-up, and a
// price model that answers the cost text request with costText.
class VisualizatorTest : public UiFixture {
  protected:
    VisualizatorTest() {
        Data::setMobileMode(false);
        stack = add(new Visualizator);
        state = std::make_unique<StateController>();
        // The answer is dispatched on the same bus from inside the request, so the text arrives
        // before the request returns. The callback ignores its own UPDATE_IN_FINAL, which keeps
        // this from recursing. It reads costText at that moment, so a test can change the text
        // beforehand.
        price = CostSignals::callbackSignal.add(
            [this](const QString& command, const QString&, const QString&, double) {
                if (command == CostSignals::GET_FINAL_STRING) {
                    CostSignals::callbackSignal.dispatch(CostSignals::UPDATE_IN_FINAL, "", costText, 0);
                }
            });
        recorder.watch("data", Signals::signalData).watch("print", PrinrtSignals::printSignal);
    }

    // Validates straight after the switch so that positions and sizes are settled when a test
    // reads them.
    void tab(const QString& id) {
        StateController::stateChanger.dispatch(StateController::CHANGE_TAB, id, true);
        toolkit.validate();
    }
    void mode3d(bool on) { StateController::stateChanger.dispatch(StateController::CHANGE_MODE, "", on); }
    // Commands that concern no particular object, such as FADE_DOORS, leave the second argument
    // null.
    void visual(const QString& command, runtime::DisplayObject* object = nullptr) {
        VisualSignals::signalVisual.dispatch(command, object);
    }
    // Returns a bare heap object with its position set; the caller has to put it into a layer or
    // delete it.
    runtime::Quad* quad(double x, double y, double w, double h) {
        auto* q = new runtime::Quad(w, h, Qt::red);
        q->setPosition(x, y);
        return q;
    }

    Visualizator* stack;
    std::unique_ptr<StateController> state;
    QString costText = "total 100";
    // Declared after costText, which the callback reads, so it is destroyed before that text.
    runtime::ScopedConnection price;
    BusRecorder recorder;
};

// The expected rows fill these five flags by position, so a change in their order silently changes
// what each row means.
struct Shown {
    bool content, doors, outline, doorOutline, final;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failure would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "content " << s.content << " doors " << s.doors << " outline " << s.outline << " door outline "
        << s.doorOutline << " final " << s.final;
}

}  // namespace

TEST_F(VisualizatorTest, TabsAndThreeDModeLeaveTheLayersAsTheStepNeeds) {
    struct Case {
        const char* what;
        // Stored as a function so that the steps run inside the loop, after the reset, and not
        // while the table is being built.
        std::function<void()> steps;
        Shown expected;
    };
    // The result view keeps the drawing of the step it was opened from: carcass for size, doors
    // for doors. The last row leaves 3D mode on another tab and expects the doors and their lines
    // back on return.
    const std::vector<Case> cases = {
        {"result from the doors step", [&] { tab("doors"), tab("final"); }, {false, true, true, true, true}},
        {"result from the size step", [&] { tab("main"), tab("final"); }, {true, false, true, false, true}},
        {"3D on at the doors step", [&] { tab("doors"), mode3d(true); }, {false, false, false, true, false}},
        {"3D on at doors, size, 3D off, doors",
         [&] { tab("doors"), mode3d(true), tab("main"), mode3d(false), tab("doors"); },
         {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        // All rows use one stack, and the third leaves 3D mode on, so each starts from the size
        // tab with the mode off. Clearing the record per row means the check after the loop sees
        // only the last row's messages.
        tab("main");
        mode3d(false);
        recorder.clear();
        c.steps();
        const Shown shown{stack->contentContainer().visible(), stack->doorContainer().visible(),
                          stack->outlineContainer().visible(), stack->outlineContainerDoors().visible(),
                          stack->scrollContainer().visible()};
        EXPECT_EQ(shown, c.expected) << c.what;
    }
    // Leaving 3D mode on another step still brings the door editor's dimension lines back.
    EXPECT_TRUE(recorder.of("data").contains("data: SHOW door outlines"));
}

TEST_F(VisualizatorTest, TheFinalViewPlacesTheCapturesAndTheCostText) {
    struct Case {
        const char* what;
        bool doors;
        // The text starts 100 below the door picture, which itself lies 50 below the outline
        // picture. An empty door layer is 1 high: 120 + 50 + 1 + 100 = 271. With the 80 high door
        // it is 350.
        double costY;  // the outline picture is 120 high
    };
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, "", false);  // interior mode
    visual(VisualSignals::ADD, quad(10, 10, 200, 100));
    visual(VisualSignals::ADD_OUTLINER, quad(-5, -5, 300, 120));
    visual(VisualSignals::ADD_OUTLINER_DOORS, quad(0, 0, 160, 90));
    runtime::Quad* door = quad(0, 0, 150, 80);
    // The order of the cases matters: the door added in the second one stays in the layer, so the
    // case without doors has to come first.
    for (const Case& c : {Case{"no doors", false, 120 + 151}, Case{"one door", true, 120 + 150 + 80}}) {
        if (c.doors) {
            visual(VisualSignals::ADD_DOOR, door);
        }
        recorder.clear();
        // In the second round the result tab is already open, so this also covers rebuilding the
        // view with a changed drawing.
        tab("final");
        const ScreenCaster& caster = stack->screenCaster();
        using Row = std::tuple<runtime::Image*, QPointF, QSizeF>;
        // Each picture lies against the others as its layer does: the carcass (from 10, 10) under
        // its dimension lines (from -5, -5); the doors (from 0, 0) under theirs (from 0, 0), 50
        // below the carcass's lines.
        const std::vector<Row> rows = {
            {caster.contentImage(), {15, 15}, {200, 100}},
            {caster.outlineImage(), {0, 0}, {300, 120}},
            {caster.doorImage(), {5, 170}, c.doors ? QSizeF(150, 80) : QSizeF(1, 1)},
            {caster.doorOutlineImage(), {5, 170}, {160, 90}},
        };
        std::vector<runtime::DisplayObject*> pictures;
        // The lowest corner, -5, becomes the origin: the carcass moves from 10 to 10 + 5 = 15. The
        // doors move from 0 to 5 across, and down to 120 + 50 = 170.
        for (const auto& [image, at, size] : rows) {
            ASSERT_NE(image, nullptr) << c.what;
            EXPECT_EQ(image->bounds(), QRectF(at, size)) << c.what;
            pictures.push_back(image);
        }
        // The order is compared as well as the members: carcass, its lines, doors, their lines.
        EXPECT_EQ(stack->finalContainer().holder(), pictures) << c.what;
        FinalContainer& scroll = stack->scrollContainer();
        EXPECT_EQ(stack->finalContainer().parent(), static_cast<runtime::Sprite*>(&scroll.contentGroup()));
        EXPECT_EQ(scroll.costText().y(), c.costY) << c.what;
        EXPECT_EQ(scroll.costText().text(), "total 100");
        EXPECT_EQ(scroll.pos(), QPointF(Data::TABS_WIDTH, Data::HEADER_HEIGHT));
        // The drawing went out at full strength and is back at interior opacity.
        EXPECT_EQ(stack->contentContainer().alpha(), 0);
        EXPECT_EQ(stack->doorContainer().alpha(), 0);
        // The list is exact: one message per picture in capture order, and the request for the PDF
        // only after all four.
        EXPECT_EQ(recorder.of("print"),
                  (QStringList{"print: add corpus", "print: add corpus outliner", "print: doors add",
                               "print: doors out", "print: generate pdf"}));
    }
}

TEST_F(VisualizatorTest, OpeningTheResultTwiceKeepsFourPicturesAndReleasesTheOldOnes) {
    visual(VisualSignals::ADD, quad(0, 0, 50, 50));
    tab("final");
    // ObjectRef is used because the second opening destroys these pictures; a raw pointer could
    // not be asked whether its object still exists.
    std::vector<runtime::ObjectRef<runtime::DisplayObject>> old;
    for (runtime::DisplayObject* picture : stack->finalContainer().holder()) {
        old.emplace_back(picture);
    }
    tab("final");
    // Children and holder are counted separately, since a stale entry could remain in either.
    // Adding without clearing would give 8.
    EXPECT_EQ(stack->finalContainer().numChildren(), 4);
    EXPECT_EQ(stack->finalContainer().holder().size(), 4u);
    for (const auto& picture : old) {
        EXPECT_TRUE(picture.isGone());
    }
    // Any other tab clears and hides the final view.
    tab("main");
    EXPECT_EQ(stack->finalContainer().numChildren(), 0);
    EXPECT_FALSE(stack->scrollContainer().visible());
}

TEST_F(VisualizatorTest, ANewCostTextKeepsItsPlaceAndResizesTheScrolledArea) {
    tab("final");
    FinalContainer& scroll = stack->scrollContainer();
    const double y = scroll.costText().y();
    const double before = scroll.maxVerticalScrollPosition();
    // The text is replaced before the command goes out, because the fixture hands over whatever
    // costText holds when asked.
    costText = QString("line\n").repeated(200);
    visual(VisualSignals::UPDATE_FINAL_STRING_ONLY);
    // A command sent directly does not validate as tab() does, so the new scroll range has to be
    // worked out here before it is read.
    toolkit.validate();
    EXPECT_EQ(scroll.costText().y(), y);
    EXPECT_EQ(scroll.costText().text(), costText);
    // The 200 lines must lengthen the scroll range clearly; the margin of 100 rules out a mere
    // rounding change.
    EXPECT_GT(scroll.maxVerticalScrollPosition(), before + 100);
}

// Opacity and visibility are told apart here: a layer at opacity 0 still takes touches, a hidden
// one does not.
TEST_F(VisualizatorTest, ADragHandleInALayerAtOpacityZeroStillTakesTheFinger) {
    struct Case {
        const char* what;
        bool schemeMode;
        bool hidden;
        bool touched;
    };
    for (const Case& c :
         {Case{"interior mode", false, false, true}, Case{"blueprint mode", true, false, true},
          Case{"hidden layer", true, true, false}}) {
        StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, "", c.schemeMode);
        // Set in every round, so the hidden state of one case cannot carry over into another.
        stack->contentContainer().setVisible(!c.hidden);
        runtime::Quad* handle = quad(100, 100, 30, 30);
        int moves = 0;
        runtime::ScopedConnection finger = handle->onTouch().add([&](runtime::TouchEvent& e) {
            if (e.phase() == runtime::TouchPhase::Moved) {
                ++moves;
            }
        });
        visual(VisualSignals::ADD, handle);
        // Starts at the centre of the 30 x 30 handle, 100 + 15 on both axes, and moves 45 to the
        // right.
        drag(QPointF(115, 115), QPointF(160, 115));
        EXPECT_EQ(moves > 0, c.touched) << c.what;
        // Taken out of the layer before the delete, so the layer is not left holding a destroyed
        // object.
        visual(VisualSignals::REMOVE, handle);
        delete handle;
    }
}

TEST_F(VisualizatorTest, DoorPanelsStayUnderDoorLinesAndFadedDoorsWaitForTheDoorStep) {
    runtime::Quad* line = quad(0, 0, 10, 10);
    runtime::Quad* panel = quad(0, 0, 10, 10);
    visual(VisualSignals::ADD_DOOR, line);
    visual(VisualSignals::ADD_DOOR_TEXURE, panel);
    // The panel was added after the line and still has the lower index, so it is drawn beneath it
    // whatever the order of arrival.
    EXPECT_EQ(stack->doorContainer().getChildIndex(panel), 0);
    EXPECT_EQ(stack->doorContainer().getChildIndex(line), 1);
    // A visual that is not in the layer is only reported.
    runtime::Quad stranger(5, 5);
    // The count of 2 afterwards shows that the failed removal took nothing else out.
    visual(VisualSignals::REMOVE_DOOR_VISUAL, &stranger);
    EXPECT_EQ(stack->doorContainer().numChildren(), 2);

    visual(VisualSignals::FADE_DOORS);
    EXPECT_FALSE(stack->doorContainer().visible());
    EXPECT_FALSE(stack->outlineContainerDoors().visible());
    // Showing the doors does not bring their dimension lines back; those stay hidden until the
    // state bus sends UPDATE_DOOR_CONTAINER with true.
    visual(VisualSignals::SHOW_DOORS);
    EXPECT_FALSE(stack->outlineContainerDoors().visible());
    StateController::stateChanger.dispatch(StateController::UPDATE_DOOR_CONTAINER, "", true);
    EXPECT_TRUE(stack->outlineContainerDoors().visible());

    // The command carries no coordinates, so the new origin has to be in Data before it is sent.
    Data::ROVU_X = 70;
    Data::ROVU_Y = 30;
    visual(VisualSignals::UPDATE_CONTINER);
    // The four drawing layers must share one origin, or the dimension lines would no longer lie on
    // the parts they measure.
    for (QevContainer* layer : {&stack->contentContainer(), &stack->doorContainer(),
                                &stack->outlineContainer(), &stack->outlineContainerDoors()}) {
        EXPECT_EQ(layer->pos(), QPointF(70, 30)) << layer->idName.toStdString();
    }
}
