/*
 * Checks the numbers that lights and planar mirrors hand on for drawing, without any GL context.
 * Point lights are probed through their fading curve and through its start and inverse range,
 * which must stay finite even for limitless radii. Directions and mirror planes are checked
 * through the scene graph, so a parent's rotation or a followed object's later move has to show in
 * the result.
 */
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PointLight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace runtime::gl3d;

TEST(PointLight, FullUpToTheRadiusFadingToNothingAtTheFallOff) {
    PointLight light;
    light.setRadius(100);
    light.setFallOff(300);
    struct Case {
        double distance, strength;
    };
    // Between the two distances the strength falls in a straight line: at 200 it is (300 - 200) /
    // (300 - 100) = 0.5.
    const Case cases[] = {{0, 1}, {100, 1}, {200, 0.5}, {300, 0}, {5000, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(light.attenuation(c.distance), c.strength, 1e-6) << c.distance;
    }
    // A fall-off at the radius is a sharp edge, not a division by zero.
    light.setFallOff(100);
    EXPECT_EQ(light.attenuation(99), 1);
    EXPECT_EQ(light.attenuation(101), 0);
}

TEST(PointLight, AHugeRadiusMeansNoFadingAndFiniteShaderNumbers) {
    const double max = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double radius, fallOff;
    };
    const Case cases[] = {
        {"default", max, max},
        {"largest finite radius, small fall-off", max, 10},
        {"infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
        {"small radius, largest fall-off", 10, max},
    };
    for (const Case& c : cases) {
        PointLight light;
        light.setRadius(c.radius);
        light.setFallOff(c.fallOff);
        const PointLight::Falloff f = light.falloff();
        EXPECT_TRUE(std::isfinite(f.start)) << c.name;
        EXPECT_TRUE(std::isfinite(f.inverseRange)) << c.name;
        // The linear fade redone in float: an infinite start or inverse range would turn it
        // infinite or NaN, for instance through infinity times zero.
        const float atFarDistance = 1.0f - (30000.0f - f.start) * f.inverseRange;
        EXPECT_TRUE(std::isfinite(atFarDistance)) << c.name;
        EXPECT_NEAR(light.attenuation(30000), 1, 1e-6) << c.name;
    }
    PointLight light;
    // Neither the negative radius nor the NaN is kept; both read back as the largest double, which
    // means no fading.
    light.setRadius(-5);
    light.setFallOff(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(light.radius(), max);
    EXPECT_EQ(light.fallOff(), max);
}

TEST(DirectionalLight, DirectionIsNormalisedAndTurnsWithItsParents) {
    DirectionalLight light(QVector3D(-0.5, -0.5, 1));
    EXPECT_NEAR(light.direction().length(), 1, 1e-6);
    // A zero vector has no direction to normalise, yet the light must still report a unit vector
    // and not NaN.
    light.setDirection(QVector3D());
    EXPECT_NEAR(light.direction().length(), 1, 1e-6);

    auto parent = std::make_shared<ObjectContainer3D>();
    auto child = std::make_shared<DirectionalLight>(QVector3D(1, 0, 0));
    parent->setRotationY(90);
    // The offset must not leak into a direction: the quarter turn about y takes (1, 0, 0) to (0,
    // 0, -1), and the 100 along x leaves no trace.
    parent->setPosition(100, 0, 0);
    parent->addChild(child);
    const QVector3D d = child->sceneDirection();
    EXPECT_NEAR(d.x(), 0, 1e-5);
    EXPECT_NEAR(d.z(), -1, 1e-5);
}

TEST(PlanarReflection, MirrorsInItsPlaneAndFollowsAnObject) {
    PlanarReflection mirror;
    // The plane z = 0 facing the viewer: a point in front maps to the same distance behind.
    EXPECT_EQ(mirror.mirrorMatrix().map(QVector3D(3, 4, -10)), QVector3D(3, 4, 10));
    EXPECT_EQ(mirror.scenePlane(), QVector4D(0, 0, -1, 0));

    auto doors = std::make_shared<ObjectContainer3D>();
    doors->setPosition(0, 0, 50);
    mirror.follow(doors);
    EXPECT_EQ(mirror.mirrorMatrix().map(QVector3D(0, 0, 40)), QVector3D(0, 0, 60));
    const QVector4D plane = mirror.scenePlane();
    EXPECT_GT(QVector3D::dotProduct(plane.toVector3D(), QVector3D(0, 0, 0)) + plane.w(), 0)
        << "the viewer's side";
    // follow() is not called again: the plane keeps up with the object, so z = 0 now maps to 2 *
    // 20 - 0 = 40.
    doors->setPosition(0, 0, 20);
    EXPECT_EQ(mirror.mirrorMatrix().map(QVector3D(0, 0, 0)), QVector3D(0, 0, 40));

    // Turned a quarter about y, the plane becomes x = 0 facing -x.
    QMatrix4x4 turned;
    turned.rotate(90, 0, 1, 0);
    mirror.setTransform(turned);
    const QVector3D image = mirror.mirrorMatrix().map(QVector3D(7, 1, 2));
    EXPECT_NEAR(image.x(), -7, 1e-5);
    EXPECT_NEAR(image.y(), 1, 1e-5);
    EXPECT_NEAR(image.z(), 2, 1e-5);
}
