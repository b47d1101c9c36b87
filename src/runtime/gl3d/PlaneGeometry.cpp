/*
 * Keeps the size and grid of a flat rectangle and turns them into vertices and triangles on
 * request. The constructor and the setters check or clamp their input, and a setter that stores
 * something calls invalidate(). build() makes no checks of its own, so the fields must stay
 * finite, non-negative and, for segments, within 1 to kMaxSegments.
 */
#include "runtime/gl3d/PlaneGeometry.h"

#include "runtime/gl3d/GridFace.h"

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

namespace {
bool validSize(double value) {
    return std::isfinite(value) && value >= 0;
}
}  // namespace

PlaneGeometry::PlaneGeometry(double width, double height, int segmentsW, int segmentsH, bool doubleSided)
    : Geometry(1),
      width_(validSize(width) ? width : 100),
      height_(validSize(height) ? height : 100),
      segmentsW_(std::clamp(segmentsW, 1, kMaxSegments)),
      segmentsH_(std::clamp(segmentsH, 1, kMaxSegments)),
      doubleSided_(doubleSided) {}

void PlaneGeometry::setWidth(double width) {
    setSize(width, height_);
}
void PlaneGeometry::setHeight(double height) {
    setSize(width_, height);
}

// Each side is judged alone: setSize(-5, 40) on a 100 x 100 plane gives 100 x 40. A call that
// changes nothing returns before invalidate().
void PlaneGeometry::setSize(double width, double height) {
    const double w = validSize(width) ? width : width_;
    const double h = validSize(height) ? height : height_;
    if (w == width_ && h == height_) {
        return;
    }
    width_ = w;
    height_ = h;
    invalidate();
}

void PlaneGeometry::setSegments(int segmentsW, int segmentsH) {
    segmentsW_ = std::clamp(segmentsW, 1, kMaxSegments);
    segmentsH_ = std::clamp(segmentsH, 1, kMaxSegments);
    invalidate();
}

void PlaneGeometry::setDoubleSided(bool doubleSided) {
    if (doubleSided != doubleSided_) {
        doubleSided_ = doubleSided;
        invalidate();
    }
}

void PlaneGeometry::build(GeometryData& out) const {
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    out.beginFaceSet();
    // Both start marks are taken before the upper side is added, so the underside copies that side
    // alone.
    const auto upperStart = static_cast<std::uint32_t>(out.vertexCount());
    const std::size_t upperIndexEnd = out.indices.size();
    GridFace{QVector3D(), QVector3D(0, 1, 0), QVector3D(w, 0, 0), QVector3D(0, 0, h), segmentsW_, segmentsH_}
        .appendTo(out);
    if (!doubleSided_) {
        return;
    }
    // The underside: the same vertices with the normal reversed and each triangle wound the other way.
    const int upperVertices = out.vertexCount() - static_cast<int>(upperStart);
    for (int i = 0; i < upperVertices; ++i) {
        const std::size_t v = upperStart + i;
        out.addVertex(out.positions[3 * v], out.positions[3 * v + 1], out.positions[3 * v + 2], 0, -1, 0,
                      out.uvs[2 * v], out.uvs[2 * v + 1]);
    }
    // Counted before the loop, since the loop adds triangles to the same list.
    const std::size_t upperIndexCount = out.indices.size() - upperIndexEnd;
    for (std::size_t i = 0; i < upperIndexCount; i += 3) {
        // The copies follow the upper vertices in the same order: with 4 of them, triangle 0, 1, 2
        // becomes 4, 6, 5.
        const std::uint32_t a = out.indices[upperIndexEnd + i] + upperVertices;
        const std::uint32_t b = out.indices[upperIndexEnd + i + 1] + upperVertices;
        const std::uint32_t c = out.indices[upperIndexEnd + i + 2] + upperVertices;
        out.addTriangle(a, c, b);
    }
}

}  // namespace runtime::gl3d
