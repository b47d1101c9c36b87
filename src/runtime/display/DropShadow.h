#pragma once

#include <QColor>

namespace runtime {

// How a display object's drop shadow looks: the object's own area as a rounded rectangle, offset by
// distance points in the direction of angle (radians, clockwise on screen from the x axis: 0.785 is
// down and to the right), in colour at alpha, its edge blurred.
//
// blur: the softness of the edge; the edge fades as a Gaussian with a standard deviation of
// 2 x blur points (0: a sharp edge). quality (0.1..1): the share of the screen's resolution the
// blurred picture is made at; lower is cheaper and softer. Values out of range are clamped where
// the shadow is drawn, non-finite ones read as 0.
struct DropShadow {
    double distance = 4;
    double angle = 0.785;
    QColor color = Qt::black;
    double alpha = 0.5;
    double blur = 1;
    double quality = 0.5;
    // Corners of the shadow's rectangle, in points: a shadow under a rounded skin keeps its corners.
    double cornerRadius = 0;
    // The object fills its area opaquely (a solid skin): while it is drawn at full opacity, the part
    // of the shadow it hides is not drawn, which saves most of a large shadow's drawing.
    bool objectIsOpaque = false;

    bool operator==(const DropShadow&) const = default;
};

}  // namespace runtime
