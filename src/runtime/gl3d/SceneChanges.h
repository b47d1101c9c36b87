#pragma once

#include <cstdint>

namespace runtime::gl3d {

// A counter that every change to a 3D object (transform, visibility, children, geometry, material,
// texture, light, camera) moves on, so that the frame loop repaints only when the 3D picture can differ.
class SceneChanges {
  public:
    static std::uint64_t revision();
    static void mark();
};

}  // namespace runtime::gl3d
