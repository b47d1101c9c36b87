#pragma once

#include "runtime/display/DisplayObject.h"

namespace runtime {

// A display object with an area of its own size: setting width or height resizes the area (divided
// by the scale) instead of scaling the object. Pictures that stretch or repeat build on it.
class SizedObject : public DisplayObject {
  public:
    // The local size, before scaling; negative sizes become 0, non-finite ones are ignored.
    void setSize(double width, double height);
    void setWidth(double width) override;
    void setHeight(double height) override;

    // Filtering when the picture is scaled; on by default.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }

  protected:
    double localWidth() const { return width_; }
    double localHeight() const { return height_; }

  private:
    double width_ = 0;
    double height_ = 0;
    bool smoothing_ = true;
};

}  // namespace runtime
