#pragma once

#include "runtime/display/DisplayObject.h"

// The start-up progress bar: a translucent black rounded plate with a grey gradient bar inset in it,
// growing from the left edge with ratio.
class ProgressBar : public runtime::DisplayObject {
  public:
    ProgressBar(double width, double height);

    // 0..1; values outside are clamped.
    double ratio() const { return ratio_; }
    void setRatio(double ratio);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    double width_;
    double height_;
    double ratio_ = 0;
};
