/*
 * Turns a pan angle, a tilt angle and a signed distance into a point around the look-at position,
 * and moves the target there on update(). The setters drop non-finite input, clamp to the limits
 * and store through changeTo(), which reports a scene change when the value really differs. The
 * limit setters run the current value through the same path, so a stored value stays inside its
 * range. update() reads the values together, so one call after a series of changes is enough.
 */
#include "runtime/gl3d/OrbitController.h"

#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime::gl3d {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// One non-finite bound leaves both old ones in place. Sorting keeps low <= high, which std::clamp
// requires: 60 and 10 become low 10, high 60.
void setLimits(double& low, double& high, double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    low = std::min(min, max);
    high = std::max(min, max);
}

// A held finger sets the same angles every frame; only a new value is a change of the picture.
void changeTo(double& value, double wanted) {
    if (wanted != value) {
        value = wanted;
        SceneChanges::mark();
    }
}

}  // namespace

OrbitController::OrbitController(std::shared_ptr<ObjectContainer3D> target, const QVector3D& lookAt,
                                 double panAngle, double tiltAngle, double distance)
    : target_(std::move(target)), lookAt_(lookAt) {
    // The setters start from the members' default values, so a NaN angle leaves 0 and a tilt of
    // 120 is stored as 90.
    setPanAngle(panAngle);
    setTiltAngle(tiltAngle);
    setDistance(distance);
}

void OrbitController::setLookAtPosition(const QVector3D& point) {
    if (std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z()) &&
        point != lookAt_) {
        lookAt_ = point;
        SceneChanges::mark();
    }
}

void OrbitController::setPanAngle(double degrees) {
    if (std::isfinite(degrees)) {
        changeTo(pan_, std::clamp(degrees, minPan_, maxPan_));
    }
}

void OrbitController::setTiltAngle(double degrees) {
    if (std::isfinite(degrees)) {
        changeTo(tilt_, std::clamp(degrees, minTilt_, maxTilt_));
    }
}

void OrbitController::setDistance(double distance) {
    if (std::isfinite(distance)) {
        changeTo(distance_, std::clamp(distance, minDistance_, maxDistance_));
    }
}

void OrbitController::setPanLimits(double min, double max) {
    setLimits(minPan_, maxPan_, min, max);
    setPanAngle(pan_);
}

void OrbitController::setTiltLimits(double min, double max) {
    setLimits(minTilt_, maxTilt_, min, max);
    setTiltAngle(tilt_);
}

void OrbitController::setDistanceLimits(double min, double max) {
    setLimits(minDistance_, maxDistance_, min, max);
    setDistance(distance_);
}

void OrbitController::setVerticalFactor(double factor) {
    if (std::isfinite(factor)) {
        changeTo(verticalFactor_, factor);
    }
}

// At pan 90, tilt 0 and distance -1000 the offset is about (-1000, 0, 0).
QVector3D OrbitController::orbitPosition() const {
    const double pan = radians(pan_);
    const double tilt = radians(tilt_);
    return lookAt_ + QVector3D(static_cast<float>(distance_ * std::sin(pan) * std::cos(tilt)),
                               static_cast<float>(distance_ * std::sin(tilt) * verticalFactor_),
                               static_cast<float>(distance_ * std::cos(pan) * std::cos(tilt)));
}

void OrbitController::update() {
    if (!target_) {
        return;
    }
    const QVector3D position = orbitPosition();
    target_->setPosition(position.x(), position.y(), position.z());
    target_->lookAt(lookAt_);
}

}  // namespace runtime::gl3d
