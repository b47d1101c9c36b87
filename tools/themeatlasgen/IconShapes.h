#pragma once

#include "IconInk.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace themeatlasgen {

// Shapes several icons share, in point coordinates.
class IconShapes {
  public:
    // Fills the shape with `fill`, then outlines it with a round pen.
    static void outlined(QPainter& p, const QPainterPath& shape, const QColor& fill, const QColor& line,
                         double width);
    static QPainterPath rounded(const QRectF& rect, double radius);
    // A five-pointed star, point up.
    static QPainterPath star(QPointF centre, double outer, double inner);
    // An open arrow head whose tip is at `tip`, pointing along `degrees` (0: right, 90: down).
    static QPainterPath arrowHead(QPointF tip, double degrees, double length, double halfWidth);
    // An arrow from `from` to `to` with an open head at `to`.
    static void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width,
                      double headLength);
    // Diagonal hatching over `area`, clipped to `clip`.
    static void hatch(QPainter& p, const QPainterPath& clip, const QColor& colour, double width,
                      double spacing);
    // A round badge at the lower right of an icon: a filled disc in a ring that clears the icon under
    // it, with `glyph` drawn on top in the disc's coordinates (centre at 0, 0).
    static void badge(QPainter& p, QPointF centre, double radius, const QColor& fill,
                      const std::function<void(QPainter&)>& glyph);
    // The common silhouettes: a picture frame with hills and a sun, a carcass front.
    static void picture(QPainter& p, const QRectF& frame, const IconInk& ink, double width);
};

}  // namespace themeatlasgen
