/*
 * Holds a unit direction for a light and turns it by the scene transform on request.
 */
#include "runtime/gl3d/DirectionalLight.h"

#include "runtime/gl3d/SceneChanges.h"

#include <cmath>

namespace runtime::gl3d {

// Starts from +z, so a refused argument still leaves a unit vector.
DirectionalLight::DirectionalLight(const QVector3D& direction) : direction_(0, 0, 1) {
    setDirection(direction);
}

void DirectionalLight::setDirection(const QVector3D& direction) {
    if (!std::isfinite(direction.x()) || !std::isfinite(direction.y()) || !std::isfinite(direction.z()) ||
        direction.lengthSquared() <= 0) {
        return;
    }
    direction_ = direction.normalized();
    SceneChanges::mark();
}

QVector3D DirectionalLight::sceneDirection() const {
    // mapVector leaves out the translation; if a zero scale wipes the vector out, the unturned
    // direction is returned.
    const QVector3D turned = sceneTransform().mapVector(direction_);
    return turned.lengthSquared() > 0 ? turned.normalized() : direction_;
}

}  // namespace runtime::gl3d
