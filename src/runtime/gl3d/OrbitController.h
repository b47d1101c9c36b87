#pragma once

#include <QVector3D>

#include <limits>
#include <memory>

namespace runtime::gl3d {

class ObjectContainer3D;

// Moves an object (a camera) on a sphere around a look-at point and turns it toward the point. The
// distance is signed: at pan 0 and tilt 0 the object stands at lookAt + (0, 0, distance), so a
// negative distance puts it in front (on the viewer's side). A positive pan then moves a camera in
// front to the left around the point, a positive tilt moves it down; verticalFactor scales the height
// of the orbit (1: a sphere). Every value is kept inside its limits, and nothing moves until update().
class OrbitController {
  public:
    explicit OrbitController(std::shared_ptr<ObjectContainer3D> target = nullptr,
                             const QVector3D& lookAt = QVector3D(), double panAngle = 0, double tiltAngle = 0,
                             double distance = -1000);

    const std::shared_ptr<ObjectContainer3D>& target() const { return target_; }
    void setTarget(std::shared_ptr<ObjectContainer3D> target) { target_ = std::move(target); }

    QVector3D lookAtPosition() const { return lookAt_; }
    void setLookAtPosition(const QVector3D& point);

    // Degrees. Non-finite values are ignored here and in the limits.
    double panAngle() const { return pan_; }
    double tiltAngle() const { return tilt_; }
    double distance() const { return distance_; }
    void setPanAngle(double degrees);
    void setTiltAngle(double degrees);
    void setDistance(double distance);

    // A pair in the wrong order is swapped; the current value is clamped into the new range.
    void setPanLimits(double min, double max);
    void setTiltLimits(double min, double max);
    void setDistanceLimits(double min, double max);
    double minPanAngle() const { return minPan_; }
    double maxPanAngle() const { return maxPan_; }
    double minTiltAngle() const { return minTilt_; }
    double maxTiltAngle() const { return maxTilt_; }
    double minDistance() const { return minDistance_; }
    double maxDistance() const { return maxDistance_; }

    double verticalFactor() const { return verticalFactor_; }
    void setVerticalFactor(double factor);

    // Where the object goes for the current values.
    QVector3D orbitPosition() const;
    // Places and turns the target.
    void update();

  private:
    std::shared_ptr<ObjectContainer3D> target_;
    QVector3D lookAt_;
    double pan_ = 0;
    double tilt_ = 0;
    double distance_ = -1000;
    double minPan_ = -std::numeric_limits<double>::max();
    double maxPan_ = std::numeric_limits<double>::max();
    double minTilt_ = -90;
    double maxTilt_ = 90;
    double minDistance_ = -std::numeric_limits<double>::max();
    double maxDistance_ = std::numeric_limits<double>::max();
    double verticalFactor_ = 1;
};

}  // namespace runtime::gl3d
