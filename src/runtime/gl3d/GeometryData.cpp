/*
 * Collects a mesh in flat parallel arrays, with face sets recorded as growing runs of the index
 * list.
 */
#include "runtime/gl3d/GeometryData.h"

namespace runtime::gl3d {

void GeometryData::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    faceSets.clear();
}

std::uint32_t GeometryData::addVertex(float x, float y, float z, float nx, float ny, float nz, float u,
                                      float v) {
    // Taken before the insertion: with 12 position floats held, the new vertex is number 4.
    const auto index = static_cast<std::uint32_t>(vertexCount());
    positions.insert(positions.end(), {x, y, z});
    normals.insert(normals.end(), {nx, ny, nz});
    uvs.insert(uvs.end(), {u, v});
    return index;
}

void GeometryData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    // The last set started takes the triangle; one added before any beginFaceSet() belongs to no
    // set.
    if (!faceSets.empty()) {
        faceSets.back().indexCount += 3;
    }
}

void GeometryData::beginFaceSet() {
    faceSets.push_back(Range{static_cast<int>(indices.size()), 0});
}

}  // namespace runtime::gl3d
