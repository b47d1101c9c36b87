/*
 * Stores a light's packed colour and its strengths, passing each change through SceneChanges.
 */
#include "runtime/gl3d/Light.h"

#include "runtime/gl3d/SceneChanges.h"

namespace runtime::gl3d {

void Light::setColor(std::uint32_t rgb) {
    // Drops the top byte: 0xFF336699 is kept as 0x336699.
    rgb_ = rgb & 0xFFFFFF;
    SceneChanges::mark();
}

QVector3D Light::colorVector() const {
    // 0xFF8000 gives about (1, 0.502, 0).
    return QVector3D(((rgb_ >> 16) & 0xFF) / 255.0f, ((rgb_ >> 8) & 0xFF) / 255.0f, (rgb_ & 0xFF) / 255.0f);
}

void Light::setAmbient(double ambient) {
    SceneChanges::assignNonNegative(ambient_, ambient);
}
void Light::setDiffuse(double diffuse) {
    SceneChanges::assignNonNegative(diffuse_, diffuse);
}
void Light::setSpecular(double specular) {
    SceneChanges::assignNonNegative(specular_, specular);
}

}  // namespace runtime::gl3d
