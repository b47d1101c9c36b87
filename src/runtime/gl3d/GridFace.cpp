/*
 * Builds one flat rectangle as a grid that shares vertices between cells: it first emits the
 * vertices row by row from the top left, then two triangles per cell that index them.
 */
#include "runtime/gl3d/GridFace.h"

#include <algorithm>

namespace runtime::gl3d {

void GridFace::appendTo(GeometryData& out) const {
    const int across = std::max(segmentsAcross, 1);
    const int down = std::max(segmentsDown, 1);
    // Indices count from the start of out, so its vertex count is read before anything is added.
    const auto first = static_cast<std::uint32_t>(out.vertexCount());
    for (int j = 0; j <= down; ++j) {
        const float t = static_cast<float>(j) / down;
        for (int i = 0; i <= across; ++i) {
            const float s = static_cast<float>(i) / across;
            const QVector3D p = center + right * (s - 0.5f) + up * (0.5f - t);
            out.addVertex(p.x(), p.y(), p.z(), normal.x(), normal.y(), normal.z(), s, t);
        }
    }
    const auto row = static_cast<std::uint32_t>(across + 1);
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            // With across 2 and down 1, row is 3; the second cell has corners 1, 2, 4 and 5 and
            // gives triangles (1, 4, 5) and (1, 5, 2).
            const std::uint32_t topLeft = first + j * row + i;
            const std::uint32_t topRight = topLeft + 1;
            const std::uint32_t bottomLeft = topLeft + row;
            const std::uint32_t bottomRight = bottomLeft + 1;
            out.addTriangle(topLeft, bottomLeft, bottomRight);
            out.addTriangle(topLeft, bottomRight, topRight);
        }
    }
}

}  // namespace runtime::gl3d
