#pragma once

#include "runtime/gl3d/UvTransform.h"

#include <QMatrix4x4>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace runtime::gl3d {

class Geometry;
class Mesh;

// World-space copies of the small meshes of a frame in one vertex store, so that meshes sharing a
// material draw with one call however many there are. A copy holds the mesh's vertices placed by its
// world transform, its normals turned by the normal matrix and its texture coordinates through the
// face sets' own transforms (the material's transform stays for the shader). A copy is made when a
// mesh is first placed and made again only when its geometry, face-set transforms or world
// transform change; copies not placed in a frame are dropped when it ends. Plain C++: the renderer
// uploads what changed.
class MeshBatch {
  public:
    // Vertices are interleaved position, normal and uv.
    static constexpr int kFloatsPerVertex = 8;
    // Larger meshes are drawn apart: copying them would cost more than the calls it saves.
    static constexpr int kMostVertices = 1024;

    struct Placement {
        int firstVertex = -1;  // -1: not batched
        const std::vector<std::uint32_t>* indices = nullptr;
    };

    // Starts a frame: no copy is in use until placed again; the store is packed here when most of it
    // is free.
    void beginFrame();
    // The mesh's copy for the world transform, made or refreshed as needed. Not batched (firstVertex
    // -1) for a large mesh and for one whose vertex is shared by face sets with different transforms.
    Placement place(const Mesh& mesh, const QMatrix4x4& world);
    // Ends the frame: copies not placed in it are dropped.
    void endFrame();

    const std::vector<float>& vertices() const { return vertices_; }
    int copies() const { return static_cast<int>(slots_.size()); }

    // The floats written since the last call, to upload: none when nothing changed.
    struct Changed {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    Changed takeChanged();

  private:
    struct Slot {
        int firstVertex = 0;
        int vertexCount = 0;
        const Geometry* geometry = nullptr;
        std::uint64_t geometryId = 0;
        std::uint64_t revision = 0;
        std::uint64_t disposals = 0;
        std::vector<UvTransform> uvTransforms;
        QMatrix4x4 world;
        std::uint64_t frame = 0;
        bool batched = true;
    };

    bool sameCopy(const Slot& slot, const Geometry& geometry, const QMatrix4x4& world) const;
    // Writes the copy into the slot's range; false when a vertex is shared by face sets that map it
    // differently.
    bool write(Slot& slot, const Geometry& geometry, const QMatrix4x4& world);
    int allocate(int vertexCount);
    void release(const Slot& slot);
    void markChanged(std::size_t firstFloat, std::size_t floats);
    void pack();

    std::unordered_map<const Mesh*, Slot> slots_;
    std::vector<float> vertices_;
    // Free ranges by vertex count: the first vertices of each.
    std::map<int, std::vector<int>> free_;
    int freeVertices_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t changedFirst_ = 0;
    std::size_t changedEnd_ = 0;
    // Scratch for write(): which face set gave each vertex its coordinates.
    std::vector<int> vertexSet_;
};

}  // namespace runtime::gl3d
