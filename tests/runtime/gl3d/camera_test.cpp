/*
 * Pins down the conventions of the 3D camera and of the orbit controller that places it. The x
 * axis points right, y up and z away from the viewer, angles are in degrees, and projected pixels
 * count from the top left. The controller clamps its angles and distance as they are set; the
 * tests call update() before they read the camera's position.
 */
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/OrbitController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace runtime::gl3d;

TEST(Camera3D, ProjectsKnownPointsWithXRightAndYUp) {
    Camera3D camera;
    // This is the vertical angle, hence the 15 degrees above and below the axis.
    camera.setFieldOfView(30);
    camera.setPosition(0, 0, -800);
    const QSizeF viewport(1000, 500);
    // At distance 800 the half height of the view is 800 tan 15 degrees.
    const double halfHeight = 800 * std::tan(15 * std::numbers::pi / 180);
    struct Case {
        const char* name;
        QVector3D point;
        QPointF pixel;
    };
    // The viewport is twice as wide as high, so its right edge lies at 2 * halfHeight, about 429.
    // Seen from twice the distance the same x is half as far out: 500 + 500 / 2 = 750.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {500, 250}},
        {"top edge", {0, static_cast<float>(halfHeight), 0}, {500, 0}},
        {"right edge", {static_cast<float>(2 * halfHeight), 0, 0}, {1000, 250}},
        {"half way left and down",
         {static_cast<float>(-halfHeight), static_cast<float>(-halfHeight / 2), 0},
         {250, 375}},
        {"twice as far, half as far out", {static_cast<float>(2 * halfHeight), 0, 800}, {750, 250}},
    };
    for (const Case& c : cases) {
        const auto projected = camera.project(c.point, viewport);
        ASSERT_TRUE(projected) << c.name;
        EXPECT_NEAR(projected->pixel.x(), c.pixel.x(), 1e-2) << c.name;
        EXPECT_NEAR(projected->pixel.y(), c.pixel.y(), 1e-2) << c.name;
    }
    // Depth is the distance in front of the camera in scene units, here from z = -800 to 0, and
    // not a normalised value.
    EXPECT_NEAR(camera.project(QVector3D(0, 0, 0), viewport)->depth, 800, 1e-3);
    EXPECT_FALSE(camera.project(QVector3D(0, 0, -900), viewport)) << "behind the camera";
}

TEST(Camera3D, DepthRunsFromNearToFar) {
    Camera3D camera;
    camera.setNearPlane(10);
    camera.setFarPlane(8000);
    const QMatrix4x4 p = camera.projectionMatrix(2);
    auto ndcDepth = [&](float z) {
        // The point goes straight into the projection, so z is its distance ahead. Dividing by w
        // gives OpenGL's depth range of -1 to 1.
        const QVector4D clip = p * QVector4D(0, 0, z, 1);
        return clip.z() / clip.w();
    };
    EXPECT_NEAR(ndcDepth(10), -1, 1e-5);
    EXPECT_NEAR(ndcDepth(8000), 1, 1e-5);
    camera.setFarPlane(5);  // not beyond near: ignored
    EXPECT_EQ(camera.farPlane(), 8000);
    // With near at zero all depths would collapse to one value, so the setter keeps the old plane.
    camera.setNearPlane(0);
    EXPECT_EQ(camera.nearPlane(), 10);
}

TEST(OrbitController, ANegativeDistancePlacesTheCameraInFrontLookingAtThePoint) {
    auto camera = std::make_shared<Camera3D>();
    OrbitController orbit(camera, QVector3D(10, 20, 0), 0, 0, -800);
    orbit.update();
    EXPECT_NEAR(camera->x(), 10, 1e-4);
    EXPECT_NEAR(camera->y(), 20, 1e-4);
    EXPECT_NEAR(camera->z(), -800, 1e-4);
    const auto centre = camera->project(QVector3D(10, 20, 0), QSizeF(100, 100));
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->pixel.x(), 50, 1e-3);
    EXPECT_NEAR(centre->pixel.y(), 50, 1e-3);

    // A positive pan moves it to the left around the point, a positive tilt down.
    orbit.setPanAngle(90);
    orbit.update();
    // The full distance now lies along x, which brings z back to that of the point.
    EXPECT_NEAR(camera->x(), 10 - 800, 1e-3);
    EXPECT_NEAR(camera->z(), 0, 1e-3);
    orbit.setPanAngle(0);
    orbit.setTiltAngle(30);
    orbit.update();
    // Half of 800 goes downwards, as sin 30 degrees is 0.5. The pan was reset first so that the
    // tilt acts alone.
    EXPECT_NEAR(camera->y(), 20 - 400, 1e-3);
    const auto stillCentred = camera->project(QVector3D(10, 20, 0), QSizeF(100, 100));
    EXPECT_NEAR(stillCentred->pixel.y(), 50, 1e-3);
}

TEST(OrbitController, KeepsPanTiltAndDistanceInsideTheirLimits) {
    OrbitController orbit(nullptr, QVector3D(), 0, 0, -800);
    orbit.setPanLimits(-90, 90);
    // The pair is sorted to -20..10, so a tilt of 11 becomes 10 and -40 becomes -20.
    orbit.setTiltLimits(10, -20);  // given the wrong way round
    // With negative distances -100 is the upper limit, so asking for 0 stops at -100.
    orbit.setDistanceLimits(-2000, -100);
    struct Case {
        double pan, tilt, distance;
        double expectedPan, expectedTilt, expectedDistance;
    };
    const Case cases[] = {
        {45, 5, -500, 45, 5, -500},
        {120, -40, -5000, 90, -20, -2000},
        {-300, 11, 0, -90, 10, -100},
        {90, -20, -2000, 90, -20, -2000},
    };
    for (const Case& c : cases) {
        orbit.setPanAngle(c.pan);
        orbit.setTiltAngle(c.tilt);
        orbit.setDistance(c.distance);
        EXPECT_EQ(orbit.panAngle(), c.expectedPan);
        EXPECT_EQ(orbit.tiltAngle(), c.expectedTilt);
        EXPECT_EQ(orbit.distance(), c.expectedDistance);
    }
    // Narrower limits pull the current value in; nonsense is ignored.
    orbit.setPanLimits(-30, 30);
    // The last case left the pan at 90.
    EXPECT_EQ(orbit.panAngle(), 30);
    // NaN compares false with both limits, so a plain clamp would let it through.
    orbit.setPanAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(orbit.panAngle(), 30);
    orbit.setPanLimits(std::numeric_limits<double>::infinity(), 0);
    // One bad limit refuses the whole pair; otherwise the maximum would now be 0.
    EXPECT_EQ(orbit.maxPanAngle(), 30);
}
