#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Texture.h"

namespace runtime {

// A texture cut into nine parts by a grid, the stretchable centre rectangle in texture pixels:
// the corners keep their size, the edges stretch along one axis, the centre along both. When the
// size is smaller than the corners together, the corners shrink in proportion. Setting width or
// height resizes the area (divided by the scale) instead of scaling the object.
class NineSliceImage : public DisplayObject {
  public:
    NineSliceImage(TexturePtr texture, QRectF grid);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    QRectF grid() const { return grid_; }
    void setGrid(QRectF grid);

    // The local size, before scaling.
    void setSize(double width, double height);
    void setWidth(double width) override;
    void setHeight(double height) override;

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    TexturePtr texture_;
    QRectF grid_;
    double width_ = 0;
    double height_ = 0;
    bool smoothing_ = true;
};

}  // namespace runtime
