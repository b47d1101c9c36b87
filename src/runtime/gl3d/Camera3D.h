#pragma once

#include "runtime/gl3d/ObjectContainer3D.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace runtime::gl3d {

// A perspective camera. It looks along its own +z axis, with +y up and +x to the right on screen; at no
// turn it looks from negative z toward positive z. The field of view is vertical; the defaults (60
// degrees, near 20, far 6000) hold a room a few thousand units across.
class Camera3D : public ObjectContainer3D {
  public:
    struct Projected {
        QPointF pixel;  // from the viewport's top-left corner
        double depth;   // distance along the view direction
    };

    Camera3D() = default;

    // Clamped to 1 .. 179 degrees; non-finite values are ignored.
    double fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(double degrees);
    // near is kept above 0 and far above near; invalid values are ignored.
    double nearPlane() const { return near_; }
    double farPlane() const { return far_; }
    void setNearPlane(double near);
    void setFarPlane(double far);

    // From the scene to the camera's frame (x right, y up, z ahead).
    QMatrix4x4 viewMatrix() const;
    // From the camera's frame to clip space; aspect is width over height (invalid means 1).
    QMatrix4x4 projectionMatrix(double aspect) const;

    // Where a scene point lands in a viewport of the given size, or nothing for a point behind the
    // near plane.
    std::optional<Projected> project(const QVector3D& scenePoint, const QSizeF& viewport) const;

  private:
    double fieldOfView_ = 60;
    double near_ = 20;
    double far_ = 6000;
};

using Camera3DPtr = std::shared_ptr<Camera3D>;

}  // namespace runtime::gl3d
