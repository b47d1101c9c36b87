/*
 * Checks the display tree that is built on Qt's graphics items: the geometry of single objects,
 * then the order, ownership and lifetime of children in a Sprite. Geometry tests set position,
 * scale, rotation and pivot and compare the resulting bounds, in the object's own space, in
 * another object's or globally. Tree tests compare the Sprite's child list with Qt's own stacking,
 * since the two have to agree for drawing to follow the list. A parent owns its children until
 * they are removed, and life tokens show whether an object is gone without touching it.
 */
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>
#include <QGraphicsScene>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using runtime::DisplayObject;
using runtime::Quad;
using runtime::Sprite;

namespace {

constexpr double kPi = std::numbers::pi;

// Compares with a small tolerance, because the cosine of a quarter turn in doubles is not exactly
// zero and leaves tiny remainders in rotated bounds.
void expectRect(const QRectF& actual, double x, double y, double w, double h) {
    EXPECT_NEAR(actual.x(), x, 1e-9);
    EXPECT_NEAR(actual.y(), y, 1e-9);
    EXPECT_NEAR(actual.width(), w, 1e-9);
    EXPECT_NEAR(actual.height(), h, 1e-9);
}

std::vector<std::string> names(const Sprite& sprite) {
    std::vector<std::string> out;
    for (const DisplayObject* child : sprite.children()) {
        out.push_back(child->name().toStdString());
    }
    return out;
}

// The returned pointer is for looking only; the parent owns the quad and deletes it.
Quad* named(Sprite& parent, const char* name, double w = 10, double h = 10) {
    auto* quad = parent.addNew<Quad>(w, h);
    quad->setName(name);
    return quad;
}

}  // namespace

TEST(DisplayObject, WidthAndHeightScaleTheObjectToReachTheSize) {
    Quad quad(40, 20);
    // The scale is the wanted size over the unscaled one: 100 / 40 = 2.5, and for the height below
    // 10 / 20 = 0.5.
    quad.setWidth(100);
    EXPECT_DOUBLE_EQ(quad.scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(quad.width(), 100);
    quad.setHeight(10);
    EXPECT_DOUBLE_EQ(quad.scaleY(), 0.5);
    expectRect(quad.bounds(), 0, 0, 100, 10);

    // From a zero scale the size is measured unscaled; a mirrored object stays mirrored.
    quad.setScaleX(0);
    EXPECT_DOUBLE_EQ(quad.width(), 0);
    // A width of 0 gives nothing to scale from, so the unscaled 40 is used: 80 / 40 = 2.
    quad.setWidth(80);
    EXPECT_DOUBLE_EQ(quad.scaleX(), 2);
    quad.setScaleX(-1);
    // The size is 20 / 40 = 0.5, and the sign of the old scale is kept.
    quad.setWidth(20);
    EXPECT_DOUBLE_EQ(quad.scaleX(), -0.5);

    // Rotated by a quarter turn, width is the bounds' width, which the height side makes.
    Quad turned(40, 20);
    turned.setRotation(kPi / 2);
    EXPECT_NEAR(turned.width(), 20, 1e-9);
    // The present width is 20, so the factor is 60 / 20 = 3.
    turned.setWidth(60);
    EXPECT_NEAR(turned.scaleX(), 3, 1e-9);  // scaleX stretches the bounds' height...
    EXPECT_NEAR(turned.width(), 20, 1e-9);  // ...so the width does not follow: as in any display tree
}

TEST(DisplayObject, AnEmptySpriteKeepsSizeZero) {
    Sprite empty;
    empty.setPosition(5, 7);
    // There is no content whose size could be stretched to 100, so the scale is left at 1 and no
    // division by zero gets into it.
    empty.setWidth(100);
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
    expectRect(empty.bounds(), 5, 7, 0, 0);
}

TEST(DisplayObject, PivotIsThePointThatSitsAtThePositionAndTheCentreOfTurning) {
    Quad quad(40, 20);
    quad.setPivot(20, 10);
    quad.setPosition(100, 50);
    // The pivot lies on the position, so the corner is at 100 - 20 = 80 and 50 - 10 = 40.
    expectRect(quad.bounds(), 80, 40, 40, 20);
    quad.setRotation(kPi / 2);
    // The quad turns about (100, 50) and its sides change places: 20 wide from 90 to 110, 40 high
    // from 30 to 70.
    expectRect(quad.bounds(), 90, 30, 20, 40);
    quad.setScale(2);
    quad.setRotation(0);
    // Scaling spreads from the pivot as well: 100 - 2 * 20 = 60 and 50 - 2 * 10 = 30.
    expectRect(quad.bounds(), 60, 30, 80, 40);
    EXPECT_NEAR(quad.localToGlobal(QPointF(20, 10)).x(), 100, 1e-9);
    EXPECT_NEAR(quad.localToGlobal(QPointF(20, 10)).y(), 50, 1e-9);

    // centrePivot moves the pivot without moving the picture.
    Quad other(40, 20);
    other.setPosition(10, 10);
    other.setScale(2);
    // With the pivot at (20, 10) and a scale of 2, the position has to move to (50, 30) for the
    // corner to stay at (10, 10).
    other.centrePivot();
    EXPECT_DOUBLE_EQ(other.pivotX(), 20);
    expectRect(other.bounds(), 10, 10, 80, 40);
}

TEST(DisplayObject, RotationIsInRadiansClockwiseAndKeptWithinAHalfTurn) {
    Quad quad(10, 10);
    quad.setRotation(kPi / 2);
    const QPointF p = quad.localToGlobal(QPointF(10, 0));
    EXPECT_NEAR(p.x(), 0, 1e-9);  // the local x axis points down the screen
    EXPECT_NEAR(p.y(), 10, 1e-9);
    // Three quarters of a turn one way is stored as one quarter the other way: 3π/2 - 2π = -π/2.
    quad.setRotation(3 * kPi / 2);
    EXPECT_NEAR(quad.rotation(), -kPi / 2, 1e-12);
}

TEST(DisplayObject, NestedTransformsComposeForBoundsInAnySpace) {
    Sprite stage;
    auto* outer = stage.addNew<Sprite>();
    outer->setPosition(100, 0);
    outer->setScale(2);
    auto* inner = outer->addNew<Sprite>();
    inner->setPosition(10, 10);
    inner->setRotation(kPi / 2);
    auto* quad = inner->addNew<Quad>(20, 10);
    quad->setX(5);

    // quad in inner: (5,0)-(25,10); turned a quarter: x -10..0, y 5..25; then +(10,10) and x2 +100.
    expectRect(quad->getBounds(inner), 5, 0, 20, 10);
    // After the turn and the shift by (10, 10), x runs from 0 to 10 and y from 15 to 35.
    expectRect(quad->getBounds(outer), 0, 15, 10, 20);
    // A null target means global space: doubled and moved by 100, x runs from 100 to 120 and y
    // from 30 to 70. The quad is all that outer contains, so its bounds below are the same.
    expectRect(quad->getBounds(nullptr), 100, 30, 20, 40);
    expectRect(outer->getBounds(nullptr), 100, 30, 20, 40);
    expectRect(quad->getBounds(quad), 0, 0, 20, 10);
    // Into a sibling's space: the global rectangle seen from another object.
    auto* sibling = stage.addNew<Quad>(1, 1);
    sibling->setPosition(100, 30);
    expectRect(quad->getBounds(sibling), 0, 0, 20, 40);

    const QPointF global = quad->localToGlobal(QPointF(20, 10));
    const QPointF back = quad->globalToLocal(global);
    EXPECT_NEAR(back.x(), 20, 1e-9);
    EXPECT_NEAR(back.y(), 10, 1e-9);
}

TEST(DisplayObject, ASpriteBoundsCoverAllChildrenIncludingZeroSizedOnes) {
    Sprite sprite;
    auto* a = sprite.addNew<Quad>(10, 10);
    a->setPosition(-5, 0);
    auto* empty = sprite.addNew<Sprite>();
    empty->setPosition(30, 40);
    // The quad covers x from -5 to 5, and the empty sprite adds the bare point (30, 40), so the
    // width is 35 and the height 40. QRectF's own united would drop a rectangle without width and
    // height.
    expectRect(sprite.getBounds(&sprite), -5, 0, 35, 40);
}

TEST(DisplayObject, SettersIgnoreNonFiniteValuesAndClampAlpha) {
    Quad quad(10, 10);
    quad.setPosition(1, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each bad value has to leave the earlier one in place; a single NaN in the transform would
    // spread to the bounds of everything below the object.
    quad.setX(nan);
    quad.setY(inf);
    quad.setScale(nan);
    quad.setRotation(inf);
    quad.setPivot(nan, 0);
    quad.setWidth(nan);
    quad.setAlpha(nan);
    EXPECT_EQ(quad.x(), 1);
    EXPECT_EQ(quad.y(), 2);
    EXPECT_EQ(quad.scaleX(), 1);
    EXPECT_EQ(quad.rotation(), 0);
    EXPECT_EQ(quad.pivotX(), 0);
    EXPECT_EQ(quad.alpha(), 1);
    quad.setAlpha(1.7);
    EXPECT_EQ(quad.alpha(), 1);
    quad.setAlpha(-0.2);
    EXPECT_EQ(quad.alpha(), 0);
}

TEST(DisplayObject, VisibleIsTheObjectsOwnFlag) {
    Sprite parent;
    auto* child = parent.addNew<Quad>(1, 1);
    parent.setVisible(false);
    EXPECT_TRUE(child->visible());
    EXPECT_FALSE(child->isVisible());  // Qt's effective visibility
    // Hidden by its own flag while the parent is hidden too: showing the parent again must not
    // bring the child back.
    child->setVisible(false);
    parent.setVisible(true);
    EXPECT_FALSE(child->visible());
}

TEST(Sprite, ChildOrderIsDrawingOrder) {
    QGraphicsScene scene;
    // Made with new because the scene owns the items added to it and deletes them itself.
    auto* sprite = new Sprite;
    scene.addItem(sprite);
    auto* a = named(*sprite, "a");
    auto* b = named(*sprite, "b");
    auto* c = named(*sprite, "c");
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"a", "b", "c"}));

    // The child is taken out and put in again at the index, and the others close up behind it.
    sprite->setChildIndex(c, 0);
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"c", "a", "b"}));
    auto* d = new Quad(1, 1);
    d->setName("d");
    sprite->addChildAt(d, 1);
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"c", "d", "a", "b"}));
    // Only the two named children change places; those between them stay where they are.
    sprite->swapChildren(c, b);
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"b", "d", "a", "c"}));
    sprite->addChild(b);  // adding a child again moves it to the front
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(sprite->getChildIndex(a), 1);
    // Negative indices count from the end, so -1 is the front child. With four children, 4 is one
    // past the end and gives null.
    EXPECT_EQ(sprite->getChildAt(-1), b);
    EXPECT_EQ(sprite->getChildAt(4), nullptr);
    EXPECT_EQ(sprite->getChildByName("c"), c);

    // Qt draws in the same order: its stacking order of the items matches ours.
    const QList<QGraphicsItem*> stacked = sprite->childItems();
    ASSERT_EQ(stacked.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stacked[i], sprite->getChildAt(i));
    }
    // The scene's ascending list begins with the sprite itself, which is skipped to leave the
    // children.
    EXPECT_EQ(scene.items(Qt::AscendingOrder).mid(1), stacked);
}

TEST(Sprite, StackingFollowsTheListAfterManyInsertionsAtOnePlace) {
    // Inserting again and again between the same two children, and under the first, with removals
    // between: Qt's stacking must still be the list's order.
    QGraphicsScene scene;
    auto* sprite = new Sprite;
    scene.addItem(sprite);
    named(*sprite, "bottom");
    named(*sprite, "top");
    for (int i = 0; i < 120; ++i) {
        sprite->addChildAt(new Quad(1, 1), 1);
        sprite->addChildAt(new Quad(1, 1), 0);
        if (i % 7 == 0) {
            // removeChildAt hands the child back to the caller, so it has to be deleted here. It
            // runs in 18 of the 120 rounds, which leaves 2 + 240 - 18 = 224 children.
            delete sprite->removeChildAt(2);
        }
    }
    const QList<QGraphicsItem*> stacked = sprite->childItems();
    ASSERT_EQ(stacked.size(), sprite->numChildren());
    for (int i = 0; i < sprite->numChildren(); ++i) {
        // Fatal, so that one wrong place is reported and not every place after it.
        ASSERT_EQ(stacked[i], sprite->getChildAt(i)) << "at " << i;
    }
}

TEST(Sprite, RemovedChildrenLeaveTheSceneAndBelongToTheCaller) {
    QGraphicsScene scene;
    auto* sprite = new Sprite;
    scene.addItem(sprite);
    auto* a = named(*sprite, "a");
    named(*sprite, "b");
    named(*sprite, "c");
    // Removal without disposal passes ownership to the caller, and the smart pointer takes it
    // over.
    std::unique_ptr<DisplayObject> removed(sprite->removeChild(a));
    ASSERT_EQ(removed.get(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->scene(), nullptr);
    EXPECT_EQ(names(*sprite), (std::vector<std::string>{"b", "c"}));

    auto token = sprite->getChildAt(0)->lifeToken();
    // With true as the second argument the child is destroyed, so there is nothing to hand back
    // and the result is null. The expired token proves it without using the dead pointer.
    EXPECT_EQ(sprite->removeChildAt(0, true), nullptr);
    EXPECT_TRUE(token.expired());
    // An end of -1 means up to the last child.
    sprite->removeChildren(0, -1, true);
    EXPECT_EQ(sprite->numChildren(), 0);
    EXPECT_EQ(scene.items().size(), 1);  // only the sprite; the rest went with their removal
}

TEST(Sprite, AChildMovesBetweenParentsAndCannotContainItsAncestor) {
    Sprite first;
    Sprite second;
    auto* inner = first.addNew<Sprite>();
    auto* quad = inner->addNew<Quad>(1, 1);
    // Adding to a new parent takes the child out of the old one, so it is in one list at a time.
    second.addChild(quad);
    EXPECT_EQ(quad->parent(), &second);
    EXPECT_EQ(inner->numChildren(), 0);
    // Either call would close a loop in the tree, so both are refused with null and the tree stays
    // as it was.
    EXPECT_EQ(inner->addChild(&first), nullptr);  // first holds inner
    EXPECT_EQ(inner->addChild(inner), nullptr);
    EXPECT_TRUE(first.contains(inner));
    EXPECT_FALSE(inner->contains(&first));
}

TEST(Sprite, DisposeAndDeletionKeepTheTreeConsistent) {
    Sprite root;
    auto* branch = root.addNew<Sprite>();
    auto* leaf = branch->addNew<Quad>(1, 1);
    named(root, "after");
    auto leafToken = leaf->lifeToken();
    // Disposing takes the branch out of root and destroys the leaf below it, so neither pointer
    // may be used from here on.
    branch->dispose();
    EXPECT_TRUE(leafToken.expired());
    EXPECT_EQ(names(root), (std::vector<std::string>{"after"}));

    // A child deleted directly leaves its parent's list.
    delete root.getChildAt(0);
    EXPECT_EQ(root.numChildren(), 0);
}

TEST(DisplayObject, StageHooksFollowTheSceneOfTheTree) {
    // Counts how often each hook is called, so a doubled call would fail as well as a missing one.
    struct Probe : Quad {
        Probe() : Quad(1, 1) {}
        int added = 0;
        int removed = 0;
        void addedToStage() override { ++added; }
        void removedFromStage() override { ++removed; }
    };
    QGraphicsScene scene;
    auto* root = new Sprite;
    scene.addItem(root);
    auto* branch = new Sprite;
    auto* probe = branch->addNew<Probe>();
    // The branch has a parent-child tie but no scene yet, so being added to it is not an arrival
    // on the stage.
    EXPECT_EQ(probe->added, 0);
    root->addChild(branch);
    // The hook reaches the probe although it was its parent that was added.
    EXPECT_EQ(probe->added, 1);
    EXPECT_TRUE(probe->isOnStage());
    // Holding the branch keeps the probe alive for the checks below, and deletes both at the end
    // of the test.
    std::unique_ptr<DisplayObject> out(root->removeChild(branch));
    EXPECT_EQ(probe->removed, 1);
    EXPECT_FALSE(probe->isOnStage());
}
