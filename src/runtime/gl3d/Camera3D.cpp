/*
 * Turns the camera's place in the scene and its lens settings into view and projection matrices,
 * and uses both to find the pixel of a scene point. Accepted lens changes mark the scene as
 * changed.
 */
#include "runtime/gl3d/Camera3D.h"

#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime::gl3d {

void Camera3D::setFieldOfView(double degrees) {
    if (std::isfinite(degrees)) {
        // The ends are cut off because the tangent of the half angle is 0 at 0 degrees and
        // unbounded at 180.
        fieldOfView_ = std::clamp(degrees, 1.0, 179.0);
        SceneChanges::mark();
    }
}

void Camera3D::setNearPlane(double near) {
    // Order matters when both planes move: from 20 and 6000 to 7000 and 9000, far must be set
    // first or the new near is refused.
    if (std::isfinite(near) && near > 0 && near < far_) {
        near_ = near;
        SceneChanges::mark();
    }
}

void Camera3D::setFarPlane(double far) {
    if (std::isfinite(far) && far > near_) {
        far_ = far;
        SceneChanges::mark();
    }
}

QMatrix4x4 Camera3D::viewMatrix() const {
    bool invertible = false;
    const QMatrix4x4 view = sceneTransform().inverted(&invertible);
    // A zero scale on the way up to the scene leaves no inverse; the identity then stands in.
    return invertible ? view : QMatrix4x4();
}

QMatrix4x4 Camera3D::projectionMatrix(double aspect) const {
    if (!std::isfinite(aspect) || aspect <= 0) {
        aspect = 1;
    }
    // Dividing by 360 halves the angle as well: 60 degrees gives tan 30, so f is about 1.73.
    const double f = 1.0 / std::tan(fieldOfView_ * std::numbers::pi / 360.0);
    const double n = near_;
    const double r = far_;
    // The camera looks along +z, so clip w is +z and depth runs from -1 at near to 1 at far.
    return QMatrix4x4(static_cast<float>(f / aspect), 0, 0, 0,  //
                      0, static_cast<float>(f), 0, 0,           //
                      0, 0, static_cast<float>((r + n) / (r - n)), static_cast<float>(-2 * r * n / (r - n)),
                      0, 0, 1, 0);
}

std::optional<Camera3D::Projected> Camera3D::project(const QVector3D& scenePoint,
                                                     const QSizeF& viewport) const {
    const QVector3D inCamera = viewMatrix().map(scenePoint);
    // This also keeps the divisions below away from zero, as clip w equals this z. The far plane
    // is not tested.
    if (inCamera.z() < near_ || viewport.isEmpty()) {
        return std::nullopt;
    }
    const QVector4D clip = projectionMatrix(viewport.width() / viewport.height()) * QVector4D(inCamera, 1);
    const double ndcX = clip.x() / clip.w();
    const double ndcY = clip.y() / clip.w();
    // Pixel y grows downward, so ndc y of 1 lands on row 0 and -1 on the full height.
    return Projected{QPointF((ndcX + 1) / 2 * viewport.width(), (1 - ndcY) / 2 * viewport.height()),
                     inCamera.z()};
}

}  // namespace runtime::gl3d
