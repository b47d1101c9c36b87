#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Texture.h"

#include <QImage>

namespace runtime {

// Repeats a texture over (0, 0, width, height) from the local origin, each tile drawn at
// tileScale times the texture's size. Setting width or height resizes the area (divided by the
// scale) instead of scaling the object.
class TiledImage : public DisplayObject {
  public:
    TiledImage(TexturePtr texture, double width, double height);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    double tileScale() const { return tileScale_; }
    void setTileScale(double scale);

    void setSize(double width, double height);
    void setWidth(double width) override;
    void setHeight(double height) override;

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    TexturePtr texture_;
    QImage tile_;  // the texture's pixels alone, for the repeating brush
    double width_ = 0;
    double height_ = 0;
    double tileScale_ = 1;
    bool smoothing_ = true;
};

}  // namespace runtime
