/*
 * Holds the surface settings that change how a material is drawn, and reports changes through
 * SceneChanges. The strengths share one helper for their range, while alpha and reflectivity are
 * clamped here.
 */
#include "runtime/gl3d/Material.h"

#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/ResourceId.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

Material::Material() : id_(ResourceId::next()) {}

void Material::setAlpha(double alpha) {
    if (std::isfinite(alpha)) {
        const double clamped = std::clamp(alpha, 0.0, 1.0);
        // Compared after clamping, so setting 1.5 on an opaque material marks nothing.
        if (clamped != alpha_) {
            alpha_ = clamped;
            SceneChanges::mark();
        }
    }
}

void Material::setAlphaBlending(bool blending) {
    alphaBlending_ = blending;
    SceneChanges::mark();
}

void Material::setCulling(Culling culling) {
    culling_ = culling;
    SceneChanges::mark();
}

void Material::setAmbient(double ambient) {
    SceneChanges::assignNonNegative(ambient_, ambient);
}
void Material::setDiffuse(double diffuse) {
    SceneChanges::assignNonNegative(diffuse_, diffuse);
}
void Material::setSpecular(double specular) {
    SceneChanges::assignNonNegative(specular_, specular);
}
void Material::setGloss(double gloss) {
    SceneChanges::assignNonNegative(gloss_, gloss);
}

void Material::setLightPicker(std::shared_ptr<LightPicker> picker) {
    lightPicker_ = std::move(picker);
    SceneChanges::mark();
}

bool Material::lit() const {
    // Worked out on each call, because a shared picker can gain or lose its lights after it was
    // set here.
    return lightPicker_ && !lightPicker_->lights().empty();
}

void Material::setReflection(std::shared_ptr<PlanarReflection> reflection, double amount) {
    reflection_ = std::move(reflection);
    // A non-finite amount leaves the former reflectivity in place, yet the reflection itself is
    // still replaced.
    if (std::isfinite(amount)) {
        reflectivity_ = std::clamp(amount, 0.0, 1.0);
    }
    SceneChanges::mark();
}

}  // namespace runtime::gl3d
