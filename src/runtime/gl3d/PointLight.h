#pragma once

#include "runtime/gl3d/Light.h"

#include <limits>

namespace runtime::gl3d {

// Light from a point of the scene. Full strength up to radius, fading linearly to nothing at fallOff.
// Both start as the largest finite number: no fading at all. Any radius from kUnbounded up means no
// fading, so huge values never overflow the GPU's numbers.
class PointLight : public Light {
  public:
    static constexpr double kUnbounded = 1e30;

    // Parameters for the shader: strength = clamp(1 - (distance - start) * inverseRange, 0, 1). Always
    // finite single-precision numbers.
    struct Falloff {
        float start;
        float inverseRange;
    };

    PointLight() = default;

    double radius() const { return radius_; }
    double fallOff() const { return fallOff_; }
    // Negative and NaN values are ignored; infinity counts as the largest finite number.
    void setRadius(double radius);
    void setFallOff(double fallOff);

    // The strength (0 .. 1) at a distance from the light.
    double attenuation(double distance) const;
    Falloff falloff() const;

  private:
    double radius_ = std::numeric_limits<double>::max();
    double fallOff_ = std::numeric_limits<double>::max();
};

}  // namespace runtime::gl3d
