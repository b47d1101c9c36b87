/*
 * Flattens a material's lights into the float arrays a shader takes, in one pass over the picker's
 * list. Each light is scaled into ambient, diffuse and specular colours and then sorted by its
 * dynamic type. A kind's arrays and its count grow together, so the same position in them
 * describes the same light.
 */
#include "runtime/gl3d/PackedLights.h"

#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/ShaderVariant.h"

namespace runtime::gl3d {

namespace {

void append(std::vector<float>& to, QVector3D v) {
    to.insert(to.end(), {v.x(), v.y(), v.z()});
}

}  // namespace

PackedLights PackedLights::of(const Material& material) {
    PackedLights packed;
    // Returning here gives zero counts and empty arrays, and keeps an unlit material from reaching
    // the picker, which is used below without a null check.
    if (!material.lit()) {
        return packed;
    }
    for (const auto& light : material.lightPicker()->lights()) {
        const QVector3D color = light->colorVector();
        // Added before the kind and the limits are looked at. A colour of (1, 0.5, 0) with ambient
        // 0.2 adds (0.2, 0.1, 0).
        packed.ambient += color * static_cast<float>(light->ambient());
        const QVector3D diffuse = color * static_cast<float>(light->diffuse());
        const QVector3D specular = color * static_cast<float>(light->specular());
        if (const auto* directional = dynamic_cast<const DirectionalLight*>(light.get());
            directional && packed.directionalCount < ShaderVariant::kMaxDirectionalLights) {
            // The direction is reversed: a light shining straight down, (0, -1, 0), is stored as
            // (0, 1, 0).
            append(packed.toLight, -directional->sceneDirection());
            append(packed.directionalDiffuse, diffuse);
            append(packed.directionalSpecular, specular);
            ++packed.directionalCount;
        } else if (const auto* point = dynamic_cast<const PointLight*>(light.get());
                   point && packed.pointCount < ShaderVariant::kMaxPointLights) {
            const PointLight::Falloff falloff = point->falloff();
            append(packed.pointPosition, point->scenePosition());
            append(packed.pointDiffuse, diffuse);
            append(packed.pointSpecular, specular);
            // Light i's pair starts at 2i here, but at 3i in the other point arrays.
            packed.pointFalloff.insert(packed.pointFalloff.end(), {falloff.start, falloff.inverseRange});
            ++packed.pointCount;
        }
    }
    return packed;
}

}  // namespace runtime::gl3d
