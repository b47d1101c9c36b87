#pragma once

#include <QMatrix4x4>

#include <memory>
#include <vector>

namespace runtime::gl3d {

class Geometry;
class Material;
class Mesh;
class ObjectContainer3D;
class PlanarReflection;

// One mesh to draw, with its place in the scene and its distance ahead of the camera.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null: the default material
    QMatrix4x4 world;
    float depth = 0;
};

// The draw list of one pass: the visible meshes with geometry, opaque ones near to far (so hidden
// pixels are rejected early), blended ones far to near (so they mix with what lies behind), and the
// reflections their materials sample.
class RenderQueue {
  public:
    // skipReflection: leave out meshes whose material shows that reflection (a mirror does not see
    // itself).
    void build(const ObjectContainer3D& root, const QMatrix4x4& view,
               const PlanarReflection* skipReflection = nullptr);

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& blended() const { return blended_; }
    const std::vector<std::shared_ptr<PlanarReflection>>& reflections() const { return reflections_; }

  private:
    void collect(const ObjectContainer3D& node, const QMatrix4x4& parentWorld, const QMatrix4x4& view,
                 const PlanarReflection* skipReflection);

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    std::vector<std::shared_ptr<PlanarReflection>> reflections_;
};

}  // namespace runtime::gl3d
