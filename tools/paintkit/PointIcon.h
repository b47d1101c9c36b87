#pragma once

#include "Supersample.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <functional>

namespace paintkit {

// Icons are drawn at two pixels per point, so that they stay sharp on dense screens.
inline constexpr int kPixelsPerPoint = 2;

// A transparent icon `points` square, drawn in point coordinates.
inline QImage pointIcon(int points, const std::function<void(QPainter&)>& draw) {
    return supersampled(points * kPixelsPerPoint, points * kPixelsPerPoint, 1, [&](QPainter& p) {
        p.scale(kPixelsPerPoint, kPixelsPerPoint);
        draw(p);
    });
}

// The pen of every line icon: round caps and joins.
inline QPen roundPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace paintkit
