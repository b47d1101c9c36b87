/*
 * Fills the object's rectangle with one colour, its sides being fixed at construction.
 */
#include "runtime/display/Quad.h"

#include <QPainter>

#include <cmath>

namespace runtime {

namespace {
// NaN, infinite and negative sides become 0, so boundingRect() is never inverted or unbounded.
double validSide(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

Quad::Quad(double width, double height, QColor color)
    : width_(validSide(width)), height_(validSide(height)), color_(color) {}

void Quad::setColor(QColor color) {
    if (color != color_) {
        color_ = color;
        update();
    }
}

void Quad::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), color_);
}

}  // namespace runtime
