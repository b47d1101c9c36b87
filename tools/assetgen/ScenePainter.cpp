/*
 * Paints the large opaque pictures of the interface: a room in perspective, a furnished wall seen
 * straight on, a soft grey gradient and the splash picture. The methods work from back to front
 * with a QPainter, so the order of calls decides what covers what. The perspective room takes its
 * geometry from one Room value, which the helpers for boards, window and wood grain share so that
 * their lines meet. Images start uninitialised, and the first fills lay down opaque colour for the
 * translucent layers to blend with. Work on raw pixels and the finishing steps wait until the
 * painter has ended.
 */
#include "ScenePainter.h"

#include "ImageFinish.h"
#include "Palette.h"
#include "Shapes.h"
#include "TileableNoise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace assetgen {

using namespace paintkit;

namespace {

using namespace palette;

// One-point perspective of the backdrop: the back wall's rectangle and the vanishing point. A point
// (x, y) of the back wall's plane seen s times nearer lies at vp + (p - vp) * s.
struct Room {
    // These are fixed image pixels and do not scale with the requested size. The vanishing point
    // lies midway between the back wall's sides, 170 and 854, so the left and right walls mirror
    // each other. Nearness 1 is the back wall itself, and larger values come toward the viewer:
    // floor row 560 gives (560 - 340) / 220 = 1, row 780 gives 2.
    QPointF vp{512, 340};
    QRectF back{170, 90, 684, 470};
    QPointF at(QPointF p, double s) const { return vp + (p - vp) * s; }
    // The nearness at which the floor line reaches image row y.
    double floorNearness(double y) const { return (y - vp.y()) / (back.bottom() - vp.y()); }
};

// Tints the floor already painted rather than colouring it, so the base gradient has to be there
// first. Nothing here stops at the side walls; the caller's clip holds the boards to the floor.
void floorBoards(QPainter& p, const Room& room, int height) {
    const TileableNoise noise(61);
    const double nearest = room.floorNearness(height);
    const double bottom = room.back.bottom();
    // 684 / 19 makes a board 36 pixels wide at the back wall. Its edges run toward the viewer
    // along lines through the vanishing point, so it widens with nearness.
    const double boardWidth = room.back.width() / 19;
    for (int k = -16; k < 28; ++k) {
        const double x0 = room.back.left() + k * boardWidth;
        const double x1 = x0 + boardWidth;
        const QPolygonF column{room.at({x0, bottom}, 1), room.at({x1, bottom}, 1),
                               room.at({x1, bottom}, nearest), room.at({x0, bottom}, nearest)};
        // The tone depends only on the board's number and the fixed seed, so repeated runs shade a
        // board alike. A tone of 0.75 lays white over it at alpha 0.04, a tone of 0.25 black at
        // 0.05.
        const double tone = noise.hash(k, 1);
        fillPolygon(p, column,
                    tone > 0.5 ? withAlpha(Qt::white, 0.16 * (tone - 0.5))
                               : withAlpha(Qt::black, 0.2 * (0.5 - tone)));
        // Joints across the board, evenly spaced in depth (1/s), staggered between boards.
        const double length = 0.32;
        // Equal steps in depth become growing steps on the image. A hash of 0.5 starts at depth
        // 0.84, nearness 1.19, row 602; the next joint has depth 0.52, nearness 1.92, row 763. The
        // loop ends once a joint would fall nearer than the image's bottom row.
        double depth = 1 - noise.hash(k, 2) * length;
        p.setPen(QPen(withAlpha(QColor(0x4A, 0x32, 0x1C), 0.45), 1.2));
        while (depth > 1 / nearest) {
            const double s = 1 / depth;
            p.drawLine(room.at({x0, bottom}, s), room.at({x1, bottom}, s));
            depth -= length;
        }
        p.setPen(QPen(withAlpha(QColor(0x4A, 0x32, 0x1C), 0.4), 1.4));
        // Only the left edge is drawn, as the next board draws the shared one.
        p.drawLine(room.at({x0, bottom}, 1), room.at({x0, bottom}, nearest));
    }
}

// A window in the left wall between nearness s0 and s1 and between heights top and bottom of the
// back wall's plane.
void sideWindow(QPainter& p, const Room& room, double s0, double s1, double top, double bottom) {
    const double x = room.back.left();
    // Here a and b are nearness and t and u are heights on the back wall's plane. The corners go
    // round the outline, so the polygon does not cross itself. For the caller's 1.1 to 1.4 and 150
    // to 420, the far edge lies at x 136 from row 131 to 428, and the near edge at x 33 from row
    // 74 to 452.
    auto quad = [&](double a, double b, double t, double u) {
        return QPolygonF{room.at({x, t}, a), room.at({x, t}, b), room.at({x, u}, b), room.at({x, u}, a)};
    };
    // The frame is a larger quad laid down first; the glass then covers its middle and leaves the
    // border showing.
    fillPolygon(p, quad(s0 - 0.02, s1 + 0.025, top - 12, bottom + 10), QColor(0xF6, 0xF5, 0xF1));
    const QPolygonF glass = quad(s0, s1, top, bottom);
    QLinearGradient sky = linear(glass.boundingRect().topLeft(), glass.boundingRect().bottomLeft(),
                                 QColor(0xF4, 0xF9, 0xFD), QColor(0xD6, 0xE6, 0xF1));
    fillPolygon(p, glass, sky);
    // Mullion and transom.
    const double mid = (s0 + s1) / 2;
    // Widths along the wall are given in nearness: 0.012 in all is about 4 pixels here, as one
    // unit of nearness moves the wall 342 pixels sideways.
    fillPolygon(p, quad(mid - 0.006, mid + 0.006, top, bottom), QColor(0xF1, 0xF0, 0xEC));
    const double transom = top + (bottom - top) * 0.32;
    fillPolygon(p, quad(s0, s1, transom - 4, transom + 4), QColor(0xF1, 0xF0, 0xEC));
    // The sill.
    fillPolygon(p, quad(s0 - 0.035, s1 + 0.04, bottom + 10, bottom + 18), QColor(0xE9, 0xE7, 0xE1));
}

// Streaks of wood grain along the boards: every floor pixel is traced back to the floor's plane (its
// place across the boards and its depth), where the noise lies.
void floorGrain(QImage& image, const Room& room) {
    // The rows are read as 32-bit QRgb values, so the image needs a format of that layout, as the
    // caller's RGB32 is.
    const TileableNoise noise(62);
    const QRectF& b = room.back;
    for (int y = int(b.bottom()); y < image.height(); ++y) {
        const double s = room.floorNearness(y + 0.5);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double px = x + 0.5;
            // The nearness at which the side wall passes through this column. Column 100 gives
            // -411.5 / -342 = 1.20: row 600 has a floor nearness of 1.18 and is still wall, row
            // 610 has 1.23 and is floor.
            const double side = px < room.vp.x() ? (px - room.vp.x()) / (b.left() - room.vp.x())
                                                 : (px - room.vp.x()) / (b.right() - room.vp.x());
            if (s < std::max(1.0, side)) {
                continue;  // a wall
            }
            // Undoes Room::at for the horizontal coordinate, so the streaks converge with the
            // boards instead of running straight down the image.
            const double across = room.vp.x() + (px - room.vp.x()) / s;
            const double depth = 1 / s;
            // The noise coordinate moves about 16 units across one 36 pixel board but only 7 from
            // depth 1 to 0.5, which stretches the pattern into streaks along the boards.
            const double streak = noise.value(across / 2.2, depth * 14, 1 << 20, 1 << 20, 1) - 0.5;
            // One factor for the three channels changes brightness and keeps the hue. A streak of
            // 0.5 brightens the pixel by 3.5 percent.
            const double k = 1 + 0.07 * streak;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(int(qRed(c) * k), 0, 255), std::clamp(int(qGreen(c) * k), 0, 255),
                           std::clamp(int(qBlue(c) * k), 0, 255));
        }
    }
}

}  // namespace

QImage ScenePainter::interiorBackdrop(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const Room room;
    const QRectF& b = room.back;
    // The nearness at which the left wall reaches column 0: -512 / -342 = 1.497. The right wall
    // uses it too and, by symmetry, ends at column 1024 whatever width is passed.
    const double sideNear = (0 - room.vp.x()) / (b.left() - room.vp.x());
    const double floorNear = room.floorNearness(height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Ceiling, walls and floor as the five faces of the box.
    p.fillRect(image.rect(),
               linear({0, 0}, {0, b.top()}, QColor(0xE9, 0xE7, 0xE2), QColor(0xF2, 0xF0, 0xEB)));
    const QPolygonF left{b.topLeft(), b.bottomLeft(), room.at(b.bottomLeft(), sideNear),
                         room.at(b.topLeft(), sideNear)};
    const QPolygonF right{b.topRight(), room.at(b.topRight(), sideNear), room.at(b.bottomRight(), sideNear),
                          b.bottomRight()};
    fillPolygon(p, left, linear({0, 0}, {b.left(), 0}, QColor(0xE2, 0xDD, 0xD2), QColor(0xDA, 0xD4, 0xC8)));
    fillPolygon(
        p, right,
        linear({b.right(), 0}, {double(width), 0}, QColor(0xD3, 0xCD, 0xC1), QColor(0xC6, 0xBF, 0xB2)));
    QLinearGradient backWall =
        linear(b.topLeft(), b.topRight(), QColor(0xEA, 0xE6, 0xDD), QColor(0xE1, 0xDC, 0xD1));
    fillPolygon(p, QPolygonF(b), backWall);
    // The side points at sideNear lie on the same straight lines as those at floorNear, so the
    // outline follows the feet of both walls past the image's edges.
    const QPolygonF floor{b.bottomLeft(),
                          b.bottomRight(),
                          room.at(b.bottomRight(), sideNear),
                          room.at(b.bottomRight(), floorNear),
                          room.at(b.bottomLeft(), floorNear),
                          room.at(b.bottomLeft(), sideNear)};
    fillPolygon(
        p, floor,
        linear({0, b.bottom()}, {0, double(height)}, QColor(0xB9, 0x90, 0x63), QColor(0x93, 0x67, 0x3E)));
    p.save();
    // The clip holds the boards and the sheen to the floor; the outer restore below lifts it
    // before the skirting is drawn.
    p.setClipRegion(QRegion(floor.toPolygon()));
    floorBoards(p, room, height);
    // Sheen of the window's light on the boards.
    QRadialGradient patch(QPointF(330, 640), 260);
    patch.setColorAt(0, withAlpha(QColor(0xFF, 0xF6, 0xE6), 0.28));
    patch.setColorAt(1, withAlpha(QColor(0xFF, 0xF6, 0xE6), 0));
    p.save();
    // Scaling about row 640 flattens the round gradient to an ellipse 260 pixels wide and about 73
    // high on each side of its centre. The rectangle is filled in the squeezed coordinates, hence
    // its extra height: its lower edge lands at 460.8 + 1.12 * height, below the image.
    p.translate(330, 640);
    p.scale(1, 0.28);
    p.translate(-330, -640);
    p.fillRect(QRectF(0, 0, width, height * 4), patch);
    p.restore();
    p.restore();

    // Skirting along the back and the side walls.
    const double skirt = 14;
    fillPolygon(p, QPolygonF(QRectF(b.left(), b.bottom() - skirt, b.width(), skirt)),
                QColor(0xF3, 0xF1, 0xEB));
    // Projecting both edges with the same nearness lets the skirting grow from 14 pixels at the
    // corner to about 21 at the image's side.
    fillPolygon(
        p,
        QPolygonF{QPointF(b.left(), b.bottom() - skirt), b.bottomLeft(), room.at(b.bottomLeft(), sideNear),
                  room.at({b.left(), b.bottom() - skirt}, sideNear)},
        QColor(0xEE, 0xEC, 0xE5));
    fillPolygon(
        p,
        QPolygonF{QPointF(b.right(), b.bottom() - skirt), room.at({b.right(), b.bottom() - skirt}, sideNear),
                  room.at(b.bottomRight(), sideNear), b.bottomRight()},
        QColor(0xE0, 0xDD, 0xD5));
    p.setPen(QPen(withAlpha(Qt::black, 0.08), 1));
    p.drawLine(QPointF(b.left(), b.bottom() - skirt), QPointF(b.right(), b.bottom() - skirt));

    sideWindow(p, room, 1.1, 1.4, 150, 420);

    // Window light over the back wall, and soft shade into the corners.
    QRadialGradient glow(QPointF(b.left(), 260), 620);
    glow.setColorAt(0, withAlpha(QColor(0xFF, 0xFB, 0xF2), 0.45));
    glow.setColorAt(1, withAlpha(QColor(0xFF, 0xFB, 0xF2), 0));
    // Filling only the back wall's rectangle keeps the glow off the side window and the floor.
    p.fillRect(b, glow);
    const QColor shade = withAlpha(QColor(0x40, 0x34, 0x28), 0.16);
    const QColor clear = withAlpha(QColor(0x40, 0x34, 0x28), 0);
    p.fillRect(QRectF(b.left(), b.top(), 70, b.height()),
               linear(b.topLeft(), b.topLeft() + QPointF(70, 0), shade, clear));
    p.fillRect(QRectF(b.right() - 70, b.top(), 70, b.height()),
               linear(b.topRight(), b.topRight() - QPointF(70, 0), shade, clear));
    p.fillRect(QRectF(b.left(), b.top(), b.width(), 50),
               linear(b.topLeft(), b.topLeft() + QPointF(0, 50), shade, clear));
    p.fillRect(QRectF(b.left(), b.bottom() - skirt - 40, b.width(), 40),
               linear({0, b.bottom() - skirt}, {0, b.bottom() - skirt - 40},
                      withAlpha(QColor(0x40, 0x34, 0x28), 0.08), clear));
    // A gradient keeps its end colour beyond its last point, so the floor is darkened only in the
    // 40 rows next to the back wall and stays as it was nearer the viewer.
    fillPolygon(
        p, floor,
        linear({0, b.bottom()}, {0, b.bottom() + 40}, withAlpha(QColor(0x30, 0x22, 0x14), 0.25), clear));

    // A light vignette, as a lens gives.
    QRadialGradient vignette(QPointF(width / 2.0, height * 0.45), width * 0.75);
    // The clear part reaches 0.55 * 0.75, about 0.41 of the width, from the centre; darkening
    // starts outside it.
    vignette.setColorAt(0.55, withAlpha(Qt::black, 0));
    vignette.setColorAt(1, withAlpha(Qt::black, 0.18));
    p.fillRect(image.rect(), vignette);
    p.end();

    // The painter has to be finished before the pixels are written directly. The streaks come
    // before the blur so that they soften with the drawn edges, and the grain comes last so that
    // the blur does not smooth it away.
    floorGrain(image, room);
    ImageFinish::blur(image, 1);
    ImageFinish::grain(image, 2, 71);
    return image;
}

// Only the floor line, the parts tied to it and the vignette follow the requested size. Window,
// picture and sofa stand at fixed pixels, so another size needs their coordinates checked against
// the floor.
QImage ScenePainter::roomWall(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const double floorTop = height * 0.84;
    const double skirt = 14;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.fillRect(QRectF(0, 0, width, floorTop),
               linear({0, 0}, {0, floorTop}, QColor(0xE6, 0xE0, 0xD5), QColor(0xDA, 0xD3, 0xC6)));
    // Floor boards running away from the wall; rows get deeper toward the viewer.
    p.fillRect(
        QRectF(0, floorTop, width, height - floorTop),
        linear({0, floorTop}, {0, double(height)}, QColor(0xA9, 0x7D, 0x51), QColor(0x8A, 0x61, 0x3B)));
    p.setPen(QPen(withAlpha(QColor(0x4A, 0x32, 0x1C), 0.4), 1.2));
    // The step grows before it is added, so the lines lie 6, 14.1, 25 and 39.8 pixels below the
    // wall, and so on down to the image's edge.
    for (double y = floorTop + 6, step = 6; y < height; step *= 1.35, y += step) {
        p.drawLine(QPointF(0, y), QPointF(width, y));
    }
    p.fillRect(QRectF(0, floorTop - skirt, width, skirt), QColor(0xF2, 0xF0, 0xEA));

    // Daylight from the window.
    QRadialGradient glow(QPointF(270, 200), 420);
    glow.setColorAt(0, withAlpha(QColor(0xFF, 0xFC, 0xF4), 0.5));
    glow.setColorAt(1, withAlpha(QColor(0xFF, 0xFC, 0xF4), 0));
    p.fillRect(QRectF(0, 0, width, floorTop - skirt), glow);

    // Window with frame, mullion, transom and sill.
    const QRectF window(160, 70, 220, 270);
    p.fillRect(window.adjusted(-10, -10, 10, 10), QColor(0xF7, 0xF6, 0xF2));
    p.fillRect(window, linear(window.topLeft(), window.bottomLeft(), QColor(0xF2, 0xF8, 0xFD),
                              QColor(0xCC, 0xDF, 0xEE)));
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(QColor(0x9F, 0xB8, 0x9A), 0.55));
    QPainterPath trees;
    trees.moveTo(window.left(), window.bottom());
    // The last control point of this curve, the join and the first control point of the next one
    // lie on one line, 40 across and 30 up each time, so the treetops join without a kink.
    trees.cubicTo(window.left() + 40, window.bottom() - 90, window.left() + 90, window.bottom() - 40,
                  window.left() + 130, window.bottom() - 70);
    trees.cubicTo(window.left() + 170, window.bottom() - 100, window.left() + 200, window.bottom() - 50,
                  window.right(), window.bottom() - 60);
    trees.lineTo(window.bottomRight());
    trees.closeSubpath();
    p.drawPath(trees);
    p.fillRect(QRectF(window.center().x() - 4, window.top(), 8, window.height()), QColor(0xF1, 0xF0, 0xEC));
    p.fillRect(QRectF(window.left(), window.top() + 84, window.width(), 8), QColor(0xF1, 0xF0, 0xEC));
    // The sill begins where the frame ends, 10 pixels below the glass, and stands out 12 pixels
    // beyond the frame on both sides.
    p.fillRect(QRectF(window.left() - 22, window.bottom() + 10, window.width() + 44, 9),
               QColor(0xEA, 0xE8, 0xE2));

    // Curtains on a rod, with folds.
    p.fillRect(QRectF(96, 46, 348, 5), QColor(0x5A, 0x52, 0x4A));
    // Painted after the window, the curtains cover the outer 12 pixels of its frame: 150 to 162 on
    // the left, 378 to 390 on the right. They hang from the rod's lower edge at row 51 and stop 6
    // pixels above the skirting.
    for (double x0 : {108.0, 378.0}) {
        const QRectF curtain(x0, 51, 54, floorTop - skirt - 51 - 6);
        QLinearGradient folds(curtain.topLeft(), curtain.topRight());
        // Seven stops alternate dark and light beginning and ending with dark, which gives three
        // light folds per curtain.
        for (int i = 0; i <= 6; ++i) {
            folds.setColorAt(i / 6.0, i % 2 ? QColor(0xCF, 0xC2, 0xAC) : QColor(0xB9, 0xAA, 0x92));
        }
        p.fillRect(curtain, folds);
    }

    // A framed picture over the sofa.
    const QRectF frame(590, 110, 190, 130);
    p.fillRect(frame, QColor(0x3B, 0x34, 0x2D));
    p.fillRect(frame.adjusted(6, 6, -6, -6), QColor(0xF5, 0xF3, 0xEE));
    const QRectF art = frame.adjusted(22, 20, -22, -20);
    p.fillRect(art, QColor(0xE9, 0xE4, 0xDA));
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kAccent, 0.85));
    p.drawEllipse(QRectF(art.left() + 14, art.top() + 18, 54, 54));
    p.setBrush(withAlpha(QColor(0xD9, 0xA4, 0x41), 0.9));
    p.drawRect(QRectF(art.left() + 62, art.top() + 30, 62, 48));
    p.setBrush(withAlpha(kText, 0.7));
    p.drawRect(QRectF(art.left() + 8, art.bottom() - 12, art.width() - 16, 3));

    // The furniture stands on the floor, a little in front of the wall.
    p.save();
    // Coordinates up to the matching restore land 30 rows lower on the image than they read.
    p.translate(0, 30);
    // Sofa: shadow, legs, body, back cushions, arms.
    const double seat = floorTop - 8;
    QRadialGradient shadow(QPointF(685, seat + 14), 230);
    shadow.setColorAt(0, withAlpha(Qt::black, 0.28));
    shadow.setColorAt(1, withAlpha(Qt::black, 0));
    p.save();
    p.translate(685, seat + 14);
    // Squeezes the shadow's radius of 230 to about 28 rows, so it lies flat on the floor beneath
    // the sofa.
    p.scale(1, 0.12);
    p.translate(-685, -(seat + 14));
    p.fillRect(QRectF(400, seat - 300, 600, 600), shadow);
    p.restore();
    const QColor fabric(0x6E, 0x7E, 0x8B);
    p.setBrush(QColor(0x3A, 0x30, 0x28));
    p.drawRect(QRectF(530, seat - 6, 8, 12));
    p.drawRect(QRectF(834, seat - 6, 8, 12));
    p.setBrush(fabric.darker(112));
    p.drawRoundedRect(QRectF(540, 290, 292, 70), 14, 14);
    p.setBrush(fabric);
    p.drawRoundedRect(QRectF(556, 300, 126, 58), 12, 12);
    p.drawRoundedRect(QRectF(690, 300, 126, 58), 12, 12);
    p.setBrush(fabric.lighter(106));
    // The seat covers the lower ends of the cushions, and the arms drawn next cover the ends of
    // the seat.
    p.drawRoundedRect(QRectF(520, 352, 332, 56), 10, 10);
    p.setBrush(fabric.darker(106));
    p.drawRoundedRect(QRectF(508, 318, 40, 92), 12, 12);
    p.drawRoundedRect(QRectF(824, 318, 40, 92), 12, 12);
    p.setBrush(withAlpha(QColor(0xD9, 0xA4, 0x41), 0.95));
    p.drawRoundedRect(QRectF(574, 318, 54, 42), 10, 10);

    // Floor lamp at the right.
    p.setBrush(QColor(0x3A, 0x36, 0x32));
    p.drawRect(QRectF(948, 150, 4, seat - 150));
    p.drawEllipse(QRectF(930, seat - 4, 40, 10));
    QRadialGradient lampGlow(QPointF(950, 130), 130);
    lampGlow.setColorAt(0, withAlpha(QColor(0xFF, 0xF1, 0xD0), 0.5));
    lampGlow.setColorAt(1, withAlpha(QColor(0xFF, 0xF1, 0xD0), 0));
    p.fillRect(QRectF(800, 0, 224, 300), lampGlow);
    QPolygonF shade{QPointF(922, 92), QPointF(978, 92), QPointF(992, 150), QPointF(908, 150)};
    // The shade goes on after the glow so that its own colours stay unwashed by the light.
    fillPolygon(p, shade, linear({0, 92}, {0, 150}, QColor(0xF4, 0xEC, 0xDA), QColor(0xE6, 0xDA, 0xC0)));

    // A plant by the window.
    p.setBrush(QColor(0xB5, 0x6A, 0x45));
    p.drawPolygon(
        QPolygonF{QPointF(46, seat - 52), QPointF(96, seat - 52), QPointF(90, seat), QPointF(52, seat)});
    p.setBrush(QColor(0x5C, 0x7D, 0x4C));
    // Each row holds x, the offset from the seat line and a turn in degrees, negative leaning
    // left: {40, -80, -65} leans far to the left, {102, -82, 62} far to the right.
    const double leaves[][3] = {{71, -112, -20}, {52, -98, -45}, {92, -100, 35}, {60, -130, -8},
                                {84, -128, 14},  {40, -80, -65}, {102, -82, 62}};
    for (const auto& leaf : leaves) {
        p.save();
        // Moving before turning makes the leaf rotate about its own point rather than about the
        // image's corner.
        p.translate(leaf[0], seat + leaf[1]);
        p.rotate(leaf[2]);
        p.drawEllipse(QRectF(-9, -34, 18, 60));
        p.restore();
    }
    p.restore();

    QRadialGradient vignette(QPointF(width / 2.0, height * 0.45), width * 0.7);
    vignette.setColorAt(0.6, withAlpha(Qt::black, 0));
    vignette.setColorAt(1, withAlpha(Qt::black, 0.16));
    p.fillRect(image.rect(), vignette);
    p.end();

    ImageFinish::blur(image, 1);
    ImageFinish::grain(image, 2, 81);
    return image;
}

QImage ScenePainter::fade(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    // The radius follows the diagonal so that the gradient spreads into the corners. At 1024 by
    // 768 it is 704, and the bottom corners lie 679 from the centre, close to the darkest stop.
    QRadialGradient g(QPointF(width / 2.0, height * 0.42), std::hypot(width, height) * 0.55);
    g.setColorAt(0, QColor(0xF5, 0xF5, 0xF0));
    g.setColorAt(0.45, QColor(0xE6, 0xE7, 0xE3));
    g.setColorAt(1, QColor(0xB4, 0xB9, 0xBE));
    p.fillRect(image.rect(), g);
    p.end();
    ImageFinish::grain(image, 2, 91);
    return image;
}

QImage ScenePainter::splash(const QString& titleFamily, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(image.rect(), linear({0, 0}, {0, double(height)}, QColor(0xF8, 0xF8, 0xF4), kPanel));
    QRadialGradient halo(QPointF(width / 2.0, height * 0.4), height * 0.55);
    halo.setColorAt(0, withAlpha(Qt::white, 0.9));
    halo.setColorAt(1, withAlpha(Qt::white, 0));
    p.fillRect(image.rect(), halo);

    // The mark: a wardrobe with two sliding doors, the front one half across the back one.
    const double side = 132;
    // The mark reaches from 103 pixels above 0.4 of the height to 29 below it, and the title and
    // its underline are placed from its lower edge, so they move together.
    const QRectF mark(width / 2.0 - side / 2, height * 0.4 - side * 0.78, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kAccent, 0.18));
    p.drawRoundedRect(mark.translated(0, 6), 30, 30);
    p.setBrush(kAccent);
    p.drawRoundedRect(mark, 30, 30);
    // The carcass, its back door and the front door slid half across it, with the rails above and below.
    const QRectF body = mark.adjusted(24, 26, -24, -28);
    p.setBrush(withAlpha(Qt::white, 0.18));
    p.drawRoundedRect(body, 4, 4);
    // The body is 84 wide and a door 42. The back door covers 39 to 81 from the body's left side
    // and the front one 16.8 to 58.8, so they overlap by about 20; the opaque front door is
    // painted later and hides that part.
    const double doorWidth = body.width() * 0.5;
    p.setBrush(withAlpha(Qt::white, 0.55));
    p.drawRoundedRect(QRectF(body.right() - doorWidth - 3, body.top() + 5, doorWidth, body.height() - 10), 3,
                      3);
    p.setBrush(Qt::white);
    const QRectF front(body.left() + body.width() * 0.2, body.top() + 5, doorWidth, body.height() - 10);
    p.drawRoundedRect(front, 3, 3);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(front.right() - 10, front.center().y() - 10, 4, 20), 2, 2);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    // Without clearing the brush, outlining the body would fill it and paint over the doors.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 4, 4);
    p.drawLine(QPointF(body.left() - 8, body.bottom() + 9), QPointF(body.right() + 8, body.bottom() + 9));

    QFont title(titleFamily);
    title.setBold(true);
    // A size in pixels keeps the title fitting its 80 pixel box whatever the font resolution of
    // the machine.
    title.setPixelSize(64);
    title.setLetterSpacing(QFont::PercentageSpacing, 102);
    p.setFont(title);
    p.setPen(kText);
    const QRectF titleBox(0, mark.bottom() + 22, width, 80);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Zarvik"));
    p.setPen(QPen(withAlpha(kAccent, 0.8), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(width / 2.0 - 22, titleBox.top() + 92),
               QPointF(width / 2.0 + 22, titleBox.top() + 92));
    p.end();
    return image;
}

}  // namespace assetgen
