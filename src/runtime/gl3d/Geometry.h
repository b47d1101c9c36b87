#pragma once

#include "runtime/gl3d/Bounds3D.h"
#include "runtime/gl3d/GeometryData.h"
#include "runtime/gl3d/UvTransform.h"

#include <cstdint>
#include <vector>

namespace runtime::gl3d {

// The shape of a mesh: vertices and triangles built on demand from the kind's parameters, split into
// face sets that each carry a texture-coordinate transform. Shared by meshes and their clones. Holds no
// GPU objects: the renderer uploads a copy when it first draws the geometry and again after a change.
class Geometry {
  public:
    virtual ~Geometry() = default;
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    std::uint64_t id() const { return id_; }
    // Moves on whenever vertices or triangles change.
    std::uint64_t revision() const { return revision_; }
    const GeometryData& data() const;
    Bounds3D bounds() const;

    int faceSetCount() const { return static_cast<int>(uvTransforms_.size()); }
    // Out-of-range face sets read as the identity and ignore writes.
    UvTransform uvTransform(int faceSet) const;
    void setUvTransform(int faceSet, const UvTransform& transform);
    void setUvTransformAll(const UvTransform& transform);

    // Frees the vertex arrays and tells the renderer to drop its GPU copy at its next frame. The
    // geometry stays usable: drawn again, it is rebuilt and uploaded again.
    void dispose();
    std::uint64_t disposals() const { return disposals_; }

  protected:
    explicit Geometry(int faceSetCount);
    // The kind's parameters changed: rebuild before the next use.
    void invalidate();
    void setFaceSetCount(int count);
    virtual void build(GeometryData& out) const = 0;

  private:
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    std::uint64_t disposals_ = 0;
    std::vector<UvTransform> uvTransforms_;
    mutable GeometryData data_;
    mutable Bounds3D bounds_;
    mutable bool built_ = false;
};

}  // namespace runtime::gl3d
