#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ViewVolume.h"

#include <gtest/gtest.h>

using namespace runtime::gl3d;

namespace {

// A camera at the origin looking down -z (x to the right, y up) with a 90 degree field, square
// picture.
QMatrix4x4 viewProjection() {
    QMatrix4x4 projection;
    projection.perspective(90, 1, 10, 1000);
    QMatrix4x4 view;
    view.lookAt(QVector3D(0, 0, 0), QVector3D(0, 0, -1), QVector3D(0, 1, 0));
    return projection * view;
}

QMatrix4x4 at(float x, float y, float z) {
    QMatrix4x4 world;
    world.translate(x, y, z);
    return world;
}

const Bounds3D kUnitBox(QVector3D(-5, -5, -5), QVector3D(5, 5, 5));

}  // namespace

TEST(ViewVolume, ExcludesOnlyBoxesWhollyOutsideOneSide) {
    const ViewVolume volume(viewProjection());
    struct Case {
        const char* what;
        QMatrix4x4 world;
        bool excluded;
    };
    const Case cases[] = {
        {"ahead", at(0, 0, -100), false},
        {"straddling the right edge", at(100, 0, -100), false},
        {"beyond the right edge", at(120, 0, -100), true},
        {"beyond the top", at(0, 150, -100), true},
        {"behind the eye", at(0, 0, 100), true},
        {"through the near plane", at(0, 0, -10), false},
        {"nearer than the near plane", at(0, 0, 0), true},
        {"past the far plane", at(0, 0, -1100), true},
        {"beside, behind the eye", at(300, 0, 50), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volume.excludes(kUnitBox, c.world), c.excluded) << c.what;
    }
    EXPECT_FALSE(volume.excludes(Bounds3D(), at(0, 0, 100))) << "an empty box is never left out";
}

TEST(ViewVolume, AnAreaNarrowsItToThatPartOfTheScreen) {
    // The right half of the screen only.
    const ViewVolume right(viewProjection(), QRectF(QPointF(0, -1), QPointF(1, 1)));
    EXPECT_FALSE(right.excludes(kUnitBox, at(50, 0, -100)));
    EXPECT_FALSE(right.excludes(kUnitBox, at(-4, 0, -100))) << "reaches over the middle";
    EXPECT_TRUE(right.excludes(kUnitBox, at(-50, 0, -100)));
    // The world transform is applied to the box: turned, a long thin box reaches across.
    QMatrix4x4 turned = at(-20, 0, -100);
    turned.rotate(90, 0, 1, 0);
    EXPECT_FALSE(right.excludes(Bounds3D(QVector3D(-1, -1, -40), QVector3D(1, 1, 40)), turned));
    EXPECT_TRUE(right.excludes(Bounds3D(QVector3D(-40, -1, -1), QVector3D(40, 1, 1)), turned));
}
