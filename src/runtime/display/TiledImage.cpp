/*
 * Fills the object's box with a brush made from the texture's pixels, which are taken out once per
 * texture and reused by each paint.
 */
#include "runtime/display/TiledImage.h"

#include <QPainter>

#include <cmath>

namespace runtime {

TiledImage::TiledImage(TexturePtr texture, double width, double height) {
    setTexture(std::move(texture));
    setSize(width, height);
}

void TiledImage::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // A brush repeats its whole image, so an atlas frame needs its own pixels here, or the full
    // atlas would be tiled. Without a texture the tile is null and nothing is painted.
    tile_ = texture_ ? texture_->image() : QImage();
    update();
}

// A scale that is zero, negative or not finite is ignored and the old one stays.
void TiledImage::setTileScale(double scale) {
    if (std::isfinite(scale) && scale > 0 && scale != tileScale_) {
        tileScale_ = scale;
        update();
    }
}

void TiledImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (tile_.isNull() || localWidth() <= 0 || localHeight() <= 0) {
        return;
    }
    QBrush brush(tile_);
    if (tileScale_ != 1) {
        brush.setTransform(QTransform::fromScale(tileScale_, tileScale_));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smoothing());
    painter->setBrushOrigin(0, 0);
    painter->fillRect(boundingRect(), brush);
}

}  // namespace runtime
