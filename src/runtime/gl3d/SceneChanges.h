#pragma once

#include <cstdint>

namespace runtime::gl3d {

// A counter that every change to a 3D object (transform, visibility, children, geometry, material,
// texture, light, camera) moves on, so that the frame loop repaints only when the 3D picture can differ.
class SceneChanges {
  public:
    static std::uint64_t revision();
    static void mark();
    // Sets the field to the value and marks a change, when the value is finite, not negative and
    // differs from the field's; any other value is ignored. The strengths of lights and materials.
    static void assignNonNegative(double& field, double value);
};

}  // namespace runtime::gl3d
