/*
 * Draws a set of icons in code, each call painting a new transparent image and keeping no state
 * between calls. The shapes are given in point coordinates with y growing downwards, on a square
 * of 24 or 32 points that pointIcon turns into pixels. Within an icon the order of the strokes
 * matters, because later ones cover earlier ones. The two straight arrows share one mirrored
 * drawing, and the round ones share a helper that computes the head from the end of the arc.
 */
#include "ActionIconPainter.h"

#include "IconShapes.h"
#include "PointIcon.h"
#include "ThemeColours.h"

#include <QtMath>

namespace themeatlasgen {

using namespace colours;
using paintkit::pointIcon;
using paintkit::roundPen;
using paintkit::withAlpha;

namespace {

// Canvas sides in points; at two pixels per point the images are 48 and 64 pixels square.
constexpr int kSmallPoints = 24;
constexpr int kHeaderPoints = 32;

QImage navArrow(bool forward) {
    return pointIcon(kSmallPoints, [forward](QPainter& p) {
        // Mirrors the drawing by mapping x to 24 - x, so 19 becomes 5 and 5 becomes 19. The
        // translation has to come before the flip; the other way round the arrow would land left
        // of the canvas.
        if (forward) {
            p.translate(kSmallPoints, 0);
            p.scale(-1, 1);
        }
        IconShapes::arrow(p, QPointF(19, 12), QPointF(5, 12), kWhite, 2.6, 6.5);
    });
}

// A circular arrow of `sweep` degrees (negative: clockwise on screen) around `centre`, starting at
// `start` degrees (0: right, counter-clockwise on screen), ending in a solid head that carries on
// along the circle.
void circularArrow(QPainter& p, QPointF centre, double radius, double start, double sweep,
                   const QColor& colour, double width, double head) {
    QPainterPath arc;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Without this move, arcTo would first draw a line from the path's origin to the start of the
    // arc.
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    p.setPen(roundPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The end point of the arc. The sine is negated because the angles run counter-clockwise while
    // y grows downwards.
    const double end = qDegreesToRadians(start + sweep);
    const QPointF base = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
    const double turn = sweep > 0 ? 1 : -1;
    // Unit tangent in the direction of travel: at 0 degrees it points up the screen for a positive
    // sweep and down for a negative one.
    const QPointF along = QPointF(-std::sin(end), -std::cos(end)) * turn;
    const QPointF across(-along.y(), along.x());
    QPainterPath triangle;
    // The base is centred on the arc's end and 2 * head wide, with the tip 1.3 * head further on.
    // A head of 3.2 gives a base of 6.4 and a length of 4.16.
    triangle.moveTo(base + across * head);
    triangle.lineTo(base + along * head * 1.3);
    triangle.lineTo(base - across * head);
    triangle.closeSubpath();
    // The thin round-joined outline softens the corners of the head and adds 0.4 on each side.
    p.setPen(QPen(colour, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(triangle);
}

}  // namespace

QImage ActionIconPainter::back() {
    return navArrow(false);
}

QImage ActionIconPainter::forward() {
    return navArrow(true);
}

QImage ActionIconPainter::close() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        p.setPen(QPen(withAlpha(kText, 0.28), 1));
        p.setBrush(kPanel);
        // With half of its outline the disc reaches 10.5 from the centre, which leaves 1.5 points
        // free at each side of the canvas.
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(roundPen(kText, 2.2));
        p.drawLine(QPointF(8.2, 8.2), QPointF(15.8, 15.8));
        p.drawLine(QPointF(15.8, 8.2), QPointF(8.2, 15.8));
    });
}

QImage ActionIconPainter::trash() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // The bin narrows from 12 points at the rim to 9.4 at the bottom, and the two ribs lean
        // inwards with it.
        QPainterPath bin;
        bin.moveTo(6, 7.5);
        bin.lineTo(7.3, 20.5);
        bin.lineTo(16.7, 20.5);
        bin.lineTo(18, 7.5);
        bin.closeSubpath();
        IconShapes::outlined(p, bin, ink.body, ink.line, 2);
        p.setPen(roundPen(withAlpha(ink.line, 0.8), 1.3));
        p.drawLine(QPointF(10.2, 10.5), QPointF(10.5, 17.5));
        p.drawLine(QPointF(13.8, 10.5), QPointF(13.5, 17.5));
        p.setPen(roundPen(ink.line, 2));
        // The lid covers y 5.5 to 7.5, so it meets the rim of the bin, and the handle's feet at y
        // 6 end on it.
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        QPainterPath handle;
        handle.moveTo(9.5, 6);
        handle.lineTo(9.5, 3.8);
        handle.lineTo(14.5, 3.8);
        handle.lineTo(14.5, 6);
        p.setPen(roundPen(ink.line, 1.6));
        p.drawPath(handle);
    });
}

QImage ActionIconPainter::refresh() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        const QPointF c(12, 12);
        // The arcs run from 110 to 230 and from 290 to 410 degrees, half a turn apart, leaving two
        // gaps of 60 degrees for the heads.
        circularArrow(p, c, 7.5, 110, 120, kAccent, 2.2, 3.2);
        circularArrow(p, c, 7.5, 290, 120, kAccent, 2.2, 3.2);
    });
}

QImage ActionIconPainter::search() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        p.setPen(roundPen(ink.line, 3.2));
        // Drawn before the lens: the line starts 7.07 from the lens centre, but its round cap
        // reaches in to about 5.5, inside the 6.3 radius, where the lens is painted over it.
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        QPainterPath lens;
        lens.addEllipse(QPointF(10, 10), 6.3, 6.3);
        IconShapes::outlined(p, lens, ink.body, ink.line, 2.2);
        QPainterPath glint;
        // An arc of radius 3.7 around the lens centre, from 100 to 170 degrees, which is the upper
        // left.
        glint.arcMoveTo(QRectF(6.3, 6.3, 7.4, 7.4), 100);
        glint.arcTo(QRectF(6.3, 6.3, 7.4, 7.4), 100, 70);
        p.setPen(roundPen(ink.accent, 1.4));
        p.drawPath(glint);
    });
}

// A start of 120 and a sweep of -260 end at -140 degrees, so circularArrow puts the head at the
// lower left.
QImage ActionIconPainter::revert() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        // Back round anticlockwise: the arc runs clockwise from the head at the upper left.
        circularArrow(p, QPointF(12, 12.5), 7.5, 120, -260, kWhite, 2.4, 3.4);
    });
}

QImage ActionIconPainter::camera() {
    return pointIcon(kHeaderPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onDark();
        QPainterPath body;
        body.moveTo(7, 10);
        body.lineTo(11, 10);
        body.lineTo(13, 6.5);
        body.lineTo(19, 6.5);
        body.lineTo(21, 10);
        body.lineTo(25, 10);
        // Each rounded corner takes the square corner as its control point and starts and ends 3
        // points away from it.
        body.quadTo(28, 10, 28, 13);
        body.lineTo(28, 23);
        body.quadTo(28, 26, 25, 26);
        body.lineTo(7, 26);
        body.quadTo(4, 26, 4, 23);
        body.lineTo(4, 13);
        body.quadTo(4, 10, 7, 10);
        body.closeSubpath();
        IconShapes::outlined(p, body, ink.body, ink.line, 2);
        QPainterPath lens;
        lens.addEllipse(QPointF(16, 17.5), 5, 5);
        IconShapes::outlined(p, lens, ink.tint, ink.line, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.line);
        p.drawEllipse(QPointF(23.8, 13.5), 1.1, 1.1);
    });
}

QImage ActionIconPainter::settings() {
    return pointIcon(kHeaderPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onDark();
        const QPointF c(16, 16);
        const double outer = 12;
        const double inner = 8.8;
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            const double a = i * 45.0;
            // One tooth, as angle and radius pairs: 30 degrees wide at the root and 18 at the tip.
            // With a tooth every 45 degrees, a 15 degree valley remains, closed by the line to the
            // next tooth's first corner.
            const double corners[4][2] = {{a - 15, inner}, {a - 9, outer}, {a + 9, outer}, {a + 15, inner}};
            for (int k = 0; k < 4; ++k) {
                const double r = qDegreesToRadians(corners[k][0]);
                const QPointF point = c + QPointF(std::cos(r), std::sin(r)) * corners[k][1];
                if (i == 0 && k == 0) {
                    gear.moveTo(point);
                } else {
                    gear.lineTo(point);
                }
            }
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(c, 3.8, 3.8);
        // Subtracting the hole keeps it out of the filled shape, so the background shows through
        // the middle.
        IconShapes::outlined(p, gear.subtracted(hole), ink.body, ink.line, 2);
    });
}

QImage ActionIconPainter::warning() {
    return pointIcon(kHeaderPoints, [](QPainter& p) {
        QPainterPath sign;
        sign.moveTo(16, 4.5);
        sign.lineTo(29, 27);
        sign.lineTo(3, 27);
        sign.closeSubpath();
        p.setPen(QPen(kYellowDeep, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kYellow);
        p.drawPath(sign);
        p.setPen(Qt::NoPen);
        // The second fill, without a pen, covers the inner half of the 3.4 wide stroke. What stays
        // is a 1.7 wide rim outside the triangle, with rounded corners.
        p.drawPath(sign);
        p.setPen(roundPen(kText, 2.8));
        p.drawLine(QPointF(16, 11.5), QPointF(16, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(kText);
        // The bar's round cap ends at y 20.4 and the dot begins at 21.3, so the two stay apart.
        p.drawEllipse(QPointF(16, 23), 1.7, 1.7);
    });
}

QImage ActionIconPainter::down() {
    return pointIcon(kSmallPoints, [](QPainter& p) {
        p.setPen(roundPen(kHeaderText, 2.6));
        // A painter fills even an open path as if it were closed, so the brush is switched off to
        // leave only the stroke.
        p.setBrush(Qt::NoBrush);
        p.drawPath(IconShapes::arrowHead(QPointF(12, 15.5), 90, 6, 6.5));
    });
}

}  // namespace themeatlasgen
