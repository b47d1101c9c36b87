/*
 * Paints the interface icons, each method returning a finished picture: pointIcon() serves the
 * line icons, drawn() the tile and the drawer scheme, supersampled() the two flags. The filling
 * tools start from carcass() and the split tools from door(), then add the accent-coloured part
 * that tells them apart. Painter state carries over from step to step, so order matters: helpers
 * leave their pen and brush behind, later shapes cover earlier ones, and a translate or rotate
 * applies to what is drawn after it.
 */
#include "IconPainter.h"

#include "Palette.h"
#include "PointIcon.h"
#include "Supersample.h"

#include <QPainterPath>
#include <QtMath>

namespace assetgen {

using namespace paintkit;

namespace {

using namespace palette;

// The carcass every filling tool shows: a light body with a dark outline, 36 by 48 points.
const QRectF kCarcass(12, 6, 36, 48);

void carcass(QPainter& p, const QRectF& body = kCarcass) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kWhite, 0.92));
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(roundPen(kText, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 2.5, 2.5);
}

// Leaves the pen off, so a caller has to choose a pen before it draws a line.
void tint(QPainter& p, const QRectF& area, double alpha) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kAccent, alpha));
    p.drawRect(area);
}

// A door leaf of the split tools: 24 by 42 points in a 50 point icon.
const QRectF kDoor(13, 4, 24, 42);

// The panels are painted between the leaf and its outline, clipped so that square tints do not
// stick out at the rounded corners. restore() ends the clip before the outline is drawn; otherwise
// the outer half of the stroke would be lost.
void door(QPainter& p, const std::function<void(QPainter&)>& panels) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kWhite, 0.92));
    p.drawRoundedRect(kDoor, 2, 2);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(kDoor, 2, 2);
    p.setClipPath(clip);
    panels(p);
    p.restore();
    p.setPen(roundPen(kText, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kDoor, 2, 2);
}

// A dimension arrow `length` long through the centre of a 26 point icon, turned by `degrees`.
QImage dimensionArrow(double degrees, double length) {
    // The origin moves to the centre before the turn, so one horizontal drawing serves both
    // directions. With a length of 18, h is 9: the end bars stand at 10.5, the tips at 8.5 and the
    // barbs start at 5. At a length of 8 the two heads would meet.
    return pointIcon(26, [&](QPainter& p) {
        p.translate(13, 13);
        p.rotate(degrees);
        const double h = length / 2;
        p.setPen(roundPen(kText, 1.6));
        p.drawLine(QPointF(-h - 1.5, -5.5), QPointF(-h - 1.5, 5.5));
        p.drawLine(QPointF(h + 1.5, -5.5), QPointF(h + 1.5, 5.5));
        p.setPen(roundPen(kAccent, 2.2));
        p.drawLine(QPointF(-h + 0.8, 0), QPointF(h - 0.8, 0));
        QPainterPath heads;
        heads.moveTo(-h + 4, -3.5);
        heads.lineTo(-h + 0.5, 0);
        heads.lineTo(-h + 4, 3.5);
        heads.moveTo(h - 4, -3.5);
        heads.lineTo(h - 0.5, 0);
        heads.lineTo(h - 4, 3.5);
        p.drawPath(heads);
    });
}

}  // namespace

QImage IconPainter::partition() {
    return pointIcon(60, [](QPainter& p) {
        carcass(p);
        // The tint ends at the inner edge of the outline, 46.75; the divider comes after it and
        // covers its left edge.
        tint(p, QRectF(31, 7.25, 15.75, 45.5), 0.14);
        p.setPen(roundPen(kAccent, 3.5));
        p.drawLine(QPointF(30, 7.5), QPointF(30, 52.5));
    });
}

QImage IconPainter::shelf() {
    return pointIcon(60, [](QPainter& p) {
        carcass(p);
        tint(p, QRectF(13.25, 31, 33.5, 21.75), 0.14);
        p.setPen(roundPen(kAccent, 3.5));
        p.drawLine(QPointF(13.5, 30), QPointF(46.5, 30));
    });
}

QImage IconPainter::rail() {
    return pointIcon(60, [](QPainter& p) {
        carcass(p);
        // A garment under the hanger, then the hanger on the rail.
        QPainterPath garment;
        garment.moveTo(20, 31);
        garment.lineTo(40, 31);
        garment.lineTo(42.5, 50);
        garment.lineTo(17.5, 50);
        garment.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kAccent, 0.16));
        p.drawPath(garment);

        QPainterPath hanger;
        hanger.moveTo(30, 23.5);
        hanger.lineTo(19, 31);
        hanger.lineTo(41, 31);
        hanger.closeSubpath();
        p.setPen(roundPen(kText, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hanger);
        QPainterPath hook;
        hook.moveTo(30, 23.5);
        hook.lineTo(30, 20.5);
        // Qt measures these angles anticlockwise from three o'clock: the arc starts at the bottom,
        // climbs the right side and ends at the upper left, so the hook is open on the left.
        hook.arcTo(QRectF(27.25, 14.5, 5.5, 5.5), 270, 240);
        p.drawPath(hook);

        // Drawn after the hook, the rail passes over it, through a circle whose centre is at
        // 17.25.
        p.setPen(roundPen(kAccent, 3.5));
        p.drawLine(QPointF(15.5, 16.5), QPointF(44.5, 16.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kText);
        p.drawEllipse(QPointF(15.5, 16.5), 2.2, 2.2);
        p.drawEllipse(QPointF(44.5, 16.5), 2.2, 2.2);
    });
}

QImage IconPainter::drawer() {
    return pointIcon(60, [](QPainter& p) {
        carcass(p);
        p.setPen(roundPen(kText, 1.6));
        p.drawLine(QPointF(13.5, 30), QPointF(46.5, 30));
        p.setPen(roundPen(kText, 2.2));
        p.drawLine(QPointF(25, 18), QPointF(35, 18));
        // The drawer being placed: a filled front with its handle.
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(15, 32.5, 30, 18.5), 1.5, 1.5);
        p.setPen(roundPen(kWhite, 2.5));
        p.drawLine(QPointF(25, 41.75), QPointF(35, 41.75));
    });
}

QImage IconPainter::splitVertical() {
    return pointIcon(50, [](QPainter& p) {
        door(p, [](QPainter& q) {
            // Two strengths of tint tell the panels apart; they meet at x 25, under the dividing
            // line.
            tint(q, QRectF(kDoor.left(), kDoor.top(), kDoor.width() / 2, kDoor.height()), 0.12);
            tint(q, QRectF(kDoor.center().x(), kDoor.top(), kDoor.width() / 2, kDoor.height()), 0.3);
        });
        p.setPen(roundPen(kAccent, 3.5));
        p.drawLine(QPointF(kDoor.center().x(), kDoor.top() + 1.5),
                   QPointF(kDoor.center().x(), kDoor.bottom() - 1.5));
    });
}

QImage IconPainter::splitHorizontal() {
    return pointIcon(50, [](QPainter& p) {
        door(p, [](QPainter& q) {
            tint(q, QRectF(kDoor.left(), kDoor.top(), kDoor.width(), kDoor.height() / 2), 0.12);
            tint(q, QRectF(kDoor.left(), kDoor.center().y(), kDoor.width(), kDoor.height() / 2), 0.3);
        });
        p.setPen(roundPen(kAccent, 3.5));
        p.drawLine(QPointF(kDoor.left() + 1.5, kDoor.center().y()),
                   QPointF(kDoor.right() - 1.5, kDoor.center().y()));
    });
}

QImage IconPainter::plinth() {
    return pointIcon(60, [](QPainter& p) {
        // This body is 10 shorter than the default to make room below. Its outline ends at 44 +
        // 1.25 = 45.25, the plinth fills 45.25 to 52.75, and the floor line, 2.5 thick around 54,
        // begins right there.
        const QRectF body(12, 6, 36, 38);
        carcass(p, body);
        p.setPen(roundPen(kText, 1.6));
        p.drawLine(QPointF(30, 7.5), QPointF(30, 42.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRect(QRectF(14.5, 45.25, 31, 7.5));
        p.setPen(roundPen(kText, 2.5));
        p.drawLine(QPointF(6, 54), QPointF(54, 54));
    });
}

QImage IconPainter::width() {
    return dimensionArrow(0, 18);
}

QImage IconPainter::height() {
    return dimensionArrow(90, 18);
}

QImage IconPainter::depth() {
    return pointIcon(26, [](QPainter& p) {
        // A box seen from above the front corner, with the arrow along its receding edge.
        QPainterPath top;
        top.moveTo(3, 21);
        top.lineTo(9, 15);
        top.lineTo(23, 15);
        top.lineTo(17, 21);
        top.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kAccent, 0.14));
        p.drawPath(top);
        p.setPen(roundPen(kText, 1.6));
        p.drawLine(QPointF(3, 23.5), QPointF(17, 23.5));
        // The box is finished before this point because the transform stays in force. The turn of
        // -45 degrees makes the arrow parallel to the edge from (3, 21) to (9, 15); its ends come
        // to about (7.7, 15.8) and (18.3, 5.2).
        p.translate(13, 10.5);
        p.rotate(-45);
        const double h = 7.5;
        p.setPen(roundPen(kAccent, 2.2));
        p.drawLine(QPointF(-h, 0), QPointF(h, 0));
        QPainterPath heads;
        heads.moveTo(-h + 3.5, -3.3);
        heads.lineTo(-h, 0);
        heads.lineTo(-h + 3.5, 3.3);
        heads.moveTo(h - 3.5, -3.3);
        heads.lineTo(h, 0);
        heads.lineTo(h - 3.5, 3.3);
        p.drawPath(heads);
    });
}

QImage IconPainter::wallet() {
    return pointIcon(26, [](QPainter& p) {
        const QRectF body(2.5, 6.5, 20, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kAccent, 0.14));
        p.drawRoundedRect(body, 2.5, 2.5);
        p.setPen(roundPen(kAccent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body, 2.5, 2.5);
        // The note tucked in at the top, and the clasp pocket.
        p.drawLine(QPointF(5.5, 6.5), QPointF(17, 3.5));
        p.drawLine(QPointF(17, 3.5), QPointF(18.3, 6.5));
        // The white fill hides the wallet's right edge at 22.5, which the pocket crosses; the
        // accent pen set earlier still draws the pocket's outline.
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(15, 11, 8.5, 6), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(18.5, 14), 1.3, 1.3);
    });
}

QImage IconPainter::brush() {
    return pointIcon(64, [](QPainter& p) {
        QPainterPath stroke;
        stroke.moveTo(9, 54);
        stroke.cubicTo(16, 44, 22, 56, 29.5, 42);
        p.setPen(roundPen(withAlpha(kSelection, 0.5), 6));
        p.drawPath(stroke);

        // From here the brush is drawn upright about the origin and leaned by 40 degrees. The
        // bristle tip at (0.5, 24) lands near (29, 40.7), close to the end of the trail at (29.5,
        // 42), so moving the brush means moving the trail as well.
        p.translate(44, 22);
        p.rotate(40);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(-4, -22, 8, 20), 4, 4);
        p.setBrush(QColor(0x9A, 0xA3, 0xAB));
        p.drawRoundedRect(QRectF(-5.5, -4, 11, 9), 1.5, 1.5);
        p.setPen(roundPen(withAlpha(kWhite, 0.6), 1.2));
        p.drawLine(QPointF(-4, -0.5), QPointF(4, -0.5));
        QPainterPath bristles;
        bristles.moveTo(-5.5, 5);
        bristles.cubicTo(-6.5, 12, -3, 18, 0.5, 24);
        bristles.cubicTo(3, 18, 6.5, 12, 5.5, 5);
        bristles.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kSelection);
        p.drawPath(bristles);
    });
}

QImage IconPainter::galleryTile(bool selected) {
    return drawn(64, 64, [selected](QPainter& p) {
        // Without antialiasing the one-pixel frame stays sharp. A 63 by 63 rectangle with that pen
        // touches pixels 0 to 63, the full tile.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 64, 64, selected ? kAccent : kWhite);
        p.setPen(selected ? kAccent.darker(125) : QColor(0xDC, 0xDC, 0xD4));
        p.drawRect(0, 0, 63, 63);
    });
}

QImage IconPainter::englishFlag() {
    // 32 by 22 pixels: the picker shows it beside the labels at its own size.
    return supersampled(32, 22, 8, [](QPainter& p) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, 32, 22), 2.5, 2.5);
        p.setClipPath(clip);
        p.save();
        // The flag is laid out on 60 by 30 units and squeezed to 32 by 22, pen widths included.
        // The matching restore() brings back pixel units for the shine and rim but keeps the clip,
        // which was set before save().
        p.scale(32.0 / 60.0, 22.0 / 30.0);
        p.fillRect(QRectF(0, 0, 60, 30), QColor(0x01, 0x21, 0x69));
        p.setPen(QPen(Qt::white, 6));
        p.drawLine(QPointF(0, 0), QPointF(60, 30));
        p.drawLine(QPointF(60, 0), QPointF(0, 30));
        // The red saltire lies off centre, clockwise, as on the flag.
        const QColor red(0xC8, 0x10, 0x2E);
        // On the first diagonal the red runs one unit below the centre line in the left half and
        // one above it in the right. The inner ends, at x 29 to 31, disappear under the white
        // upright from 25 to 35.
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(0, 1), QPointF(29, 15.5));
        p.drawLine(QPointF(31, 14.5), QPointF(60, 29));
        p.drawLine(QPointF(59, 0), QPointF(30.5, 14.25));
        p.drawLine(QPointF(29.5, 15.75), QPointF(1, 30));
        // The crosses have to come after the diagonals. Red bars of 6 on white bars of 10 leave a
        // white edge of 2 on both sides.
        p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
        p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
        p.fillRect(QRectF(27, 0, 6, 30), red);
        p.fillRect(QRectF(0, 12, 60, 6), red);
        p.restore();
        QLinearGradient shine(0, 0, 0, 22);
        shine.setColorAt(0, withAlpha(Qt::white, 0.18));
        shine.setColorAt(0.5, withAlpha(Qt::white, 0));
        shine.setColorAt(1, withAlpha(Qt::black, 0.1));
        p.fillRect(QRectF(0, 0, 32, 22), shine);
        // The clip is dropped so that it does not shave the rim; inset by 0.375, the 0.75 pen
        // stays inside the picture by itself.
        p.setClipping(false);
        p.setPen(QPen(withAlpha(Qt::black, 0.22), 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.375, 0.375, 31.25, 21.25), 2.2, 2.2);
    });
}

QImage IconPainter::russianFlag() {
    return supersampled(32, 22, 8, [](QPainter& p) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, 32, 22), 2.5, 2.5);
        p.setClipPath(clip);
        const double third = 22.0 / 3.0;
        p.fillRect(QRectF(0, 0, 32, third), Qt::white);
        p.fillRect(QRectF(0, third, 32, third), QColor(0x00, 0x39, 0xA6));
        p.fillRect(QRectF(0, 2 * third, 32, third), QColor(0xD5, 0x2B, 0x1E));
        QLinearGradient shine(0, 0, 0, 22);
        // The light starts at nothing on the top edge, peaks faintly in the middle and turns to
        // shade below.
        shine.setColorAt(0, withAlpha(Qt::black, 0.0));
        shine.setColorAt(0.5, withAlpha(Qt::white, 0.06));
        shine.setColorAt(1, withAlpha(Qt::black, 0.1));
        p.fillRect(QRectF(0, 0, 32, 22), shine);
        p.setClipping(false);
        p.setPen(QPen(withAlpha(Qt::black, 0.22), 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.375, 0.375, 31.25, 21.25), 2.2, 2.2);
    });
}

QImage IconPainter::drawerScheme() {
    // 300 by 150 with a 10 px border that the nine-slice grid keeps unstretched: the outline and the
    // inner frame live in the border, the handle in the stretched middle. White lines, as the scheme
    // draws over the blueprint (the final view darkens them for print).
    return drawn(300, 150, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kWhite, 0.14));
        p.drawRect(QRectF(2, 2, 296, 146));
        p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The 3 px outline covers 0 to 3 and the thin frame 7 to 8.5, both within the 10 px
        // border; moved further in, they would be stretched.
        p.drawRect(QRectF(1.5, 1.5, 297, 147));
        p.setPen(QPen(withAlpha(kWhite, 0.55), 1.5));
        p.drawRect(QRectF(7.75, 7.75, 284.5, 134.5));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kWhite, 0.9));
        p.drawRoundedRect(QRectF(110, 68, 80, 14), 7, 7);
    });
}

}  // namespace assetgen
