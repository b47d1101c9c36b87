/*
 * Draws toggle pictures on a 60-point canvas, passing a painting lambda to pointIcon and returning
 * the image it gives. Two local helpers carry the shared parts: carcass for a cabinet front and
 * wall for a strip that is either highlighted or faint. Painting runs back to front, so later
 * shapes hide the inner edges of earlier ones, and changing the order changes the picture. carcass
 * leaves its own pen set on the painter, while wall restores what it found.
 */
#include "DesignIconPainter.h"

#include "IconShapes.h"
#include "PointIcon.h"
#include "ThemeColours.h"

namespace themeatlasgen {

using namespace colours;
using paintkit::pointIcon;
using paintkit::roundPen;
using paintkit::withAlpha;

namespace {

constexpr int kPoints = 60;
constexpr double kStroke = 2.5;

// A two-door carcass front with its handles.
void carcass(QPainter& p, const QRectF& body, const IconInk& ink) {
    IconShapes::outlined(p, IconShapes::rounded(body, 2), ink.body, ink.line, kStroke);
    const double middle = body.center().x();
    p.setPen(roundPen(withAlpha(ink.line, 0.8), 1.6));
    // The 1.5 inset leaves room for the round cap: 0.8 of cap brings the line to 0.7 from the
    // edge, hidden within the outline's inner 1.25.
    p.drawLine(QPointF(middle, body.top() + 1.5), QPointF(middle, body.bottom() - 1.5));
    p.setPen(roundPen(ink.line, 2));
    const double y = body.center().y();
    p.drawLine(QPointF(middle - 3, y - 3), QPointF(middle - 3, y + 3));
    p.drawLine(QPointF(middle + 3, y - 3), QPointF(middle + 3, y + 3));
}

// A wall, ceiling or floor: hatched in the accent when built in, a faint dashed outline when not.
void wall(QPainter& p, const QRectF& area, bool builtIn, const IconInk& ink) {
    QPainterPath shape;
    shape.addRect(area);
    p.save();
    if (builtIn) {
        p.setPen(Qt::NoPen);
        p.setBrush(mix(kWhite, kAccent, 0.22));
        p.drawPath(shape);
        IconShapes::hatch(p, shape, ink.accent, 1.5, 4);
        p.setPen(QPen(ink.accent, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    } else {
        QPen dashed(withAlpha(ink.line, 0.35), 1.4, Qt::CustomDashLine, Qt::FlatCap);
        // Dash lengths count in pen widths, so at width 1.4 this gives 3.5 points drawn and 2.8
        // skipped.
        dashed.setDashPattern({2.5, 2});
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        // Insetting by half the pen width keeps the whole dashed stroke inside the area, whereas
        // the built-in outline above reaches 1 point beyond it.
        p.drawRect(area.adjusted(0.7, 0.7, -0.7, -0.7));
    }
    p.restore();
}

}  // namespace

QImage DesignIconPainter::sideExtension(Side side) {
    const bool left = side == Side::Left;
    return pointIcon(kPoints, [left](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // Only the left-hand picture is laid out; any other side gets it mirrored, x becoming 60 -
        // x. The extension at 9 to 26 then lands on 34 to 51.
        if (!left) {
            p.translate(kPoints, 0);
            p.scale(-1, 1);
        }
        // The extension: open shelves against the carcass's side.
        const QRectF extension(9, 15, 17, 38);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(kWhite, kAccent, 0.2));
        p.drawRect(extension);
        p.setPen(roundPen(ink.accent, 2.4));
        for (const double y : {24.5, 34.0, 43.5}) {
            p.drawLine(QPointF(extension.left() + 1.5, y), QPointF(extension.right(), y));
        }
        p.setPen(QPen(ink.accent, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(extension);
        // Drawn after the extension because both share the edge at x = 26: the carcass covers the
        // accent stroke and the shelf ends there.
        carcass(p, QRectF(26, 7, 26, 46), ink);
        p.setPen(roundPen(ink.line, 2));
        p.drawLine(QPointF(5, 54.5), QPointF(55, 54.5));
    });
}

QImage DesignIconPainter::extensionShelves(bool rounded) {
    return pointIcon(kPoints, [rounded](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // Seen from above: the back wall along the top, the carcass on the right and the shelf on
        // its left, with the shelf's outer front corner square or rounded.
        QPainterPath wallStrip;
        wallStrip.addRect(QRectF(4, 6, 52, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(ink.line, 0.08));
        p.drawPath(wallStrip);
        IconShapes::hatch(p, wallStrip, withAlpha(ink.line, 0.45), 1, 3.5);
        p.setPen(roundPen(ink.line, kStroke));
        p.drawLine(QPointF(4, 12), QPointF(56, 12));

        const QRectF carcassPlan(33, 12, 19, 36);
        IconShapes::outlined(
            p,
            [&] {
                QPainterPath path;
                path.addRect(carcassPlan);
                return path;
            }(),
            ink.body, ink.line, kStroke);
        p.setPen(roundPen(withAlpha(ink.line, 0.6), 1.4));
        p.drawLine(QPointF(34.5, 44), QPointF(50.5, 44));

        QPainterPath shelf;
        const QRectF span(8, 12, 25, 36);
        if (rounded) {
            shelf.moveTo(span.topRight());
            shelf.lineTo(span.topLeft());
            // The ellipse is centred on the shelf's upper right corner, (33, 12), with radii 25
            // and 36. Qt's angles run counter-clockwise from the right, so 180 plus 90 goes from
            // (8, 12) down to (33, 48), and closing the path returns along the carcass.
            shelf.arcTo(QRectF(span.left(), span.top() - span.height(), 2 * span.width(), 2 * span.height()),
                        180, 90);
            shelf.closeSubpath();
        } else {
            shelf.addRect(span);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(mix(kWhite, kAccent, 0.22));
        p.drawPath(shelf);
        p.setPen(QPen(ink.accent, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shelf);
        // The shelf's outer corner, marked.
        p.setPen(Qt::NoPen);
        p.setBrush(ink.accent);
        if (rounded) {
            // The point halfway round the arc: 0.707 is the cosine of 45 degrees and 0.293 is what
            // remains of 1. That puts the dot at about (15.3, 37.5), on the curve.
            p.drawEllipse(QPointF(span.left() + span.width() * 0.293, span.top() + span.height() * 0.707),
                          2.6, 2.6);
        } else {
            p.drawEllipse(span.bottomLeft(), 2.6, 2.6);
        }
    });
}

QImage DesignIconPainter::builtInSide(Side side) {
    return pointIcon(kPoints, [side](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        wall(p, QRectF(8, 3, 44, 6), side == Side::Top, ink);
        wall(p, QRectF(8, 51, 44, 6), side == Side::Bottom, ink);
        wall(p, QRectF(3, 11, 6, 38), side == Side::Left, ink);
        wall(p, QRectF(51, 11, 6, 38), side == Side::Right, ink);
        QRectF body(13, 12, 34, 38);
        // Back matches none of the four strips above, so they all stay dashed and this branch
        // supplies the highlight. The smaller body ends at y = 49 like the back wall, so both
        // stand on the same floor line.
        if (side == Side::Back) {
            // The back wall shows around a smaller carcass standing in front of it.
            const QRectF back(12, 12, 36, 37);
            wall(p, back, true, ink);
            body = QRectF(18, 18, 24, 31);
            p.setPen(roundPen(withAlpha(ink.line, 0.45), 1));
            p.drawLine(back.topLeft(), body.topLeft());
            p.drawLine(back.topRight(), body.topRight());
        }
        carcass(p, body, ink);
    });
}

}  // namespace themeatlasgen
