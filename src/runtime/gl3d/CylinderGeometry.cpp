/*
 * Builds a cylinder or cone from rings of vertices: first the side wall, then the two caps, as
 * three face sets in the order of Face. Setters store checked values and call invalidate, and
 * build turns the stored values into vertices and triangles. Wall and caps share the ring
 * positions but not the vertices, because their normals and texture coordinates differ at the rim.
 */
#include "runtime/gl3d/CylinderGeometry.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime::gl3d {

namespace {
bool validSize(double value) {
    return std::isfinite(value) && value >= 0;
}
}  // namespace

// Bad sizes fall back to the defaults, and segment counts are clamped, so build never divides by
// zero.
CylinderGeometry::CylinderGeometry(double topRadius, double bottomRadius, double height, int segmentsW,
                                   int segmentsH, bool topClosed, bool bottomClosed)
    : Geometry(3),
      topRadius_(validSize(topRadius) ? topRadius : 50),
      bottomRadius_(validSize(bottomRadius) ? bottomRadius : 50),
      height_(validSize(height) ? height : 100),
      segmentsW_(std::clamp(segmentsW, 3, kMaxSegments)),
      segmentsH_(std::clamp(segmentsH, 1, kMaxSegments)),
      topClosed_(topClosed),
      bottomClosed_(bottomClosed) {}

void CylinderGeometry::setTopRadius(double radius) {
    if (validSize(radius) && radius != topRadius_) {
        topRadius_ = radius;
        invalidate();
    }
}

void CylinderGeometry::setBottomRadius(double radius) {
    if (validSize(radius) && radius != bottomRadius_) {
        bottomRadius_ = radius;
        invalidate();
    }
}

void CylinderGeometry::setHeight(double height) {
    if (validSize(height) && height != height_) {
        height_ = height;
        invalidate();
    }
}

void CylinderGeometry::setSegments(int segmentsW, int segmentsH) {
    // Three is the fewest sides that still enclose a volume.
    segmentsW_ = std::clamp(segmentsW, 3, kMaxSegments);
    segmentsH_ = std::clamp(segmentsH, 1, kMaxSegments);
    invalidate();
}

void CylinderGeometry::setClosed(bool top, bool bottom) {
    topClosed_ = top;
    bottomClosed_ = bottom;
    invalidate();
}

void CylinderGeometry::build(GeometryData& out) const {
    const auto top = static_cast<float>(topRadius_);
    const auto bottom = static_cast<float>(bottomRadius_);
    const auto h = static_cast<float>(height_);
    const float step = 2 * std::numbers::pi_v<float> / segmentsW_;
    // Angle 0 faces -z; growing angles run to the right as seen from outside.
    auto ring = [&](int i, float radius, float y) {
        const float a = step * i;
        return QVector3D(radius * std::sin(a), y, -radius * std::cos(a));
    };

    out.beginFaceSet();
    // Indices count over the whole geometry, so the wall's are offset by the vertices already
    // there.
    const auto first = static_cast<std::uint32_t>(out.vertexCount());
    for (int j = 0; j <= segmentsH_; ++j) {
        const float t = static_cast<float>(j) / segmentsH_;
        // The radius runs in a straight line from top to bottom: 0 and 50 give 25 halfway down.
        const float radius = top + (bottom - top) * t;
        const float y = h / 2 - h * t;
        // One vertex more than there are segments: the last repeats the first position with u = 1,
        // so the texture does not run backwards across the seam.
        for (int i = 0; i <= segmentsW_; ++i) {
            const float a = step * i;
            // The slope of a cone tilts the normal toward its narrow end.
            QVector3D normal(h * std::sin(a), bottom - top, -h * std::cos(a));
            // For radii 0 and 50 and a height of 100 the upward part is 50 / 111.8, about 0.45.
            // With no height and equal radii the vector is zero, and the plain outward direction
            // is used.
            normal =
                normal.lengthSquared() > 0 ? normal.normalized() : QVector3D(std::sin(a), 0, -std::cos(a));
            const QVector3D p = ring(i, radius, y);
            out.addVertex(p.x(), p.y(), p.z(), normal.x(), normal.y(), normal.z(),
                          static_cast<float>(i) / segmentsW_, t);
        }
    }
    const auto row = static_cast<std::uint32_t>(segmentsW_ + 1);
    for (int j = 0; j < segmentsH_; ++j) {
        for (int i = 0; i < segmentsW_; ++i) {
            // With 16 segments a row holds 17 vertices, so row 1, column 2 is first + 19 and the
            // vertex below it first + 36.
            const std::uint32_t topLeft = first + j * row + i;
            const std::uint32_t bottomLeft = topLeft + row;
            // Both triangles run top left, bottom left, bottom right in turn, counter-clockwise as
            // seen from outside; the caps must match.
            out.addTriangle(topLeft, bottomLeft, bottomLeft + 1);
            out.addTriangle(topLeft, bottomLeft + 1, topLeft + 1);
        }
    }

    auto cap = [&](bool closed, float radius, float y, float ny) {
        // Begun before the early return, so a missing cap leaves an empty set and BottomCap keeps
        // its number.
        out.beginFaceSet();
        if (!closed || radius <= 0) {
            return;
        }
        // Seen from its outside, the top cap has its far edge (+z) up, the bottom cap its near edge.
        const float vSign = ny > 0 ? 1.0f : -1.0f;
        // The centre is the shared tip of the fan and sits in the middle of the picture.
        const std::uint32_t centre = out.addVertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f);
        const auto ringStart = static_cast<std::uint32_t>(out.vertexCount());
        for (int i = 0; i <= segmentsW_; ++i) {
            const float a = step * i;
            const QVector3D p = ring(i, radius, y);
            out.addVertex(p.x(), p.y(), p.z(), 0, ny, 0, 0.5f + 0.5f * std::sin(a),
                          0.5f + vSign * 0.5f * std::cos(a));
        }
        for (int i = 0; i < segmentsW_; ++i) {
            // The bottom is seen from the other side, so its ring order is swapped to keep the
            // same winding.
            if (ny > 0) {
                out.addTriangle(centre, ringStart + i, ringStart + i + 1);
            } else {
                out.addTriangle(centre, ringStart + i + 1, ringStart + i);
            }
        }
    };
    cap(topClosed_, top, h / 2, 1);
    cap(bottomClosed_, bottom, -h / 2, -1);
}

}  // namespace runtime::gl3d
