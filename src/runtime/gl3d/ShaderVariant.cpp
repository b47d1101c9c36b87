/*
 * Reduces a material and its lights to the switches that select a shader, and packs those into an
 * integer key.
 */
#include "runtime/gl3d/ShaderVariant.h"

#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/PackedLights.h"

namespace runtime::gl3d {

ShaderVariant ShaderVariant::choose(const Material& material, const PackedLights& lights, bool textured,
                                    bool reflective, bool clipped) {
    ShaderVariant variant;
    variant.textured = textured;
    variant.directionalLights = lights.directionalCount;
    variant.pointLights = lights.pointCount;
    variant.reflective = reflective;
    variant.clipped = clipped;
    // TWO_SIDED matters only inside the LIT block; setting it unlit would give equal programs
    // different keys.
    variant.twoSided = material.culling() == Culling::None && variant.lit();
    variant.blended = material.blended();
    return variant;
}

// Directional lights have bits 5 to 8, so counts must stay below 16. Textured with one directional
// and two point lights gives 1 + 32 + 1024 = 1057.
int ShaderVariant::key() const {
    return (textured ? 1 : 0) | (reflective ? 2 : 0) | (clipped ? 4 : 0) | (twoSided ? 8 : 0) |
           (blended ? 16 : 0) | (directionalLights << 5) | (pointLights << 9);
}

}  // namespace runtime::gl3d
