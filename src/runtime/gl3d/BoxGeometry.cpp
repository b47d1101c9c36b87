/*
 * Describes a box as six flat grids and writes them out in build, one face set each. The setters
 * only store checked values and call invalidate when the shape must be made again; build reads the
 * stored sizes and segment counts and changes none of them.
 */
#include "runtime/gl3d/BoxGeometry.h"

#include "runtime/gl3d/GridFace.h"

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

namespace {
bool validSize(double value) {
    return std::isfinite(value) && value >= 0;
}
int clampSegments(int segments) {
    return std::clamp(segments, 1, BoxGeometry::kMaxSegments);
}
}  // namespace

// A bad size falls back to 100 here, as there is no earlier value to keep.
BoxGeometry::BoxGeometry(double width, double height, double depth, int segmentsW, int segmentsH,
                         int segmentsD)
    : Geometry(6),
      width_(validSize(width) ? width : 100),
      height_(validSize(height) ? height : 100),
      depth_(validSize(depth) ? depth : 100),
      segmentsW_(clampSegments(segmentsW)),
      segmentsH_(clampSegments(segmentsH)),
      segmentsD_(clampSegments(segmentsD)) {}

void BoxGeometry::setWidth(double width) {
    setSize(width, height_, depth_);
}
void BoxGeometry::setHeight(double height) {
    setSize(width_, height, depth_);
}
void BoxGeometry::setDepth(double depth) {
    setSize(width_, height_, depth);
}

void BoxGeometry::setSize(double width, double height, double depth) {
    // Each size is judged alone: a bad width keeps the old one while a good height in the same
    // call still applies.
    const double w = validSize(width) ? width : width_;
    const double h = validSize(height) ? height : height_;
    const double d = validSize(depth) ? depth : depth_;
    // Setting the same size again costs no rebuild.
    if (w == width_ && h == height_ && d == depth_) {
        return;
    }
    width_ = w;
    height_ = h;
    depth_ = d;
    invalidate();
}

void BoxGeometry::setSegments(int segmentsW, int segmentsH, int segmentsD) {
    segmentsW_ = clampSegments(segmentsW);
    segmentsH_ = clampSegments(segmentsH);
    segmentsD_ = clampSegments(segmentsD);
    invalidate();
}

void BoxGeometry::build(GeometryData& out) const {
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    const auto d = static_cast<float>(depth_);
    const QVector3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // In the order of Face.
    const GridFace faces[6] = {
        {y * (h / 2), y, x * w, z * d, segmentsW_, segmentsD_},
        {-y * (h / 2), -y, x * w, -z * d, segmentsW_, segmentsD_},
        {-z * (d / 2), -z, x * w, y * h, segmentsW_, segmentsH_},
        {z * (d / 2), z, -x * w, y * h, segmentsW_, segmentsH_},
        {-x * (w / 2), -x, -z * d, y * h, segmentsD_, segmentsH_},
        {x * (w / 2), x, z * d, y * h, segmentsD_, segmentsH_},
    };
    for (const GridFace& face : faces) {
        // Begun for each face, even one without area, so set numbers keep matching Face.
        out.beginFaceSet();
        face.appendTo(out);
    }
}

}  // namespace runtime::gl3d
