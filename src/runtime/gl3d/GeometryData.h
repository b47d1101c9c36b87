#pragma once

#include <cstdint>
#include <vector>

namespace runtime::gl3d {

// The vertices and triangles of a geometry: three floats of position and of normal and two of texture
// coordinates per vertex, three indices per triangle. A face set is a run of triangles drawn with its
// own texture-coordinate transform.
struct GeometryData {
    struct Range {
        int firstIndex = 0;
        int indexCount = 0;
    };

    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<Range> faceSets;

    int vertexCount() const { return static_cast<int>(positions.size() / 3); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void clear();
    // Appends one vertex and returns its index.
    std::uint32_t addVertex(float x, float y, float z, float nx, float ny, float nz, float u, float v);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Starts a face set at the current end of the index list; later triangles belong to it.
    void beginFaceSet();
};

}  // namespace runtime::gl3d
