/*
 * Paints a room in one-point perspective as layered polygons and gradients. The wall, floor and
 * board shapes are points on or beside the back wall's rectangle pushed away from one vanishing
 * point, so moving either reshapes them together. Later layers cover earlier ones, which makes the
 * drawing order part of the picture. Blur and grain come last, on the finished pixels.
 */
#include "InteriorPainter.h"

#include "ImageFinish.h"
#include "Palette.h"
#include "Shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

namespace demogen {

using namespace paintkit;

QImage InteriorPainter::room(const Room& room, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // One-point perspective: the back wall's rectangle and the vanishing point inside it.
    const QRectF back(width * 0.17, height * 0.12, width * 0.66, height * 0.62);
    const QPointF vp(width * 0.5, height * 0.45);
    // At 2.6 the scaled corners fall outside the image: the left one goes to 0.5 - 0.33 * 2.6 =
    // -0.36 of the width and the bottom to 0.45 + 0.29 * 2.6 = 1.20 of the height. Below about 1.9
    // the floor would stop short of the lower edge.
    const double far = 2.6;  // how much nearer the image's edge is than the back wall
    auto at = [&](QPointF q, double s) { return vp + (q - vp) * s; };

    // This fill stays visible as the ceiling, since no polygon is drawn above the back wall.
    p.fillRect(image.rect(), room.sideWall.lighter(112));
    const QPolygonF left{back.topLeft(), back.bottomLeft(), at(back.bottomLeft(), far),
                         at(back.topLeft(), far)};
    const QPolygonF right{back.topRight(), at(back.topRight(), far), at(back.bottomRight(), far),
                          back.bottomRight()};
    fillPolygon(p, left, linear({0, 0}, {back.left(), 0}, room.sideWall.darker(104), room.sideWall));
    fillPolygon(
        p, right,
        linear({back.right(), 0}, {double(width), 0}, room.sideWall.darker(106), room.sideWall.darker(118)));
    fillPolygon(p, QPolygonF(back),
                linear(back.topLeft(), back.bottomRight(), room.backWall, room.backWall.darker(106)));

    const QPolygonF floor{back.bottomLeft(), back.bottomRight(), at(back.bottomRight(), far),
                          at(back.bottomLeft(), far)};
    fillPolygon(p, floor, linear({0, back.bottom()}, {0, double(height)}, room.floorFar, room.floorNear));
    // Boards running towards the back wall.
    p.save();
    // The clip must end with the restore below; the skirting lies above the floor and would be cut
    // away otherwise.
    p.setClipRegion(QRegion(floor.toPolygon()));
    for (int k = -20; k <= 40; ++k) {
        const double x = back.left() + k * back.width() / 20;
        p.setPen(QPen(withAlpha(room.floorNear.darker(160), 0.35), 1.2));
        p.drawLine(QPointF(x, back.bottom()), at(QPointF(x, back.bottom()), far));
    }
    p.restore();

    // Skirting and a rug.
    fillPolygon(p, QPolygonF(QRectF(back.left(), back.bottom() - 12, back.width(), 12)),
                room.backWall.lighter(108));
    if (room.rug.isValid()) {
        const double y0 = back.bottom() + (height - back.bottom()) * 0.25;
        const double y1 = back.bottom() + (height - back.bottom()) * 0.8;
        const QPolygonF rug{QPointF(width * 0.3, y0), QPointF(width * 0.7, y0), QPointF(width * 0.8, y1),
                            QPointF(width * 0.2, y1)};
        fillPolygon(p, rug, linear({0, y0}, {0, y1}, room.rug.lighter(110), room.rug.darker(115)));
    }

    // A window in one side wall, and its light on the back wall.
    const bool onLeft = room.windowOnLeft;
    const double wallX = onLeft ? back.left() : back.right();
    // s0 and s1 are depths along the wall, 1 being the back corner. The same factors serve either
    // wall, because the offset from the vanishing point changes sign with wallX.
    auto sideQuad = [&](double s0, double s1, double top, double bottom) {
        return QPolygonF{at({wallX, top}, s0), at({wallX, top}, s1), at({wallX, bottom}, s1),
                         at({wallX, bottom}, s0)};
    };
    // The insets are in pixels: the pane needs a back wall over 214 high, which means an image
    // over about 345.
    fillPolygon(p, sideQuad(1.15, 1.6, back.top() + 40, back.bottom() - 150), QColor(0xF7, 0xF6, 0xF2));
    fillPolygon(
        p, sideQuad(1.19, 1.56, back.top() + 52, back.bottom() - 162),
        linear({0, back.top()}, {0, back.bottom()}, QColor(0xF2, 0xF8, 0xFD), QColor(0xCF, 0xE1, 0xEE)));
    QRadialGradient glow(QPointF(wallX, back.top() + back.height() * 0.35), width * 0.6);
    glow.setColorAt(0, withAlpha(QColor(0xFF, 0xFB, 0xF0), 0.45));
    glow.setColorAt(1, withAlpha(QColor(0xFF, 0xFB, 0xF0), 0));
    p.fillRect(back, glow);

    // Soft shade into the corners and a light vignette.
    const QColor shade = withAlpha(Qt::black, 0.12);
    const QColor clear = withAlpha(Qt::black, 0);
    p.fillRect(QRectF(back.left(), back.top(), 60, back.height()),
               linear(back.topLeft(), back.topLeft() + QPointF(60, 0), shade, clear));
    p.fillRect(QRectF(back.right() - 60, back.top(), 60, back.height()),
               linear(back.topRight(), back.topRight() - QPointF(60, 0), shade, clear));
    QRadialGradient vignette(QPointF(width / 2.0, height * 0.45), width * 0.75);
    vignette.setColorAt(0.55, clear);
    // Clear out to 0.55 of the radius; at 1024 x 768 the lower corners lie at about 0.86, which
    // gives black at roughly 0.14 alpha.
    vignette.setColorAt(1, withAlpha(Qt::black, 0.2));
    p.fillRect(image.rect(), vignette);
    // Painting has to end before the finishing steps change the pixels. Grain follows the blur so
    // that it stays sharp.
    p.end();

    ImageFinish::blur(image, 1);
    ImageFinish::grain(image, 2, 7);
    return image;
}

}  // namespace demogen
