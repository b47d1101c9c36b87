#pragma once

#include "runtime/display/SizedObject.h"
#include "runtime/display/Texture.h"

#include <QImage>

namespace runtime {

// Repeats a texture over (0, 0, width, height) from the local origin, each tile drawn at
// tileScale times the texture's size.
class TiledImage : public SizedObject {
  public:
    TiledImage(TexturePtr texture, double width, double height);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    double tileScale() const { return tileScale_; }
    void setTileScale(double scale);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    TexturePtr texture_;
    QImage tile_;  // the texture's pixels alone, for the repeating brush
    double tileScale_ = 1;
};

}  // namespace runtime
