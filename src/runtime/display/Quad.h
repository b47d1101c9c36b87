#pragma once

#include "runtime/display/DisplayObject.h"

#include <QColor>

namespace runtime {

// A rectangle of one colour (its alpha included) over (0, 0, width, height).
class Quad : public DisplayObject {
  public:
    Quad(double width, double height, QColor color = Qt::white);

    QColor color() const { return color_; }
    void setColor(QColor color);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    double width_;
    double height_;
    QColor color_;
};

}  // namespace runtime
