/*
 * Checks which meshes a render queue takes from a scene and in what order. build() walks the
 * containers with a view matrix, an optional reflection to leave out and an optional plane, and
 * sorts what remains into opaque and blended lists, noting the reflections in use. screenArea()
 * works on what the last build() collected, so it has to come after one. No GL context is needed.
 */
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/RenderQueue.h"

#include <gtest/gtest.h>

using namespace runtime::gl3d;

namespace {

// With a null material the mesh still counts as opaque, which the tests use where the material
// does not matter.
std::shared_ptr<Mesh> boxAt(float z, std::shared_ptr<Material> material) {
    auto mesh = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(10, 10, 10), std::move(material));
    mesh->setZ(z);
    return mesh;
}

}  // namespace

TEST(RenderQueue, OpaqueNearToFarBlendedFarToNear) {
    auto opaque = std::make_shared<ColorMaterial>(0xFF0000);
    auto glass = std::make_shared<ColorMaterial>(0x0000FF, 0.5);
    ObjectContainer3D scene;
    const auto farOpaque = boxAt(300, opaque);
    const auto nearOpaque = boxAt(100, opaque);
    const auto nearGlass = boxAt(50, glass);
    const auto farGlass = boxAt(200, glass);
    // Added in mixed order so that scene order cannot pass for sorting. The view is the identity,
    // so z is the depth: opaque 100 then 300, blended 200 then 50.
    for (const auto& mesh : {farOpaque, nearGlass, nearOpaque, farGlass}) {
        scene.addChild(mesh);
    }
    RenderQueue queue;
    queue.build(scene, QMatrix4x4());
    ASSERT_EQ(queue.opaque().size(), 2u);
    ASSERT_EQ(queue.blended().size(), 2u);
    EXPECT_EQ(queue.opaque()[0].mesh, nearOpaque.get());
    EXPECT_EQ(queue.opaque()[1].mesh, farOpaque.get());
    EXPECT_EQ(queue.blended()[0].mesh, farGlass.get());
    EXPECT_EQ(queue.blended()[1].mesh, nearGlass.get());
}

TEST(RenderQueue, HiddenSubtreesEmptyMeshesAndInvisibleMaterialsAreLeftOut) {
    ObjectContainer3D scene;
    auto hiddenParent = boxAt(0, nullptr);
    hiddenParent->addChild(boxAt(10, nullptr));
    // Only the parent is hidden; its child is visible by itself and must be left out along with
    // it.
    hiddenParent->setVisible(false);
    scene.addChild(hiddenParent);
    scene.addChild(std::make_shared<Mesh>());  // no geometry
    scene.addChild(boxAt(0, std::make_shared<ColorMaterial>(0xFFFFFF, 0)));
    auto shown = boxAt(0, nullptr);
    auto container = std::make_shared<ObjectContainer3D>();
    container->setX(40);
    container->addChild(shown);
    scene.addChild(container);

    RenderQueue queue;
    queue.build(scene, QMatrix4x4());
    ASSERT_EQ(queue.opaque().size(), 1u);
    EXPECT_TRUE(queue.blended().empty());
    EXPECT_EQ(queue.opaque()[0].mesh, shown.get());
    EXPECT_EQ(queue.opaque()[0].world.map(QVector3D()), QVector3D(40, 0, 0));
}

TEST(RenderQueue, CollectsReflectionsOnceAndAMirrorSkipsItself) {
    auto reflection = std::make_shared<PlanarReflection>();
    auto mirror = std::make_shared<ColorMaterial>(0x000000);
    mirror->setReflection(reflection);
    ObjectContainer3D scene;
    scene.addChild(boxAt(0, mirror));
    scene.addChild(boxAt(10, mirror));
    scene.addChild(boxAt(-50, std::make_shared<ColorMaterial>(0x00FF00)));

    RenderQueue queue;
    queue.build(scene, QMatrix4x4());
    ASSERT_EQ(queue.reflections().size(), 1u);
    EXPECT_EQ(queue.reflections()[0], reflection);
    EXPECT_EQ(queue.opaque().size(), 3u);

    queue.build(scene, QMatrix4x4(), reflection.get());
    // Leaving out the two mirrors keeps the green box alone, and the empty list below shows that a
    // rebuild discards the earlier results.
    EXPECT_EQ(queue.opaque().size(), 1u);
    EXPECT_TRUE(queue.reflections().empty());
}

TEST(RenderQueue, ThePlaneFilterDropsOnlyMeshesWhollyBehindIt) {
    ObjectContainer3D scene;
    const auto front = boxAt(-50, nullptr);
    const auto straddling = boxAt(2, nullptr);  // reaches from z = -3 to 7
    const auto behind = boxAt(50, nullptr);
    for (const auto& mesh : {front, straddling, behind}) {
        scene.addChild(mesh);
    }
    RenderQueue queue;
    // The plane z = 0 with its front toward -z.
    queue.build(scene, QMatrix4x4(), nullptr, QVector4D(0, 0, -1, 0));
    // A point is in front when -z is positive. The straddling box reaches 3 at its nearest corner
    // and stays; the far one reaches -45 at best and goes.
    ASSERT_EQ(queue.opaque().size(), 2u);
    EXPECT_EQ(queue.opaque()[0].mesh, front.get());
    EXPECT_EQ(queue.opaque()[1].mesh, straddling.get());
}

TEST(RenderQueue, ScreenAreaCoversTheMirrorsOfOneReflection) {
    auto reflection = std::make_shared<PlanarReflection>();
    auto mirror = std::make_shared<ColorMaterial>(0x000000);
    mirror->setReflection(reflection);
    ObjectContainer3D scene;
    auto left = boxAt(0, mirror);
    left->setX(-20);
    scene.addChild(left);
    scene.addChild(boxAt(0, std::make_shared<ColorMaterial>(0xFFFFFF)));  // not a mirror: no say

    // A plain scale as the projection: x and y divided by 100, w = 1.
    QMatrix4x4 scale;
    scale.scale(0.01f, 0.01f, 0.01f);
    RenderQueue queue;
    queue.build(scene, QMatrix4x4());
    const QRectF area = queue.screenArea(reflection.get(), scale);
    // The box spans x from -25 to -15 and y from -5 to 5, then divides by 100. The rectangle's top
    // is the smaller y, although y points up here.
    EXPECT_NEAR(area.left(), -0.25, 1e-6);
    EXPECT_NEAR(area.right(), -0.15, 1e-6);
    EXPECT_NEAR(area.top(), -0.05, 1e-6);
    EXPECT_NEAR(area.bottom(), 0.05, 1e-6);
    EXPECT_TRUE(queue.screenArea(nullptr, scale).isEmpty());

    // Reaching behind the camera, a mirror may cover anything.
    QMatrix4x4 perspective;
    perspective.perspective(60, 1, 1, 100);
    // This projection looks along -z and the box runs from z = -5 to 5, so some corners have a
    // negative w. Dividing by it would put them in the wrong place, hence the full square from -1
    // to 1.
    EXPECT_EQ(queue.screenArea(reflection.get(), perspective), QRectF(-1, -1, 2, 2));
}
