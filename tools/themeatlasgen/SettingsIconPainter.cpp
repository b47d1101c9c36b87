/*
 * Draws 32-point pictures by handing pointIcon a lambda that paints from back to front. The open
 * and save icons reuse the folder and floppy helpers, and the favourite variants add the same star
 * badge on top. Badges and the strike-through erase pixels beneath them, so they must come after
 * the shapes they cut into. Where details are clipped to a shape, its outline is stroked last,
 * with the clip removed, so that it keeps its full width.
 */
#include "SettingsIconPainter.h"

#include "IconShapes.h"
#include "PointIcon.h"
#include "ThemeColours.h"

namespace themeatlasgen {

using namespace colours;
using paintkit::pointIcon;
using paintkit::roundPen;
using paintkit::withAlpha;

namespace {

constexpr int kPoints = 32;
constexpr double kStroke = 2;

void folder(QPainter& p, const IconInk& ink) {
    QPainterPath back;
    back.moveTo(4, 24);
    back.lineTo(4, 8.5);
    back.quadTo(4, 7, 5.5, 7);
    back.lineTo(11, 7);
    back.lineTo(13.5, 9.5);
    back.lineTo(24.5, 9.5);
    back.quadTo(26, 9.5, 26, 11);
    back.lineTo(26, 14);
    // This path is left open: the fill closes it with a straight edge from (26, 14) back to (4,
    // 24), which gets no stroke and disappears behind the front flap drawn next.
    IconShapes::outlined(p, back, ink.tint, ink.line, kStroke);
    QPainterPath front;
    front.moveTo(4, 25);
    front.lineTo(8, 14);
    front.lineTo(29, 14);
    front.lineTo(25, 25);
    front.closeSubpath();
    IconShapes::outlined(p, front, ink.body, ink.line, kStroke);
}

void floppy(QPainter& p, const IconInk& ink) {
    QPainterPath disk;
    disk.moveTo(6, 4.5);
    disk.lineTo(22, 4.5);
    disk.lineTo(27.5, 10);
    disk.lineTo(27.5, 25.5);
    disk.quadTo(27.5, 27.5, 25.5, 27.5);
    disk.lineTo(6, 27.5);
    disk.quadTo(4, 27.5, 4, 25.5);
    disk.lineTo(4, 6.5);
    disk.quadTo(4, 4.5, 6, 4.5);
    disk.closeSubpath();
    IconShapes::outlined(p, disk, ink.body, ink.line, kStroke);
    p.setPen(roundPen(ink.line, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9.5, 5, 10, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawRect(QRectF(16, 6.5, 2.2, 3.5));
    // The label's lower edge falls on the disk's own, at 27.5, so its thinner line runs over the
    // outline there.
    IconShapes::outlined(p, IconShapes::rounded(QRectF(8.5, 16, 15, 11.5), 1), ink.tint, ink.line, 1.6);
}

// The star that marks a favourite slot, in a badge at the lower right.
void favouriteBadge(QPainter& p) {
    // The disc reaches 31 across and 30.5 down, inside the canvas. Its cleared ring extends 1.6
    // further and slightly past the edge, which costs nothing visible.
    IconShapes::badge(p, QPointF(24, 23.5), 7, kAccent, [](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(kWhite);
        // A star with radius 5 reaches 5 up but only about 4 down, so it is lowered by 0.6 to look
        // centred in the disc.
        q.drawPath(IconShapes::star(QPointF(0, 0.6), 5, 2.1));
    });
}

}  // namespace

QImage SettingsIconPainter::openFavourite() {
    return pointIcon(kPoints, [](QPainter& p) {
        folder(p, IconInk::onLight());
        favouriteBadge(p);
    });
}

QImage SettingsIconPainter::saveFavourite() {
    return pointIcon(kPoints, [](QPainter& p) {
        floppy(p, IconInk::onLight());
        favouriteBadge(p);
    });
}

QImage SettingsIconPainter::openFile() {
    return pointIcon(kPoints, [](QPainter& p) { folder(p, IconInk::onLight()); });
}

QImage SettingsIconPainter::saveFile() {
    return pointIcon(kPoints, [](QPainter& p) { floppy(p, IconInk::onLight()); });
}

QImage SettingsIconPainter::uploadToGallery() {
    return pointIcon(kPoints, [](QPainter& p) {
        IconShapes::picture(p, QRectF(3.5, 6, 21, 16), IconInk::onLight(), kStroke);
        IconShapes::badge(p, QPointF(24, 23.5), 7, kAccent, [](QPainter& q) {
            // Up is negative y, so the arrow runs from the lower end to the upper one, centred on
            // the badge.
            IconShapes::arrow(q, QPointF(0, 3.8), QPointF(0, -3.8), kWhite, 1.9, 3);
        });
    });
}

QImage SettingsIconPainter::blueprint() {
    return pointIcon(kPoints, [](QPainter& p) {
        const QRectF sheet(3.5, 5, 25, 22);
        const QPainterPath shape = IconShapes::rounded(sheet, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(shape);
        p.save();
        p.setClipPath(shape);
        p.setPen(QPen(withAlpha(kWhite, 0.25), 0.6));
        // The grid starts one step in from the edge, so no line coincides with the border: 8
        // verticals from 6.5 to 27.5, and below 7 horizontals from 8 to 26.
        for (double x = sheet.left() + 3; x < sheet.right(); x += 3) {
            p.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
        }
        for (double y = sheet.top() + 3; y < sheet.bottom(); y += 3) {
            p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
        }
        p.restore();
        // A carcass drawn in white with its width dimension underneath.
        p.setPen(roundPen(kWhite, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(10, 8.5, 12, 12));
        p.drawLine(QPointF(16, 9), QPointF(16, 20));
        p.setPen(roundPen(kWhite, 1.1));
        // The end ticks stand at x = 10 and 22, directly below the sides of the 12-point square
        // they measure.
        p.drawLine(QPointF(10, 22), QPointF(10, 25));
        p.drawLine(QPointF(22, 22), QPointF(22, 25));
        p.drawLine(QPointF(10.5, 23.5), QPointF(21.5, 23.5));
        p.setPen(roundPen(kText, kStroke));
        // The brush is still off from the square above; with one set, this path would paint over
        // the finished drawing.
        p.drawPath(shape);
    });
}

QImage SettingsIconPainter::interior() {
    return pointIcon(kPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const QRectF frame(3, 5, 26, 22);
        const QPainterPath shape = IconShapes::rounded(frame, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.body);
        p.drawPath(shape);
        p.save();
        p.setClipPath(shape);
        p.setBrush(ink.tint);
        // The floor band runs to 27.5, past the frame's bottom at 27, and relies on the clip to
        // trim it there and at the rounded corners.
        p.drawRect(QRectF(frame.left(), 21.5, frame.width(), 6));
        // A window on the wall and a sofa in front of it.
        p.setPen(roundPen(ink.line, 1.2));
        p.setBrush(mix(kWhite, kSelection, 0.25));
        p.drawRect(QRectF(7, 9, 7, 8));
        p.drawLine(QPointF(10.5, 9), QPointF(10.5, 17));
        p.drawLine(QPointF(7, 13), QPointF(14, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(16.5, 13.5, 9, 5), 1.2, 1.2);
        // Backrest and seat overlap between 16.5 and 18.5, and with one colour and no pen they
        // merge into a single shape. The legs start half a point inside the seat for the same
        // reason.
        p.drawRoundedRect(QRectF(15, 16.5, 12, 4.5), 1.2, 1.2);
        p.drawRect(QRectF(16, 20.5, 1.2, 2));
        p.drawRect(QRectF(24.8, 20.5, 1.2, 2));
        p.restore();
        p.setPen(roundPen(ink.line, kStroke));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    });
}

QImage SettingsIconPainter::help() {
    return pointIcon(kPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        QPainterPath disc;
        disc.addEllipse(QPointF(16, 16), 12, 12);
        IconShapes::outlined(p, disc, ink.body, ink.line, kStroke);
        QPainterPath mark;
        mark.moveTo(11.8, 12.8);
        mark.cubicTo(11.8, 9.8, 14, 8.6, 16, 8.6);
        mark.cubicTo(18.6, 8.6, 20.4, 10.4, 20.4, 12.6);
        mark.cubicTo(20.4, 15.6, 16.2, 16, 16.2, 19);
        p.setPen(roundPen(ink.accent, 2.6));
        // The hook is an open curve, so a brush would fill the space between its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.accent);
        // The hook's round cap ends at 20.3 and the dot begins at 21.3, leaving a point of space
        // between them.
        p.drawEllipse(QPointF(16.2, 23), 1.7, 1.7);
    });
}

QImage SettingsIconPainter::offline() {
    return pointIcon(kPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        QPainterPath cloud;
        cloud.addEllipse(QPointF(12, 18), 6.5, 6.5);
        cloud.addEllipse(QPointF(18, 14), 7.5, 7.5);
        cloud.addEllipse(QPointF(23.5, 19.5), 5, 5);
        cloud.addRoundedRect(QRectF(6, 18, 22.5, 6.5), 3.2, 3.2);
        // With the default odd-even rule the overlaps would count as holes. Winding fill makes
        // them solid, and simplified() then merges the pieces into one contour so that no inner
        // arcs are stroked.
        cloud.setFillRule(Qt::WindingFill);
        cloud = cloud.simplified();
        IconShapes::outlined(p, cloud, ink.body, ink.line, kStroke);
        // The stroke through it, with a cleared gap on each side.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // Erasing along the same line with a 5.5 pen before drawing it at 2.2 leaves a gap of 1.65
        // on either side.
        p.setPen(roundPen(Qt::black, 5.5));
        p.drawLine(QPointF(7, 5), QPointF(26, 28));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(roundPen(ink.accent, 2.2));
        p.drawLine(QPointF(7, 5), QPointF(26, 28));
    });
}

QImage SettingsIconPainter::currency() {
    return pointIcon(kPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        // Two banknotes and a coin.
        p.save();
        // Moving the origin to the note's centre makes it turn about its middle; the negative
        // angle tilts it counter-clockwise. The restore below returns to icon coordinates for the
        // front note.
        p.translate(15.5, 11.5);
        p.rotate(-12);
        IconShapes::outlined(p, IconShapes::rounded(QRectF(-11, -6.5, 22, 13), 1.5), ink.tint, ink.line, 1.6);
        p.restore();
        const QRectF note(3, 9, 22, 13);
        IconShapes::outlined(p, IconShapes::rounded(note, 1.5), ink.body, ink.line, kStroke);
        p.setPen(QPen(withAlpha(ink.accent, 0.8), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(note.adjusted(2.4, 2.4, -2.4, -2.4), 0.8, 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.accent);
        // Set left of the note's middle at x = 14, since the coin and its cleared ring take
        // everything from about 15.4 on at their widest.
        p.drawEllipse(QPointF(11, 15.5), 2.2, 2.2);
        IconShapes::badge(p, QPointF(23.5, 22.5), 6.5, ink.line, [&](QPainter& q) {
            q.setBrush(kAccent);
            // This disc has no outline because badge leaves the pen off. At radius 5 on a disc of
            // 6.5 it leaves a dark rim of 1.5.
            q.drawEllipse(QPointF(0, 0), 5, 5);
            q.setPen(QPen(kWhite, 1.1));
            q.setBrush(Qt::NoBrush);
            q.drawEllipse(QPointF(0, 0), 3, 3);
        });
    });
}

QImage SettingsIconPainter::language() {
    return pointIcon(kPoints, [](QPainter& p) {
        const IconInk ink = IconInk::onLight();
        const QPointF c(16, 16);
        QPainterPath globe;
        globe.addEllipse(c, 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.body);
        p.drawPath(globe);
        p.save();
        p.setClipPath(globe);
        p.setPen(roundPen(ink.accent, 1.6));
        p.setBrush(Qt::NoBrush);
        // A narrow ellipse as tall as the globe gives two meridians at once; the clip cuts off the
        // stroke where it would pass the poles.
        p.drawEllipse(c, 5.2, 12);
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
        QPainterPath parallels;
        parallels.moveTo(6, 10);
        // The control point pulls the curve only half its distance, so the middle lies at y =
        // 11.25 rather than 12.5. The lower curve mirrors it, and both bend towards the equator.
        parallels.quadTo(16, 12.5, 26, 10);
        parallels.moveTo(6, 22);
        parallels.quadTo(16, 19.5, 26, 22);
        p.drawPath(parallels);
        p.restore();
        p.setPen(roundPen(ink.line, kStroke));
        p.setBrush(Qt::NoBrush);
        p.drawPath(globe);
    });
}

}  // namespace themeatlasgen
