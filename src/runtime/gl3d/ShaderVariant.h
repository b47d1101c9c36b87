#pragma once

namespace runtime::gl3d {

class Material;
struct PackedLights;

// The features one shader program is built with; the renderer keeps one program per variant in use.
struct ShaderVariant {
    static constexpr int kMaxDirectionalLights = 4;
    static constexpr int kMaxPointLights = 4;

    bool textured = false;
    int directionalLights = 0;
    int pointLights = 0;
    bool reflective = false;
    // Cut away everything behind a plane (the mirrored pass).
    bool clipped = false;
    // Faces drawn from both sides are lit on the side that faces the camera.
    bool twoSided = false;
    // Written with its alpha for blending; otherwise opaque.
    bool blended = false;

    // The variant that draws a material with these lights: textured when its picture is on the
    // GPU, reflective when its mirror pass was drawn, clipped in a mirrored pass. Two-sided
    // lighting only for a lit material drawn from both sides.
    static ShaderVariant choose(const Material& material, const PackedLights& lights, bool textured,
                                bool reflective, bool clipped);

    bool lit() const { return directionalLights + pointLights > 0; }
    int key() const;
    bool operator==(const ShaderVariant&) const = default;
};

}  // namespace runtime::gl3d
