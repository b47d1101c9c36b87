#pragma once

#include "runtime/gl3d/Bounds3D.h"

#include <QMatrix4x4>
#include <QRectF>
#include <QVector4D>

#include <memory>
#include <optional>
#include <vector>

namespace runtime::gl3d {

class Geometry;
class Material;
class Mesh;
class ObjectContainer3D;
class PlanarReflection;
class ViewVolume;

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
    // itself). keepInFront: leave out meshes wholly behind that plane (n . p + d < 0 everywhere).
    // volume: leave out meshes wholly outside what the pass draws into. The lists keep their
    // storage from one build to the next.
    void build(const ObjectContainer3D& root, const QMatrix4x4& view,
               const PlanarReflection* skipReflection = nullptr,
               const std::optional<QVector4D>& keepInFront = std::nullopt,
               const ViewVolume* volume = nullptr);

    // Empties the lists, keeping their storage.
    void clear();

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& blended() const { return blended_; }
    const std::vector<std::shared_ptr<PlanarReflection>>& reflections() const { return reflections_; }

    // Where the meshes showing a reflection land on screen, in normalised device coordinates clipped
    // to -1 .. 1 (the whole screen when one of them reaches behind the camera): the only part of the
    // reflection anyone sees.
    QRectF screenArea(const PlanarReflection* reflection, const QMatrix4x4& viewProjection) const;

  private:
    void collect(const ObjectContainer3D& node, const QMatrix4x4& parentWorld);
    bool behindPlane(const Bounds3D& bounds) const;

    QMatrix4x4 view_;
    const PlanarReflection* skipReflection_ = nullptr;
    std::optional<QVector4D> keepInFront_;
    const ViewVolume* volume_ = nullptr;

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    std::vector<std::shared_ptr<PlanarReflection>> reflections_;
};

}  // namespace runtime::gl3d
