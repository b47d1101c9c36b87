/*
 * Draws each icon from vector shapes through a painter that pointIcon hands to a lambda, and
 * returns the result as a QImage. Coordinates in the lambdas are points of the icon's square, 40
 * wide for the step icons and 32 for the header ones. Nothing is kept between calls: each method
 * takes its own IconInk for the line, body, accent and tint colours. Later shapes cover earlier
 * ones, so the order of drawing decides what stands in front.
 */
#include "StepIconPainter.h"

#include "IconShapes.h"
#include "PointIcon.h"
#include "ThemeColours.h"

namespace themeatlasgen {

using namespace colours;
using paintkit::pointIcon;
using paintkit::roundPen;
using paintkit::withAlpha;

namespace {

constexpr int kStepPoints = 40;
constexpr int kHeaderPoints = 32;
// Outline width, in points, of the main shape in five of the six step icons; the swatches in
// materials() use 1.8 instead.
constexpr double kStroke = 2.2;

// A dimension line between two end ticks, with arrow heads at both ends.
void dimension(QPainter& p, QPointF from, QPointF to, const IconInk& ink) {
    // The two points must differ, because the length is a divisor below and a line of length zero
    // has no direction.
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // The line's direction turned by a quarter and scaled to 2.6, half a tick. From (13, 6) to
    // (35, 6) d is (22, 0), so across is (0, 2.6) and both ticks run from y 3.4 to 8.6.
    const QPointF across = QPointF(-d.y(), d.x()) / length * 2.6;
    p.setPen(roundPen(ink.line, 1.6));
    p.drawLine(from - across, from + across);
    p.drawLine(to - across, to + across);
    // Both arrows start at the middle and stop 1.4 short of the ticks, which keeps the heads off
    // them: at x 14.4 and 33.6 for the line from 13 to 35.
    const QPointF inset = d / length * 1.4;
    IconShapes::arrow(p, from + d / 2, from + inset, ink.accent, 1.9, 3.2);
    IconShapes::arrow(p, from + d / 2, to - inset, ink.accent, 1.9, 3.2);
}

}  // namespace

QImage StepIconPainter::size() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // Spans x 13 to 35 and y 12 to 37. The two dimension() calls below repeat these edges as
        // plain numbers, so a change here has to be made there too.
        const QRectF body(13, 12, 22, 25);
        IconShapes::outlined(p, IconShapes::rounded(body, 1.5), ink.body, ink.line, kStroke);
        p.setPen(roundPen(withAlpha(ink.line, 0.75), 1.4));
        p.drawLine(QPointF(24, 13.5), QPointF(24, 35.5));
        dimension(p, QPointF(13, 6), QPointF(35, 6), ink);
        dimension(p, QPointF(6, 12), QPointF(6, 37), ink);
    });
}

QImage StepIconPainter::builtIn() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // Ceiling and two walls in one hatched band, open at the floor.
        QPainterPath walls;
        walls.addRect(QRectF(3, 3, 34, 31));
        QPainterPath niche;
        // Reaches down to y 35, one point below the outer rectangle's edge at 34, so the
        // subtraction cuts right through the bottom and leaves the band open there.
        niche.addRect(QRectF(9, 9, 22, 26));
        walls = walls.subtracted(niche);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.tint);
        p.drawPath(walls);
        // The hatching goes over the tint but under the outline, which then covers the ends of its
        // strokes.
        IconShapes::hatch(p, walls, ink.accent, 1.1, 3.2);
        p.setPen(roundPen(ink.line, 1.6));
        // Without this the outline could be filled as well and hide the hatching.
        p.setBrush(Qt::NoBrush);
        p.drawPath(walls);

        // Leaves a gap of 2 points to the niche at the top and on both sides. Its lower edge at y
        // 36 plus half the stroke, 1.1, meets the floor line drawn at 37.
        const QRectF body(11, 11, 18, 25);
        IconShapes::outlined(p, IconShapes::rounded(body, 1), ink.body, ink.line, kStroke);
        p.setPen(roundPen(withAlpha(ink.line, 0.75), 1.4));
        p.drawLine(QPointF(20, 12.5), QPointF(20, 34.5));
        p.setPen(roundPen(ink.line, kStroke));
        p.drawLine(QPointF(2.5, 37), QPointF(37.5, 37));
    });
}

QImage StepIconPainter::materials() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const QPointF pivot(16.5, 33);
        // Given relative to the pivot, which lies on the card's centre line, 3 points above its
        // lower edge, so the cards fan out from a common point near the bottom.
        const QRectF card(-5, -26, 10, 29);
        struct Swatch {
            double degrees;
            QColor fill;
            bool grain;
        };
        // From back to front. Positive angles turn clockwise: at 34 degrees the middle of the
        // card's top edge, (0, -26), lands at about (31, 11.4) in the icon.
        const Swatch swatches[] = {
            {-18, kAccent, false},
            {8, mix(kWhite, kSelection, 0.45), false},
            {34, kWhite, true},
        };
        for (const Swatch& s : swatches) {
            // Saved and restored for each swatch; otherwise the rotations would add up and the
            // clip of the grained one would stay on for the pivot dot.
            p.save();
            p.translate(pivot);
            p.rotate(s.degrees);
            const QPainterPath shape = IconShapes::rounded(card, 2);
            IconShapes::outlined(p, shape, s.fill, ink.line, 1.8);
            if (s.grain) {
                // Wood grain on the front swatch.
                p.setClipPath(shape);
                p.setPen(roundPen(withAlpha(ink.line, 0.45), 0.9));
                for (int i = 0; i < 3; ++i) {
                    QPainterPath grain;
                    // Gives x -2.6, 0 and 2.6, evenly spread about the middle of the card, in the
                    // swatch's own rotated coordinates.
                    const double x = -2.6 + i * 2.6;
                    grain.moveTo(x, -23);
                    grain.cubicTo(x + 1.4, -16, x - 1.4, -10, x, -3);
                    p.drawPath(grain);
                }
            }
            p.restore();
        }
        // Back in icon coordinates after the last restore, and drawn last so that the dot lies on
        // top of all three cards.
        p.setPen(Qt::NoPen);
        p.setBrush(ink.line);
        p.drawEllipse(pivot, 1.7, 1.7);
    });
}

QImage StepIconPainter::filling() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const QRectF body(7, 4, 26, 32);
        IconShapes::outlined(p, IconShapes::rounded(body, 1.5), ink.body, ink.line, kStroke);
        p.setPen(roundPen(ink.line, 1.6));
        p.drawLine(QPointF(19, 5), QPointF(19, 35));
        // Shelves on the left, a rail with a hanger on the right.
        p.setPen(roundPen(ink.accent, 2.4));
        // Both ends stay 2.5 points away from the carcass edge at 7 and the divider at 19, which
        // leaves room for the round pen's caps.
        for (const double y : {13.0, 21.0, 29.0}) {
            p.drawLine(QPointF(9.5, y), QPointF(16.5, y));
        }
        p.drawLine(QPointF(21.5, 10), QPointF(30.5, 10));
        QPainterPath hanger;
        // One stroke: down from the rail to the neck at (26, 12.5), along the right shoulder and
        // the bar, and back up to the neck.
        hanger.moveTo(26, 10.5);
        hanger.lineTo(26, 12.5);
        hanger.lineTo(30.5, 16);
        hanger.lineTo(21.5, 16);
        hanger.lineTo(26, 12.5);
        p.setPen(roundPen(ink.line, 1.3));
        p.drawPath(hanger);
        QPainterPath garment;
        garment.moveTo(22.5, 16);
        garment.lineTo(29.5, 16);
        garment.lineTo(30.5, 31);
        garment.lineTo(21.5, 31);
        garment.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink.tint);
        p.drawPath(garment);
    });
}

QImage StepIconPainter::doors() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const QRectF back(7, 6, 14, 22);
        // Overlaps the back door by 3 points, x 18 to 21, and is painted after it, so it reads as
        // the door nearer to the viewer.
        const QRectF front(18, 6, 14, 22);
        IconShapes::outlined(p, IconShapes::rounded(back, 1), mix(kWhite, kAccent, 0.28), ink.line, 1.8);
        const QPainterPath frontShape = IconShapes::rounded(front, 1);
        IconShapes::outlined(p, frontShape, ink.body, ink.line, kStroke);
        // A mirror's glints on the front door.
        p.save();
        p.setClipPath(frontShape);
        p.setPen(roundPen(withAlpha(ink.accent, 0.7), 1.5));
        p.drawLine(QPointF(22, 16), QPointF(27, 10));
        p.drawLine(QPointF(22.5, 21), QPointF(29.5, 13));
        // Ends the clip to the front door; the rails and arrows that follow lie outside it and
        // would vanish.
        p.restore();
        p.setPen(roundPen(ink.line, kStroke));
        p.drawLine(QPointF(4, 3.5), QPointF(36, 3.5));
        p.drawLine(QPointF(4, 30.5), QPointF(36, 30.5));
        // Both ways along the rails.
        IconShapes::arrow(p, QPointF(20, 35.3), QPointF(12, 35.3), ink.accent, 1.9, 2.6);
        IconShapes::arrow(p, QPointF(20, 35.3), QPointF(28, 35.3), ink.accent, 1.9, 2.6);
    });
}

QImage StepIconPainter::result() {
    return pointIcon(kStepPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        QPainterPath page;
        page.moveTo(9, 3);
        page.lineTo(24.5, 3);
        // The corner is cut at 45 degrees, 6.5 points each way. The fold below meets at (24.5,
        // 9.5) and has to follow if the cut moves.
        page.lineTo(31, 9.5);
        page.lineTo(31, 37);
        page.lineTo(9, 37);
        page.closeSubpath();
        IconShapes::outlined(p, page, ink.body, ink.line, kStroke);
        QPainterPath fold;
        fold.moveTo(24.5, 3.5);
        fold.lineTo(24.5, 9.5);
        fold.lineTo(30.5, 9.5);
        p.setPen(roundPen(ink.line, 1.5));
        p.drawPath(fold);
        // Lines of the breakdown, a rule, and the sum.
        p.setPen(roundPen(withAlpha(ink.line, 0.7), 1.6));
        for (const double y : {11.0, 15.5, 20.0}) {
            // The line at y 11 ends at x 20 to keep clear of the folded corner; the other two run
            // on to 27.
            p.drawLine(QPointF(13, y), QPointF(y < 12 ? 20 : 27, y));
        }
        p.setPen(roundPen(ink.line, 1.2));
        p.drawLine(QPointF(13, 24.5), QPointF(27, 24.5));
        QPainterPath sigma;
        sigma.moveTo(20, 27.5);
        sigma.lineTo(13, 27.5);
        // The waist is at 30.75, halfway between 27.5 and 34, and the dash beside the sign is
        // drawn at the same height.
        sigma.lineTo(16.8, 30.75);
        sigma.lineTo(13, 34);
        sigma.lineTo(20, 34);
        p.setPen(roundPen(ink.accent, 2.1));
        p.drawPath(sigma);
        p.drawLine(QPointF(23, 30.75), QPointF(27, 30.75));
    });
}

QImage StepIconPainter::mode3d() {
    return pointIcon(kHeaderPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const double s = 11;          // edge length
        // All six outer corners lie 11 points from the centre. With dx about 9.53 the cube spans x
        // 6.5 to 25.5 and y 5.5 to 27.5.
        const double dx = s * 0.866;  // cos 30
        const QPointF c(16, 16.5);
        const QPointF top = c + QPointF(0, -s);
        const QPointF upperRight = c + QPointF(dx, -s / 2);
        const QPointF lowerRight = c + QPointF(dx, s / 2);
        const QPointF bottom = c + QPointF(0, s);
        const QPointF lowerLeft = c + QPointF(-dx, s / 2);
        const QPointF upperLeft = c + QPointF(-dx, -s / 2);
        // Fills one face without a pen. The edges are drawn once afterwards, over the seams, so
        // neighbouring faces do not paint over each other's lines.
        auto face = [&](std::initializer_list<QPointF> corners, const QColor& fill) {
            QPainterPath path;
            path.addPolygon(QPolygonF(corners));
            path.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawPath(path);
        };
        face({top, upperRight, c, upperLeft}, kWhite);
        face({upperLeft, c, bottom, lowerLeft}, mix(kWhite, kAccent, 0.3));
        face({c, upperRight, lowerRight, bottom}, kAccent);
        p.setPen(roundPen(ink.line, 1.5));
        p.drawLine(c, upperLeft);
        p.drawLine(c, upperRight);
        p.drawLine(c, bottom);
        QPainterPath outline;
        outline.addPolygon(QPolygonF({top, upperRight, lowerRight, bottom, lowerLeft, upperLeft}));
        outline.closeSubpath();
        p.setPen(roundPen(ink.line, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    });
}

QImage StepIconPainter::gallery() {
    return pointIcon(kHeaderPoints, [](QPainter& p) {
        // Drawn for the accent button: white pictures with accent hills.
        IconInk ink = IconInk::onDark();
        ink.body = kWhite;
        ink.accent = kAccent;
        ink.line = kWhite;
        p.save();
        p.translate(14, 13);
        p.rotate(-9);
        p.setPen(roundPen(withAlpha(kWhite, 0.85), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-10, -8, 20, 15), 2, 2);
        // Drops the tilt and the shifted origin, so the front picture is placed upright in icon
        // coordinates, over the tilted frame.
        p.restore();
        IconShapes::picture(p, QRectF(9, 12, 20, 15), ink, 1.8);
    });
}

}  // namespace themeatlasgen
