/*
 * Sends synthetic presses into a TouchDispatcher over a small tree and compares what was heard
 * with a text log. A test builds its tree under the fixture's root, attaches listeners, then sends
 * began, moved and ended in order. Object and stage listeners write to the same log, so it also
 * shows who ran first: the target, then its ancestors, then the stage listeners. An entry reads
 * listener:phase:target, with "none" for a touch without a target.
 */
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/display/TouchEvent.h"

#include <gtest/gtest.h>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>

#include <string>
#include <vector>

using namespace runtime;

namespace {

std::string phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
    }
    return "?";
}

// A stage root with a log of what each object and the stage listeners heard.
class TouchTest : public ::testing::Test {
  protected:
    TouchTest() : dispatcher(root) {}

    // The area is in the parent's coordinates. Its size goes into the quad and its corner into the
    // position, so (20, 0, 10, 10) is a 10 by 10 quad moved 20 to the right.
    Quad* quad(Sprite& parent, const char* name, QRectF area) {
        auto* q = parent.addNew<Quad>(area.width(), area.height());
        q->setPosition(area.x(), area.y());
        q->setName(name);
        listen(*q);
        return q;
    }

    // The object is held by reference and its name read when the event arrives, so it must still
    // exist then.
    void listen(DisplayObject& object) {
        object.onTouch().add([this, &object](TouchEvent& e) {
            log.push_back(object.name().toStdString() + ":" + phaseName(e.phase()) + ":" +
                          (e.target() ? e.target()->name().toStdString() : "none"));
        });
    }

    // The name is copied into the listener because the argument may be a temporary. Callers may
    // drop the returned connection; the listener stays attached.
    Connection listenStage(const std::string& name) {
        return dispatcher.stageTouches().add([this, name](const Touch& t) {
            log.push_back(name + ":" + phaseName(t.phase) + ":" +
                          (t.target ? t.target->name().toStdString() : "none"));
        });
    }

    void tap(QPointF p) {
        dispatcher.touchBegan(p, 0);
        dispatcher.touchEnded(p, 1);
    }

    // Members are built in this order and the constructor hands root to the dispatcher, so root
    // has to come first. It also outlives the dispatcher on teardown.
    Sprite root;
    TouchDispatcher dispatcher;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TouchTest, HitTestingIgnoresAlphaButHonoursVisibleAndTouchableOfEveryAncestor) {
    // Added first, so it lies beneath the later quads and receives the points they give up.
    quad(root, "below", QRectF(0, 0, 100, 100));
    auto* clear = quad(root, "clear", QRectF(0, 0, 20, 20));
    clear->setAlpha(0);
    auto* hidden = quad(root, "hidden", QRectF(20, 0, 20, 20));
    hidden->setVisible(false);
    auto* untouchable = quad(root, "untouchable", QRectF(40, 0, 20, 20));
    untouchable->setTouchable(false);
    auto* hiddenParent = root.addNew<Sprite>();
    hiddenParent->setVisible(false);
    quad(*hiddenParent, "inHidden", QRectF(60, 0, 20, 20));
    auto* untouchableParent = root.addNew<Sprite>();
    untouchableParent->setTouchable(false);
    quad(*untouchableParent, "inUntouchable", QRectF(80, 0, 20, 20));
    // The child covers x 0..20 and y 40..60, so the point (10, 50) tests that a parent's zero
    // alpha does not exclude it either.
    auto* transparentParent = root.addNew<Sprite>();
    transparentParent->setAlpha(0);
    quad(*transparentParent, "inTransparent", QRectF(0, 40, 20, 20));

    struct Case {
        QPointF point;
        const char* target;
    };
    const Case cases[] = {
        {{10, 10}, "clear"}, {{30, 10}, "below"},         {{50, 10}, "below"},   {{70, 10}, "below"},
        {{90, 10}, "below"}, {{10, 50}, "inTransparent"}, {{150, 150}, nullptr},
    };
    for (const Case& c : cases) {
        // A miss is a null pointer, written as "none" on both sides of the comparison. The point
        // (150, 150) lies outside the 100 by 100 quad and gives that result.
        auto* hit = static_cast<DisplayObject*>(dispatcher.hitTest(c.point));
        EXPECT_EQ(hit ? hit->name().toStdString() : "none", c.target ? c.target : "none")
            << "at " << c.point.x() << "," << c.point.y();
    }

    tap(QPointF(10, 10));
    EXPECT_EQ(log, (Log{"clear:began:clear", "clear:ended:clear"}));
}

TEST_F(TouchTest, AContainerWithNothingUnderThePointLetsTheTouchThrough) {
    quad(root, "below", QRectF(0, 0, 100, 100));
    auto* container = root.addNew<Sprite>();
    container->setName("container");
    listen(*container);
    quad(*container, "item", QRectF(0, 0, 10, 10));
    auto* empty = container->addNew<Sprite>();  // a sprite without children has no area at all
    empty->setPosition(50, 50);

    // This is exactly where the empty sprite sits. The item ends at 10, so the container has
    // nothing here and the quad beneath it becomes the target.
    tap(QPointF(50, 50));
    EXPECT_EQ(log, (Log{"below:began:below", "below:ended:below"}));
    log.clear();
    // Over a child, the container hears it as the touch bubbles up.
    tap(QPointF(5, 5));
    // Began travels all the way up before ended is sent. The target stays the item while the
    // container is the one listening.
    EXPECT_EQ(log,
              (Log{"item:began:item", "container:began:item", "item:ended:item", "container:ended:item"}));
}

TEST_F(TouchTest, HitTestingFollowsTransformsAndSkipsUninvertibleOnes) {
    auto* turned = quad(root, "turned", QRectF(50, 0, 40, 10));
    turned->setRotation(M_PI / 2);  // now covers x 40..50, y 0..40
    auto* flat = quad(root, "flat", QRectF(0, 0, 10, 10));
    flat->setScaleY(0);
    // The point is mapped back into the quad: (45, 30) becomes (30, 5) there, inside 40 by 10.
    EXPECT_EQ(dispatcher.hitTest(QPointF(45, 30)), turned);
    // Inside the quad's area before the turn, outside it now.
    EXPECT_EQ(dispatcher.hitTest(QPointF(70, 5)), nullptr);
    // The flattened quad has shrunk to the line y = 0 and this point lies on it. A zero scale has
    // no inverse to map the point with, so the quad is passed over.
    EXPECT_EQ(dispatcher.hitTest(QPointF(5, 0)), nullptr);
}

TEST_F(TouchTest, APressKeepsItsTargetWhenItMovesAway) {
    quad(root, "a", QRectF(0, 0, 10, 10));
    quad(root, "b", QRectF(20, 0, 10, 10));
    std::vector<QPointF> movements;
    // Movement is measured from the previous report and not from where the press began: 5 to 25 is
    // 20, 25 to 200 is 175, and back to 25 is -175. At began the two positions are equal.
    dispatcher.stageTouches().add(
        [&](const Touch& t) { movements.push_back(t.position - t.previousPosition); });

    dispatcher.touchBegan(QPointF(5, 5));
    dispatcher.touchMoved(QPointF(25, 5));
    dispatcher.touchMoved(QPointF(200, 5));
    // Released over "b", yet "a" gets the ended, because the target is chosen once at began.
    dispatcher.touchEnded(QPointF(25, 5));
    EXPECT_EQ(log, (Log{"a:began:a", "a:moved:a", "a:moved:a", "a:ended:a"}));
    EXPECT_EQ(movements, (std::vector<QPointF>{{0, 0}, {20, 0}, {175, 0}, {-175, 0}}));

    // The next press finds its own target.
    log.clear();
    tap(QPointF(25, 5));
    EXPECT_EQ(log, (Log{"b:began:b", "b:ended:b"}));
}

TEST_F(TouchTest, OnlyTheFirstPressCounts) {
    quad(root, "a", QRectF(0, 0, 10, 10));
    quad(root, "b", QRectF(20, 0, 10, 10));
    EXPECT_TRUE(dispatcher.touchBegan(QPointF(5, 5)));
    // True tells the caller that the press was taken, though no listener hears of it and the first
    // target is kept.
    EXPECT_TRUE(dispatcher.touchBegan(QPointF(25, 5)));  // swallowed
    dispatcher.touchEnded(QPointF(5, 5));
    EXPECT_EQ(log, (Log{"a:began:a", "a:ended:a"}));
    EXPECT_FALSE(dispatcher.isPressed());
    // False leaves a move without a press to the caller.
    EXPECT_FALSE(dispatcher.touchMoved(QPointF(1, 1)));  // a hover is not ours
}

TEST_F(TouchTest, StopPropagationStopsTheBubblingButNotTheStageListeners) {
    auto* panel = root.addNew<Sprite>();
    panel->setName("panel");
    listen(*panel);
    auto* button = quad(*panel, "button", QRectF(0, 0, 10, 10));
    // Added after the logging listener, so the button's own entry is already written when
    // propagation stops. The panel, next on the way up, adds none.
    button->onTouch().add([](TouchEvent& e) { e.stopPropagation(); });
    listenStage("stage");
    dispatcher.touchBegan(QPointF(5, 5));
    EXPECT_EQ(log, (Log{"button:began:button", "stage:began:button"}));
}

TEST_F(TouchTest, AStageListenerMayRemoveItselfInItsOwnCallback) {
    Connection self;
    int selfCalls = 0;
    // The connection is captured by reference because it receives its value after add returns. The
    // callback first runs during the tap, when it is set.
    self = dispatcher.stageTouches().add([&](const Touch&) {
        ++selfCalls;
        self.disconnect();
    });
    listenStage("other");
    tap(QPointF(5, 5));
    EXPECT_EQ(selfCalls, 1);
    // Disconnecting in the middle of a round must not make the next listener miss it, so "other"
    // has its began. The tree is empty here, and stage listeners hear a touch without a target
    // too.
    EXPECT_EQ(log, (Log{"other:began:none", "other:ended:none"}));
}

TEST_F(TouchTest, ListenersAddedDuringAPressHearTheRestOfIt) {
    auto* item = quad(root, "item", QRectF(0, 0, 10, 10));
    // Added by the target's listener during began: stage listeners have not run yet, so it
    // hears that began too.
    bool added = false;
    item->onTouch().add([&](TouchEvent& e) {
        if (e.phase() == TouchPhase::Began && !added) {
            added = true;
            listenStage("lateFromTarget");
        }
    });
    // Added by a stage listener during began: it hears from the next phase on.
    bool addedByStage = false;
    dispatcher.stageTouches().add([&](const Touch& t) {
        if (t.phase == TouchPhase::Began && !addedByStage) {
            addedByStage = true;
            listenStage("lateFromStage");
        }
    });
    dispatcher.touchBegan(QPointF(5, 5));
    dispatcher.touchMoved(QPointF(6, 5));
    dispatcher.touchEnded(QPointF(6, 5));
    // Began reaches lateFromTarget but not lateFromStage, which joined while the stage listeners
    // were already being called. From moved on both are heard, in the order they were added.
    EXPECT_EQ(log, (Log{"item:began:item", "lateFromTarget:began:item", "item:moved:item",
                        "lateFromTarget:moved:item", "lateFromStage:moved:item", "item:ended:item",
                        "lateFromTarget:ended:item", "lateFromStage:ended:item"}));
}

TEST_F(TouchTest, ATargetDeletedDuringItsPressIsNoLongerReached) {
    auto* panel = root.addNew<Sprite>();
    panel->setName("panel");
    listen(*panel);
    auto* item = quad(*panel, "item", QRectF(0, 0, 10, 10));
    // The logging listener was attached first, so it has already written its entry, with the
    // item's name, when this one disposes of the item.
    item->onTouch().add([item](TouchEvent& e) {
        if (e.phase() == TouchPhase::Began) {
            item->dispose();  // a close button removing itself
        }
    });
    listenStage("stage");
    dispatcher.touchBegan(QPointF(5, 5));
    dispatcher.touchEnded(QPointF(5, 5));
    // Bubbling goes on to the panel after its child has gone, and the target then reads as null
    // instead of a dangling pointer. By ended no object is left on the route, so the stage alone
    // hears it.
    EXPECT_EQ(log, (Log{"item:began:item", "panel:began:none", "stage:began:none", "stage:ended:none"}));
    EXPECT_EQ(panel->numChildren(), 0);
}

TEST_F(TouchTest, WhileDisabledPressesReachNoOne) {
    quad(root, "a", QRectF(0, 0, 10, 10));
    listenStage("stage");
    dispatcher.touchBegan(QPointF(5, 5));
    dispatcher.setEnabled(false);  // ends the press in progress where it was
    // While disabled the dispatcher still answers true, so the press is swallowed rather than
    // passed on. The one ended in the log comes from setEnabled.
    EXPECT_TRUE(dispatcher.touchBegan(QPointF(5, 5)));
    dispatcher.touchEnded(QPointF(5, 5));
    EXPECT_EQ(log, (Log{"a:began:a", "stage:began:a", "a:ended:a", "stage:ended:a"}));
}

TEST_F(TouchTest, PressesOnAnEmbeddedLineEditGoOnToQt) {
    QGraphicsScene scene;
    // The scene takes ownership of root here, although root is a member of the fixture.
    scene.addItem(&root);
    quad(root, "below", QRectF(0, 0, 200, 100));
    auto* host = root.addNew<Sprite>();
    host->setPosition(10, 10);
    auto* proxy = new QGraphicsProxyWidget(host);
    auto* edit = new QLineEdit;
    edit->resize(100, 30);
    // The proxy owns the line edit from here on. With the host at (10, 10) it covers x 10..110 and
    // y 10..40.
    proxy->setWidget(edit);
    proxy->setZValue(10);
    listenStage("stage");

    // The point is over both the line edit and "below". False hands the event on to Qt, and since
    // no press was started, the move and release that follow are refused as well.
    EXPECT_FALSE(dispatcher.touchBegan(QPointF(20, 20)));
    EXPECT_FALSE(dispatcher.touchMoved(QPointF(25, 20)));
    EXPECT_FALSE(dispatcher.touchEnded(QPointF(25, 20)));
    EXPECT_TRUE(log.empty());
    // Beside it the tree has the press.
    EXPECT_TRUE(dispatcher.touchBegan(QPointF(150, 20)));
    dispatcher.touchEnded(QPointF(150, 20));
    EXPECT_EQ(log, (Log{"below:began:below", "stage:began:below", "below:ended:below", "stage:ended:below"}));
    // A scene deletes the items it still holds when it is destroyed, so root must be taken out
    // before this function returns. An early return above would leave it in.
    scene.removeItem(&root);
}

TEST_F(TouchTest, LocationsInAnObjectsSpace) {
    auto* item = quad(root, "item", QRectF(100, 100, 10, 10));
    item->setScale(2);
    QPointF local, movement;
    item->onTouch().add([&](TouchEvent& e) {
        // The item sits at (100, 100) with scale 2, so (104, 106) is (4, 6) away from its corner
        // and (2, 3) in its own units.
        local = e.locationIn(item);
        movement = e.touch().movementIn(item);
    });
    dispatcher.touchBegan(QPointF(104, 106));
    EXPECT_EQ(local, QPointF(2, 3));
    dispatcher.touchMoved(QPointF(110, 106));
    // A movement is a difference, so the item's position drops out and the scale remains: 6 to the
    // right becomes 3.
    EXPECT_EQ(movement, QPointF(3, 0));
}
