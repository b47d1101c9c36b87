/*
 * Supplies shape builders, which return a path and paint nothing, and painting helpers that wrap
 * their changes in save and restore, so a caller's pen, brush and clip survive. The painters build
 * on the path functions: arrow uses arrowHead and picture uses rounded. Coordinates have y growing
 * downwards, which decides the sign of the angles.
 */
#include "IconShapes.h"

#include "PointIcon.h"

#include <QtMath>

namespace themeatlasgen {

// The stroke is centred on the path, so half of `width` falls outside it. An open path is filled
// as if closed, but its missing side gets no line.
void IconShapes::outlined(QPainter& p, const QPainterPath& shape, const QColor& fill, const QColor& line,
                          double width) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
    p.setPen(paintkit::roundPen(line, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
}

QPainterPath IconShapes::rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath IconShapes::star(QPointF centre, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Ten corners 36 degrees apart, alternating between the radii; starting at -90 puts the
        // first outer point straight above the centre.
        const double angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath IconShapes::arrowHead(QPointF tip, double degrees, double length, double halfWidth) {
    const double a = qDegreesToRadians(degrees);
    const QPointF along(std::cos(a), std::sin(a));
    // `along` turned by a quarter. For a tip at (0, -3.8), -90 degrees and both sizes 3, the barbs
    // end at (3, -0.8) and (-3, -0.8).
    const QPointF across(-along.y(), along.x());
    QPainterPath path;
    path.moveTo(tip - along * length + across * halfWidth);
    path.lineTo(tip);
    path.lineTo(tip - along * length - across * halfWidth);
    return path;
}

void IconShapes::arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width,
                       double headLength) {
    p.save();
    p.setPen(paintkit::roundPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawLine(from, to);
    const QPointF d = to - from;
    // Using the head length as half width too sets the barbs at 45 degrees to the shaft. If both
    // ends coincide, atan2 gives 0 and the head points right.
    p.drawPath(arrowHead(to, qRadiansToDegrees(std::atan2(d.y(), d.x())), headLength, headLength));
    p.restore();
}

void IconShapes::hatch(QPainter& p, const QPainterPath& clip, const QColor& colour, double width,
                       double spacing) {
    const QRectF area = clip.boundingRect();
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    // Starting one height left of the area lets the slanted lines reach its upper left corner.
    // `spacing` is measured horizontally and must be positive for the loop to end: a 44 by 6 strip
    // at spacing 4 takes 13 lines.
    for (double x = area.left() - area.height(); x < area.right(); x += spacing) {
        p.drawLine(QPointF(x, area.bottom()), QPointF(x + area.height(), area.top()));
    }
    p.restore();
}

void IconShapes::badge(QPainter& p, QPointF centre, double radius, const QColor& fill,
                       const std::function<void(QPainter&)>& glyph) {
    p.save();
    // A transparent ring keeps the badge apart from the icon it sits on, on any background.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, radius + 1.6, radius + 1.6);
    // Clear mode erases whatever the brush colour, so normal blending must return before the disc
    // is painted. The glyph starts with no pen and the disc's brush, and whatever it changes is
    // undone by the restore.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    p.translate(centre);
    glyph(p);
    p.restore();
}

void IconShapes::picture(QPainter& p, const QRectF& frame, const IconInk& ink, double width) {
    const QPainterPath outline = rounded(frame, 2);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.body);
    p.drawPath(outline);
    p.setClipPath(outline);
    // Two hills and a sun.
    const double w = frame.width();
    const double h = frame.height();
    const QPointF o = frame.topLeft();
    QPainterPath hills;
    hills.moveTo(o + QPointF(0, h));
    hills.lineTo(o + QPointF(w * 0.34, h * 0.42));
    hills.lineTo(o + QPointF(w * 0.56, h * 0.72));
    hills.lineTo(o + QPointF(w * 0.72, h * 0.55));
    hills.lineTo(o + QPointF(w, h * 0.9));
    hills.lineTo(o + QPointF(w, h));
    hills.closeSubpath();
    p.setBrush(ink.accent);
    p.drawPath(hills);
    p.drawEllipse(o + QPointF(w * 0.74, h * 0.28), h * 0.11, h * 0.11);
    // The clip that trims the hills at the rounded corners has to go before the outline is drawn,
    // or the outer half of the stroke would be cut away.
    p.restore();
    p.save();
    p.setPen(paintkit::roundPen(ink.line, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

}  // namespace themeatlasgen
