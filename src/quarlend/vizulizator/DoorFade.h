#pragma once

#include <functional>
#include <memory>

namespace runtime {
class Juggler;
namespace gl3d {
class ObjectContainer3D;
}
}  // namespace runtime

// Fades the meshes of a container out on a clock and then puts the container away: after a delay
// every mesh's material goes from its opacity to transparent; when the fade is over, the container
// is hidden (when it holds a mesh) and its meshes' materials are opaque again.
//
// A fade holds its meshes weakly: a mesh taken out of the container during the fade is let go by
// forget() (or when it is freed), and the end touches only the meshes the container holds then.
// Fades may overlap; each ends on its own. Once the fade object is destroyed no end is carried out.
class DoorFade {
  public:
    static constexpr double kDelay = 1.2;
    static constexpr double kDuration = 0.3;

    explicit DoorFade(runtime::Juggler& clock);
    ~DoorFade();
    DoorFade(const DoorFade&) = delete;
    DoorFade& operator=(const DoorFade&) = delete;

    // Shows the container when it holds a mesh with a material, fades, and calls ended (if given)
    // once the container has been put away.
    void start(const std::shared_ptr<runtime::gl3d::ObjectContainer3D>& container,
               std::function<void()> ended);
    // The mesh has left its container: its fade stops where it is.
    void forget(const runtime::gl3d::ObjectContainer3D* mesh);

  private:
    void putAway(runtime::gl3d::ObjectContainer3D& container);

    runtime::Juggler& clock_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};
