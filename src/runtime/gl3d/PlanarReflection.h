#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include <cstdint>
#include <memory>

namespace runtime::gl3d {

class ObjectContainer3D;

// A mirror plane whose reflection the renderer draws every frame: the scene seen from the camera
// mirrored in the plane, with everything behind the plane cut away, into a texture that materials
// holding this reflection sample by screen position. The plane is z = 0 of its frame, its front (the
// mirrored side) facing -z, toward the viewer. The frame is a fixed transform, or the scene transform
// of an object it follows.
class PlanarReflection {
  public:
    PlanarReflection();
    PlanarReflection(const PlanarReflection&) = delete;
    PlanarReflection& operator=(const PlanarReflection&) = delete;

    std::uint64_t id() const { return id_; }

    // Fixes the frame (and stops following an object).
    void setTransform(const QMatrix4x4& transform);
    // Follows the object's scene transform while it lives; afterwards the last fixed transform counts.
    void follow(const std::shared_ptr<ObjectContainer3D>& object);
    QMatrix4x4 frame() const;

    // (n, d) in the scene's frame: n . p + d is 0 on the plane and positive in front of it.
    QVector4D scenePlane() const;
    // Takes a scene point to its mirror image.
    QMatrix4x4 mirrorMatrix() const;

    // The reflection texture's size against the view's, 0.125 .. 1; smaller is cheaper and blurrier.
    double resolution() const { return resolution_; }
    void setResolution(double resolution);

  private:
    std::uint64_t id_;
    QMatrix4x4 transform_;
    std::weak_ptr<ObjectContainer3D> followed_;
    double resolution_ = 1;
};

using PlanarReflectionPtr = std::shared_ptr<PlanarReflection>;

}  // namespace runtime::gl3d
