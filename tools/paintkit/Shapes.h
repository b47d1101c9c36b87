#pragma once

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

namespace paintkit {

// A polygon filled with the brush, without an outline.
inline void fillPolygon(QPainter& p, const QPolygonF& polygon, const QBrush& brush) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(polygon);
}

// A gradient from one colour at a to another at b.
inline QLinearGradient linear(QPointF a, QPointF b, const QColor& from, const QColor& to) {
    QLinearGradient g(a, b);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

}  // namespace paintkit
