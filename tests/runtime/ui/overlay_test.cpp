#include "UiFixture.h"

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Quad.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

class OverlayTest : public UiFixture {
  protected:
    // A button under everything, counting its taps.
    Button* below() {
        auto* b = new Button("below");
        b->setSize(200, 100);
        b->setPosition(300, 250);
        add(b);
        b->triggered().add([this] { ++belowTaps; });
        return b;
    }
    int belowTaps = 0;
};

}  // namespace

TEST_F(OverlayTest, AlertBlocksTouchesBelowReportsItsButtonAndNeverWaits) {
    Button* under = below();
    std::vector<int> results;
    Alert* alert = Alert::show(toolkit, "Title", "Message", {"Yes", "No"});
    // show() returned at once: no nested event loop ran.
    alert->closed().add([&results](int r) { results.push_back(r); });
    toolkit.validate();
    ObjectRef<Alert> ref(alert);
    EXPECT_TRUE(alert->isOpen());
    // Anywhere off the alert the overlay takes the touch.
    tap(QPointF(10, 10));
    tap(QPointF(310, 260));
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(alert->isOpen());
    ASSERT_EQ(alert->buttons().size(), 2u);
    tap(*alert->buttons()[1]);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(ref) << "deleted at the validation pass after closing";
    tap(*under);
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(OverlayTest, ANonModalAlertLeavesWhatLiesBelowItTouchable) {
    below();
    Alert* alert = Alert::show(toolkit, "Notice", "Message", {"OK"}, nullptr, QString(), /*modal=*/false);
    toolkit.validate();
    tap(QPointF(10, 10));  // off the alert, where a modal overlay would swallow the touch
    EXPECT_TRUE(alert->isOpen());
    tap(QPointF(310, 590));
    tap(QPointF(490, 260));
    EXPECT_GE(belowTaps, 1) << "the button below still takes taps beside the alert";
}

TEST_F(OverlayTest, AlertClosesFromCodeOnceAndCanBeAskedWhetherItIsOpen) {
    below();
    std::vector<int> results;
    Alert* alert = Alert::show(toolkit, "", "Busy", {});
    alert->closed().add([&results](int r) { results.push_back(r); });
    toolkit.validate();
    EXPECT_EQ(toolkit.popUps().count(), 1);
    alert->close();
    EXPECT_FALSE(alert->isOpen());
    alert->close();
    EXPECT_EQ(results, std::vector<int>{-1});
    EXPECT_EQ(toolkit.popUps().count(), 0);
    toolkit.validate();
    tap(QPointF(400, 300));
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(OverlayTest, PopUpsStayInFrontOfWhatIsAddedLater) {
    Alert::show(toolkit, "Title", "Message", {"OK"});
    toolkit.validate();
    below();
    tap(QPointF(400, 300));
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(OverlayTest, CalloutPointsAtItsOriginAndClosesOnATapOutside) {
    auto* origin = new Button("origin");
    origin->setSize(100, 40);
    origin->setPosition(50, 50);
    add(origin);
    auto* content = new Quad(150, 80, Qt::white);
    Callout* callout = Callout::show(toolkit, content, origin);
    int closings = 0;
    callout->closed().add([&closings] { ++closings; });
    toolkit.validate();
    EXPECT_EQ(callout->position(), CalloutPosition::Below);
    EXPECT_GE(callout->y(), 90);
    // A tap inside keeps it, as does a tap on its origin (which handles its own touches).
    tap(*content);
    tap(*origin);
    EXPECT_TRUE(callout->isOpen());
    // Without an overlay, the outside tap also reaches what is there.
    Button* under = below();
    ObjectRef<Callout> ref(callout);
    tap(*under);
    EXPECT_FALSE(ref) << "closed and deleted";
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(OverlayTest, CalloutGoesAboveAnOriginNearTheBottomAndStaysOnTheStage) {
    Button* under = below();
    auto* origin = new Button("origin");
    origin->setSize(60, 40);
    origin->setPosition(760, 540);
    add(origin);
    Callout* callout = Callout::show(toolkit, new Quad(200, 100), origin, true);
    toolkit.validate();
    EXPECT_EQ(callout->position(), CalloutPosition::Above);
    const QRectF box = callout->getBounds(nullptr);
    EXPECT_LE(box.right(), 800);
    EXPECT_LE(box.bottom(), 540);
    // Modal: the outside tap closes it and reaches nothing below.
    ObjectRef<Callout> ref(callout);
    tap(*under);
    EXPECT_FALSE(ref);
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(OverlayTest, PopUpsKeepToTheAreaAboveWhatThePlatformCoversAndDimAllOfIt) {
    toolkit.setReservedFoot(100);  // a banner's room at the foot of the 800 x 600 stage
    EXPECT_EQ(toolkit.popUpArea(), QRectF(0, 0, 800, 500));
    auto* origin = new Button("origin");
    origin->setSize(60, 40);
    origin->setPosition(100, 300);
    add(origin);
    // Below its origin there is not room enough above the banner: above it, then.
    Callout* callout = Callout::show(toolkit, new Quad(200, 180), origin);
    toolkit.validate();
    EXPECT_EQ(callout->position(), CalloutPosition::Above);
    EXPECT_LE(callout->getBounds(nullptr).bottom(), 500);
    callout->close();

    // An alert taller than the area scrolls its message inside it; its overlay covers the stage.
    Alert* alert = Alert::show(toolkit, "Title", QString("A line of the message.\n").repeated(60), {"OK"});
    toolkit.validate();
    const QRectF box = alert->getBounds(nullptr);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), 500);
    EXPECT_LT(alert->messageLabel()->getBounds(nullptr).top(), box.top() + 100)
        << "the message starts in view";
    EXPECT_GT(alert->messageLabel()->height(), box.height()) << "the rest scrolls";
    tap(QPointF(400, 560));
    EXPECT_TRUE(alert->isOpen()) << "a tap on the banner's room is the overlay's";
    alert->close();
}

TEST_F(OverlayTest, AutoCompleteOffersMatchesAndTakesTheChosenOneAsAnEdit) {
    auto* input = new AutoComplete;
    input->setSize(200, 40);
    input->setPosition(20, 20);
    input->setEntries({"Anna", "Annette", "Boris"});
    add(input);
    int edits = 0;
    input->changed().add([&edits] { ++edits; });
    input->editor().setFocus();
    QTest::keyClicks(&input->editor(), "an");
    toolkit.validate();
    ASSERT_TRUE(input->isListOpen());
    EXPECT_EQ(input->list()->dataProvider()->length(), 2);
    ASSERT_NE(input->list()->rendererFor(1), nullptr);
    tap(input->list()->rendererFor(1)->control());
    EXPECT_EQ(input->text(), "Annette");
    EXPECT_FALSE(input->isListOpen());
    EXPECT_EQ(edits, 3);
}

TEST_F(OverlayTest, APopUpLayerTornDownWithItsTreeLeavesNoStaleEntries) {
    // A modal pop-up, then the whole front tree taken down under the manager (a screen change
    // that empties the root), then a new pop-up: the old entry and its overlay are forgotten, not
    // touched.
    auto* first = new Quad(50, 50, Qt::red);
    toolkit.popUps().addPopUp(first, true, true);
    ObjectRef<Quad> firstRef(first);
    root->removeChildren(0, -1, true);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(toolkit.popUps().count(), 0);

    auto* second = new Quad(50, 50, Qt::blue);
    toolkit.popUps().addPopUp(second, true, true);
    EXPECT_EQ(toolkit.popUps().count(), 1);
    EXPECT_TRUE(toolkit.popUps().isTopLevelPopUp(second));
    EXPECT_EQ(second->parent()->parent(), root) << "a new pop-up layer on the root";
}
