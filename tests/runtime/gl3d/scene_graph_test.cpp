/*
 * Exercises the 3D scene graph through its public calls: placing and turning nodes, parenting
 * them, measuring mesh bounds, cloning and disposing meshes, and counting changes. Each test
 * builds a small tree of its own, sets transforms on the nodes and compares what the tree reports
 * with values worked out by hand. The last two tests read a revision number through static calls
 * on SceneChanges, so they compare it before and after one action and never expect a particular
 * value. Nodes that get parented are held by shared_ptr, while parent links and removal use plain
 * pointers.
 */
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/SceneChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace runtime::gl3d;

namespace {

// Compares component by component because turns go through sines and cosines, which leave tiny
// remainders where exact zeros are expected. The checks don't stop the test, so one failure can
// report all three axes.
void expectNear(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

}  // namespace

TEST(ObjectContainer3D, TurnsFollowTheDocumentedSenseAndOrder) {
    // Angles are in degrees; `in` is a direction before the turn and `out` the same direction
    // after it.
    struct Case {
        const char* name;
        double rx, ry, rz;
        QVector3D in, out;
    };
    // The last row fixes the order of turns. With y first, +y would stay put and the x turn would
    // then send it to +z, giving (0, 0, 1) instead of (1, 0, 0).
    const Case cases[] = {
        {"y: +x toward -z", 0, 90, 0, {1, 0, 0}, {0, 0, -1}},
        {"z: +x toward +y", 0, 0, 90, {1, 0, 0}, {0, 1, 0}},
        {"x: +y toward +z", 90, 0, 0, {0, 1, 0}, {0, 0, 1}},
        {"x -90 stands a face-up plane facing the viewer", -90, 0, 0, {0, 1, 0}, {0, 0, -1}},
        // x first, then y: +y goes to +z, then to +x.
        {"x then y", 90, 90, 0, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ObjectContainer3D node;
        node.setRotation(c.rx, c.ry, c.rz);
        SCOPED_TRACE(c.name);
        expectNear(node.transform().mapVector(c.in), c.out);
    }
}

TEST(ObjectContainer3D, SceneTransformComposesScaleTurnAndMoveThroughParents) {
    auto root = std::make_shared<ObjectContainer3D>();
    auto arm = std::make_shared<ObjectContainer3D>();
    auto hand = std::make_shared<ObjectContainer3D>();
    root->setPosition(100, 0, 0);
    root->setScale(2);
    arm->setRotationZ(90);
    arm->setPosition(0, 10, 0);
    hand->setPosition(5, 0, 0);
    root->addChild(arm);
    arm->addChild(hand);
    // hand origin: +5 along x, turned to +y, plus 10 up, scaled by 2, moved 100 right.
    expectNear(hand->scenePosition(), QVector3D(100, 30, 0));
    // mapVector leaves out translation, so the positions of all three nodes drop out. The arm's
    // quarter turn sends +x to +y and the root's scale doubles its length.
    expectNear(hand->sceneTransform().mapVector(QVector3D(1, 0, 0)), QVector3D(0, 2, 0));
}

TEST(ObjectContainer3D, ChildrenMoveBetweenParentsAndCyclesAreRefused) {
    auto a = std::make_shared<ObjectContainer3D>();
    auto b = std::make_shared<ObjectContainer3D>();
    auto c = std::make_shared<ObjectContainer3D>();
    EXPECT_TRUE(a->addChild(b));
    EXPECT_TRUE(b->addChild(c));
    EXPECT_FALSE(c->addChild(a)) << "an ancestor cannot become a child";
    EXPECT_FALSE(a->addChild(a));
    EXPECT_FALSE(a->addChild(nullptr));

    // No removeChild call is needed first: adding a node that already has a parent moves it, so b
    // ends up empty and a holds both b and c.
    EXPECT_TRUE(a->addChild(c));  // taken from b
    EXPECT_EQ(c->parent(), a.get());
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(a->numChildren(), 2);

    // The local shared_ptr keeps b alive after it leaves the tree, so the same plain pointer is
    // still valid for the second call.
    a->removeChild(b.get());
    EXPECT_EQ(b->parent(), nullptr);
    a->removeChild(b.get());  // no longer a child: nothing happens
    EXPECT_EQ(a->numChildren(), 1);

    // A child outliving its parent loses the link instead of dangling.
    a.reset();
    EXPECT_EQ(c->parent(), nullptr);
    expectNear(c->scenePosition(), QVector3D());
}

TEST(ObjectContainer3D, NonFiniteValuesAreIgnored) {
    ObjectContainer3D node;
    // A non-default position shows that the NaN is dropped and the old value kept, not reset to
    // zero. Rotation and scale are checked against their untouched defaults.
    node.setPosition(1, 2, 3);
    node.setX(std::numeric_limits<double>::quiet_NaN());
    node.setRotationY(std::numeric_limits<double>::infinity());
    node.setScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(node.position(), QVector3D(1, 2, 3));
    EXPECT_EQ(node.rotationY(), 0);
    EXPECT_EQ(node.scaleX(), 1);
}

TEST(ObjectContainer3D, LookAtPointsTheForwardAxisAtTheTarget) {
    // No target lies straight above or below the node, where the forward axis alone would not
    // settle which way a level right axis points.
    const QVector3D targets[] = {{0, 0, 100}, {100, 0, 0}, {-30, 40, 50}, {0, -10, -10}};
    for (const QVector3D& target : targets) {
        ObjectContainer3D node;
        node.setPosition(5, 5, -20);
        node.lookAt(target);
        const QVector3D forward = node.transform().mapVector(QVector3D(0, 0, 1));
        expectNear(forward, (target - node.position()).normalized());
        // No roll: the right axis stays level.
        EXPECT_NEAR(node.transform().mapVector(QVector3D(1, 0, 0)).y(), 0, 1e-4);
    }
}

TEST(Mesh, BoundsOfTransformedAndNestedMeshes) {
    auto box = std::make_shared<BoxGeometry>(20, 10, 4);
    auto parent = std::make_shared<Mesh>(box);
    auto child = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(2, 2, 2));
    child->setPosition(30, 0, 0);
    child->setScale(1, 5, 1);
    parent->addChild(child);

    // Local bounds take in the children but not the mesh's own transform. The parent box spans -10
    // to 10 in x; the child, 2 wide and centred at 30, reaches 31. Its height of 2 scaled by 5
    // gives -5 to 5, the same as the parent's.
    const Bounds3D local = parent->localBounds();
    expectNear(local.min(), QVector3D(-10, -5, -2));
    expectNear(local.max(), QVector3D(31, 5, 2));

    // Turned a quarter about z and moved: width and height swap in the parent's frame.
    parent->setRotationZ(90);
    parent->setPosition(100, 0, 0);
    // The turn maps (x, y) to (-y, x), so the x range -10 to 31 becomes the y range, and -5 to 5
    // becomes the x range, shifted by 100 to 95 to 105.
    const Bounds3D inParent = parent->boundsInParent();
    expectNear(inParent.min(), QVector3D(95, -10, -2));
    expectNear(inParent.max(), QVector3D(105, 31, 2));

    auto root = std::make_shared<ObjectContainer3D>();
    root->setScale(2);
    root->addChild(parent);
    // Scene bounds add the root's scale on top, doubling every number, the offset included: 95
    // becomes 190 and 31 becomes 62.
    const Bounds3D scene = parent->sceneBounds();
    expectNear(scene.min(), QVector3D(190, -20, -4));
    expectNear(scene.max(), QVector3D(210, 62, 4));
    // With neither geometry nor children there is nothing to enclose, so the result is empty and
    // not a point at the origin.
    EXPECT_TRUE(Mesh().localBounds().isEmpty());
}

TEST(Mesh, CloneSharesGeometryAndMaterialButNotTheTree) {
    auto geometry = std::make_shared<BoxGeometry>(1, 1, 1);
    auto material = std::make_shared<ColorMaterial>(0xFF0000);
    auto original = std::make_shared<Mesh>(geometry, material);
    original->setName("rounded");
    original->setScale(60);
    original->setRotationY(90);
    // The child and the parent added below show both directions: the clone gets its own copies of
    // the children but starts without a parent.
    original->addChild(std::make_shared<Mesh>(geometry));
    auto parent = std::make_shared<ObjectContainer3D>();
    parent->addChild(original);

    const auto copy = original->cloneMesh();
    EXPECT_EQ(copy->geometry(), geometry);
    EXPECT_EQ(copy->material(), material);
    EXPECT_EQ(copy->name(), "rounded");
    EXPECT_EQ(copy->scaleY(), 60);
    EXPECT_EQ(copy->rotationY(), 90);
    EXPECT_EQ(copy->parent(), nullptr);
    // Stops the test here on a mismatch, because the next line indexes the first child.
    ASSERT_EQ(copy->numChildren(), 1);
    EXPECT_NE(copy->children()[0], original->children()[0]);
    // Changing the copy leaves the original alone.
    copy->setScaleX(3);
    EXPECT_EQ(original->scaleX(), 60);
}

TEST(Mesh, DisposeLetsGoOfItsParts) {
    auto geometry = std::make_shared<BoxGeometry>();
    // Watches the geometry without owning it. The test's own reference must go before dispose(),
    // or the geometry would stay alive whatever the mesh released.
    std::weak_ptr<BoxGeometry> watch = geometry;
    auto mesh = std::make_shared<Mesh>(geometry, std::make_shared<ColorMaterial>());
    mesh->addChild(std::make_shared<Mesh>());
    geometry.reset();
    mesh->dispose();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(mesh->material());
    EXPECT_EQ(mesh->numChildren(), 0);
}

TEST(SceneChanges, EveryVisibleChangeMovesTheRevisionAndNoOpsDoNot) {
    auto mesh = std::make_shared<Mesh>(std::make_shared<BoxGeometry>());
    auto material = std::make_shared<ColorMaterial>();
    auto box = std::make_shared<BoxGeometry>();
    auto parent = std::make_shared<ObjectContainer3D>();
    // Gives x a known start, so the first setX(6) below is a real change and the second a no-op.
    mesh->setX(5);

    auto changes = [](const std::function<void()>& action) {
        const auto before = SceneChanges::revision();
        action();
        return SceneChanges::revision() != before;
    };
    EXPECT_TRUE(changes([&] { mesh->setX(6); }));
    EXPECT_FALSE(changes([&] { mesh->setX(6); }));
    EXPECT_TRUE(changes([&] { mesh->setVisible(false); }));
    // The mesh was hidden by the step above, yet attaching it still counts as a change.
    EXPECT_TRUE(changes([&] { parent->addChild(mesh); }));
    // Neither the material nor the box belongs to a mesh at this point; their edits move the
    // revision all the same.
    EXPECT_TRUE(changes([&] { material->setAlpha(0.5); }));
    EXPECT_TRUE(changes([&] { box->setWidth(3); }));
    EXPECT_FALSE(changes([&] { box->setWidth(3); }));
    EXPECT_TRUE(changes([&] { mesh->setMaterial(material); }));
}

TEST(SceneChanges, LightAndMaterialStrengthsTakeOnlyFiniteValuesNotBelowZero) {
    DirectionalLight light;
    ColorMaterial material;
    // Pairs a setter with its getter so one loop can drive every property. The lambdas capture the
    // light and material by reference, so both must outlive the table.
    struct Strength {
        const char* name;
        std::function<void(double)> set;
        std::function<double()> get;
    };
    const Strength strengths[] = {
        {"light ambient", [&](double v) { light.setAmbient(v); }, [&] { return light.ambient(); }},
        {"light diffuse", [&](double v) { light.setDiffuse(v); }, [&] { return light.diffuse(); }},
        {"light specular", [&](double v) { light.setSpecular(v); }, [&] { return light.specular(); }},
        {"material ambient", [&](double v) { material.setAmbient(v); }, [&] { return material.ambient(); }},
        {"material diffuse", [&](double v) { material.setDiffuse(v); }, [&] { return material.diffuse(); }},
        {"material specular", [&](double v) { material.setSpecular(v); },
         [&] { return material.specular(); }},
        {"material gloss", [&](double v) { material.setGloss(v); }, [&] { return material.gloss(); }},
    };
    struct Step {
        double value;
        double kept;  // what the strength holds afterwards
        bool changes;
    };
    // Order matters, as each step starts from the value the previous one left. The rejected values
    // follow 0.5 so that keeping it differs from falling back to zero; 0 is accepted as the lower
    // limit, and 30 shows that strengths aren't capped at 1.
    const Step steps[] = {{0.5, 0.5, true},
                          {0.5, 0.5, false},
                          {-0.25, 0.5, false},
                          {std::numeric_limits<double>::quiet_NaN(), 0.5, false},
                          {std::numeric_limits<double>::infinity(), 0.5, false},
                          {0, 0, true},
                          {30, 30, true}};
    for (const Strength& strength : strengths) {
        for (const Step& step : steps) {
            // Read again for every step, so a change made by an earlier step isn't counted for
            // this one.
            const auto before = SceneChanges::revision();
            strength.set(step.value);
            EXPECT_EQ(strength.get(), step.kept) << strength.name << " set to " << step.value;
            EXPECT_EQ(SceneChanges::revision() != before, step.changes)
                << strength.name << " set to " << step.value;
        }
    }
}
