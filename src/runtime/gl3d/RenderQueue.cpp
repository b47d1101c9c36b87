#include "runtime/gl3d/RenderQueue.h"

#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ObjectContainer3D.h"

#include <algorithm>

namespace runtime::gl3d {

void RenderQueue::build(const ObjectContainer3D& root, const QMatrix4x4& view,
                        const PlanarReflection* skipReflection) {
    opaque_.clear();
    blended_.clear();
    reflections_.clear();
    collect(root, QMatrix4x4(), view, skipReflection);
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void RenderQueue::collect(const ObjectContainer3D& node, const QMatrix4x4& parentWorld,
                          const QMatrix4x4& view, const PlanarReflection* skipReflection) {
    if (!node.visible()) {
        return;
    }
    const QMatrix4x4 world = parentWorld * node.transform();
    if (const auto* mesh = dynamic_cast<const Mesh*>(&node); mesh && mesh->geometry()) {
        const Material* material = mesh->material().get();
        const bool skipped =
            material &&
            ((skipReflection && material->reflection().get() == skipReflection) || material->alpha() <= 0);
        const GeometryData& data = mesh->geometry()->data();
        if (!skipped && !data.indices.empty()) {
            DrawItem item{mesh, material, world, 0};
            item.depth = view.map(world.map(mesh->geometry()->bounds().center())).z();
            if (material && material->blended()) {
                blended_.push_back(item);
            } else {
                opaque_.push_back(item);
            }
            if (material && material->reflection() &&
                std::find(reflections_.begin(), reflections_.end(), material->reflection()) ==
                    reflections_.end()) {
                reflections_.push_back(material->reflection());
            }
        }
    }
    for (const auto& child : node.children()) {
        collect(*child, world, view, skipReflection);
    }
}

}  // namespace runtime::gl3d
