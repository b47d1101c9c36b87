#pragma once

#include "runtime/display/SizedObject.h"
#include "runtime/display/Texture.h"

namespace runtime {

// A texture cut into nine parts by a grid, the stretchable centre rectangle in texture pixels:
// the corners keep their size, the edges stretch along one axis, the centre along both. When the
// size is smaller than the corners together, the corners shrink in proportion.
class NineSliceImage : public SizedObject {
  public:
    NineSliceImage(TexturePtr texture, QRectF grid);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    QRectF grid() const { return grid_; }
    void setGrid(QRectF grid);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    TexturePtr texture_;
    QRectF grid_;
};

}  // namespace runtime
