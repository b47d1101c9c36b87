#include "runtime/gl3d/PointLight.h"

#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

namespace {

// A drop from full to nothing over no distance: steep, yet small enough that distance times it stays
// finite in single precision.
constexpr double kSteepest = 1e6;

bool assignDistance(double& field, double value) {
    if (std::isnan(value) || value < 0) {
        return false;
    }
    value = std::min(value, std::numeric_limits<double>::max());
    if (value != field) {
        field = value;
        SceneChanges::mark();
    }
    return true;
}

}  // namespace

void PointLight::setRadius(double radius) {
    assignDistance(radius_, radius);
}
void PointLight::setFallOff(double fallOff) {
    assignDistance(fallOff_, fallOff);
}

double PointLight::attenuation(double distance) const {
    const Falloff f = falloff();
    return std::clamp(1.0 - (distance - f.start) * static_cast<double>(f.inverseRange), 0.0, 1.0);
}

PointLight::Falloff PointLight::falloff() const {
    if (radius_ >= kUnbounded) {
        return Falloff{static_cast<float>(kUnbounded), 0.0f};
    }
    const double range = std::min(fallOff_, kUnbounded) - radius_;
    const double inverse = range > 1.0 / kSteepest ? 1.0 / range : kSteepest;
    return Falloff{static_cast<float>(radius_), static_cast<float>(inverse)};
}

}  // namespace runtime::gl3d
