#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Texture.h"

#include <QColor>

namespace runtime {

// Draws a texture over (0, 0, width, height), its size at construction being the texture's.
// A new texture keeps the current size (call readjustSize() to take the texture's), unless the
// image has no size yet. A colour other
// than white tints the picture by multiplying it.
class Image : public DisplayObject {
  public:
    explicit Image(TexturePtr texture);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    // Makes the local size the texture's own.
    void readjustSize();

    // Filtering when the picture is scaled; on by default.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    QColor color() const { return color_; }
    void setColor(QColor color);

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    void updateTint();

    TexturePtr texture_;
    TexturePtr tinted_;  // the texture multiplied by color_, when color_ is not white
    double width_ = 0;
    double height_ = 0;
    bool smoothing_ = true;
    QColor color_ = Qt::white;
};

}  // namespace runtime
