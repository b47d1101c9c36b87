#pragma once

#include "runtime/display/Sprite.h"

namespace runtime::ui {

// A container that shows and takes touches only inside a rectangle of its own space: the viewport
// of scrolling controls.
class ClipRect : public Sprite {
  public:
    ClipRect();
    void setClip(QRectF clip);
    QRectF clip() const { return clip_; }

    QRectF boundingRect() const override { return clip_; }
    QRectF getBounds(const DisplayObject* targetSpace) const override;
    QGraphicsItem* hitTest(QPointF local) override;

  private:
    QRectF clip_;
};

}  // namespace runtime::ui
