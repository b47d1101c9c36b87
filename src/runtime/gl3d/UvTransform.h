#pragma once

#include <QPointF>
#include <QTransform>

namespace runtime::gl3d {

// How texture coordinates of a face set or a material are changed before sampling: first scaled (the
// repeat count along the face's u and v), then turned by quarter turns, then offset. Coordinates run
// from the top-left corner of the picture (0, 0) to its bottom-right corner (1, 1). One quarter turn
// shows the picture turned clockwise on the face: (u, v) becomes (v, 1 - u).
struct UvTransform {
    double scaleU = 1;
    double scaleV = 1;
    int quarterTurns = 0;
    double offsetU = 0;
    double offsetV = 0;

    static UvTransform repeat(double u, double v) { return UvTransform{u, v, 0, 0, 0}; }

    bool isIdentity() const;
    // The whole change as an affine map (Qt's row-vector convention: map() applies it).
    QTransform matrix() const;
    QPointF apply(QPointF uv) const { return matrix().map(uv); }

    bool operator==(const UvTransform&) const = default;
};

}  // namespace runtime::gl3d
