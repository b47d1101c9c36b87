#pragma once

#include "runtime/gl3d/GeometryData.h"

#include <QVector3D>

namespace runtime::gl3d {

// One flat rectangular face as a grid of quads, wound counter-clockwise as seen from outside (from the
// side its normal points to). right and up span the face as seen from outside; texture coordinates run
// from the top-left corner (0, 0) to the bottom-right (1, 1).
struct GridFace {
    QVector3D center;
    QVector3D normal;
    QVector3D right;  // full width vector
    QVector3D up;     // full height vector
    int segmentsAcross = 1;
    int segmentsDown = 1;

    void appendTo(GeometryData& out) const;
};

}  // namespace runtime::gl3d
