/*
 * Walks a scene tree and sorts the meshes worth drawing into an opaque and a blended list. build()
 * puts its filters into members, which collect() reads while it descends, and sorts once the walk
 * is done. screenArea() works on the lists of the latest build. The items hold plain pointers to
 * meshes and materials, so these must outlive the use of the lists.
 */
#include "runtime/gl3d/RenderQueue.h"

#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/ViewVolume.h"

#include <algorithm>

namespace runtime::gl3d {

void RenderQueue::build(const ObjectContainer3D& root, const QMatrix4x4& view,
                        const PlanarReflection* skipReflection, const std::optional<QVector4D>& keepInFront,
                        const ViewVolume* volume) {
    clear();
    view_ = view;
    skipReflection_ = skipReflection;
    keepInFront_ = keepInFront;
    volume_ = volume;
    collect(root, QMatrix4x4());
    // Stable sorting leaves items of equal depth in tree order, so their order does not change
    // from frame to frame.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void RenderQueue::clear() {
    opaque_.clear();
    blended_.clear();
    reflections_.clear();
}

QRectF RenderQueue::screenArea(const PlanarReflection* reflection, const QMatrix4x4& viewProjection) const {
    const QRectF whole(-1, -1, 2, 2);
    if (!reflection) {
        return QRectF();
    }
    // The box starts inside out, so if no mesh shows the reflection, left stays above right and
    // the result is empty.
    float left = 1, right = -1, bottom = 1, top = -1;
    for (const auto* list : {&opaque_, &blended_}) {
        for (const DrawItem& item : *list) {
            if (!item.material || item.material->reflection().get() != reflection) {
                continue;
            }
            const Bounds3D bounds = item.mesh->geometry()->bounds();
            const QMatrix4x4 toClip = viewProjection * item.world;
            // The bits of corner pick the maximum or minimum on each axis: 5 is binary 101, so max
            // x, min y, max z.
            for (int corner = 0; corner < 8; ++corner) {
                const QVector3D local((corner & 1) ? bounds.max().x() : bounds.min().x(),
                                      (corner & 2) ? bounds.max().y() : bounds.min().y(),
                                      (corner & 4) ? bounds.max().z() : bounds.min().z());
                const QVector4D clip = toClip * QVector4D(local, 1);
                // At or behind the eye the division by w would flip or blow up the point, so no
                // box can be trusted.
                if (clip.w() <= 1e-4f) {
                    return whole;
                }
                left = std::min(left, clip.x() / clip.w());
                right = std::max(right, clip.x() / clip.w());
                bottom = std::min(bottom, clip.y() / clip.w());
                top = std::max(top, clip.y() / clip.w());
            }
        }
    }
    if (left > right || bottom > top) {
        return QRectF();
    }
    return QRectF(QPointF(left, bottom), QPointF(right, top)).intersected(whole);
}

// Tests a single corner of the world-space box. With the plane (0, 1, 0, -2) a box reaching up to
// y = 1 gives 1 - 2 = -1 and is behind; one reaching y = 3 gives 1 and stays.
bool RenderQueue::behindPlane(const Bounds3D& bounds) const {
    if (!keepInFront_ || bounds.isEmpty()) {
        return false;
    }
    const QVector3D n = keepInFront_->toVector3D();
    // The corner farthest along the normal decides.
    const QVector3D corner(n.x() >= 0 ? bounds.max().x() : bounds.min().x(),
                           n.y() >= 0 ? bounds.max().y() : bounds.min().y(),
                           n.z() >= 0 ? bounds.max().z() : bounds.min().z());
    return QVector3D::dotProduct(n, corner) + keepInFront_->w() < 0;
}

// An invisible node hides its whole subtree. A mesh that is filtered out does not: its children
// are still visited with their own tests.
void RenderQueue::collect(const ObjectContainer3D& node, const QMatrix4x4& parentWorld) {
    if (!node.visible()) {
        return;
    }
    const QMatrix4x4 world = parentWorld * node.transform();
    if (const auto* mesh = dynamic_cast<const Mesh*>(&node); mesh && mesh->geometry()) {
        const Material* material = mesh->material().get();
        const bool skipped =
            material &&
            ((skipReflection_ && material->reflection().get() == skipReflection_) || material->alpha() <= 0);
        const GeometryData& data = mesh->geometry()->data();
        const Bounds3D bounds = mesh->geometry()->bounds();
        if (!skipped && !data.indices.empty() && !behindPlane(bounds.transformed(world)) &&
            !(volume_ && volume_->excludes(bounds, world))) {
            DrawItem item{mesh, material, world, 0};
            // Depth is taken at the centre of the bounds, so a large mesh is sorted by its middle
            // and not by its nearest point.
            item.depth = view_.map(world.map(bounds.center())).z();
            if (material && material->blended()) {
                blended_.push_back(item);
            } else {
                opaque_.push_back(item);
            }
            // Several meshes may share one reflection; it is listed once, so its pass is prepared
            // once.
            if (material && material->reflection() &&
                std::find(reflections_.begin(), reflections_.end(), material->reflection()) ==
                    reflections_.end()) {
                reflections_.push_back(material->reflection());
            }
        }
    }
    for (const auto& child : node.children()) {
        collect(*child, world);
    }
}

}  // namespace runtime::gl3d
