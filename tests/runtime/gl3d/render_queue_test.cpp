#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/RenderQueue.h"

#include <gtest/gtest.h>

using namespace runtime::gl3d;

namespace {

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
    EXPECT_EQ(queue.opaque().size(), 1u);
    EXPECT_TRUE(queue.reflections().empty());
}
