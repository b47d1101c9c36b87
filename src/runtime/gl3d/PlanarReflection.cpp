/*
 * Derives a mirror plane, and the matrix that reflects points in it, from a frame. Nothing derived
 * is stored: mirrorMatrix asks scenePlane, which asks frame, so a followed object that moves is
 * picked up at the next call.
 */
#include "runtime/gl3d/PlanarReflection.h"

#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/ResourceId.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

PlanarReflection::PlanarReflection() : id_(ResourceId::next()) {}

void PlanarReflection::setTransform(const QMatrix4x4& transform) {
    transform_ = transform;
    // A living followed object takes precedence in frame, so it must be dropped for the new
    // transform to count.
    followed_.reset();
    SceneChanges::mark();
}

void PlanarReflection::follow(const std::shared_ptr<ObjectContainer3D>& object) {
    // Held weakly, so following does not keep the object alive. Passing null goes back to the
    // fixed transform.
    followed_ = object;
    SceneChanges::mark();
}

QMatrix4x4 PlanarReflection::frame() const {
    if (const auto object = followed_.lock()) {
        return object->sceneTransform();
    }
    return transform_;
}

QVector4D PlanarReflection::scenePlane() const {
    const QMatrix4x4 m = frame();
    bool invertible = false;
    const QMatrix4x4 normalMatrix = m.inverted(&invertible).transposed();
    // The inverse transpose keeps the normal perpendicular to the plane under uneven scaling. A
    // frame that cannot be inverted falls back to a normal of (0, 0, -1).
    QVector3D normal = invertible ? normalMatrix.mapVector(QVector3D(0, 0, -1)) : QVector3D();
    normal = normal.lengthSquared() > 0 ? normal.normalized() : QVector3D(0, 0, -1);
    const QVector3D origin = m.map(QVector3D());
    // For a frame moved to z = 5, the normal (0, 0, -1) gives d = 5, so a point at z = 0 lies 5 in
    // front.
    return QVector4D(normal, -QVector3D::dotProduct(normal, origin));
}

// The formula needs the unit normal scenePlane gives. For the plane at z = 5, z becomes -z + 10,
// so 3 goes to 7. As a reflection it also reverses the winding of triangles.
QMatrix4x4 PlanarReflection::mirrorMatrix() const {
    const QVector4D plane = scenePlane();
    const float a = plane.x(), b = plane.y(), c = plane.z(), d = plane.w();
    // p' = p - 2 (n . p + d) n
    return QMatrix4x4(1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d,  //
                      -2 * a * b, 1 - 2 * b * b, -2 * b * c, -2 * b * d,  //
                      -2 * a * c, -2 * b * c, 1 - 2 * c * c, -2 * c * d,  //
                      0, 0, 0, 1);
}

void PlanarReflection::setResolution(double resolution) {
    if (std::isfinite(resolution)) {
        // 0.05 becomes 0.125 and 2 becomes 1, while infinity is ignored rather than clamped.
        resolution_ = std::clamp(resolution, 0.125, 1.0);
        SceneChanges::mark();
    }
}

}  // namespace runtime::gl3d
