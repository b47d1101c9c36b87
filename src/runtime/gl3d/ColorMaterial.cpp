/*
 * Keeps only the low 24 bits of a colour and marks the scene when it is replaced.
 */
#include "runtime/gl3d/ColorMaterial.h"

#include "runtime/gl3d/SceneChanges.h"

namespace runtime::gl3d {

ColorMaterial::ColorMaterial(std::uint32_t rgb, double alpha) : rgb_(rgb & 0xFFFFFF) {
    setAlpha(alpha);
}

void ColorMaterial::setColor(std::uint32_t rgb) {
    rgb_ = rgb & 0xFFFFFF;
    SceneChanges::mark();
}

}  // namespace runtime::gl3d
