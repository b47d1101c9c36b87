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
    tile_ = texture_ ? texture_->image() : QImage();
    update();
}

void TiledImage::setTileScale(double scale) {
    if (std::isfinite(scale) && scale > 0 && scale != tileScale_) {
        tileScale_ = scale;
        update();
    }
}

void TiledImage::setSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) {
        return;
    }
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width != width_ || height != height_) {
        areaWillChange();
        width_ = width;
        height_ = height;
    }
}

void TiledImage::setWidth(double width) {
    if (scaleX() != 0) {
        setSize(width / std::abs(scaleX()), height_);
    }
}

void TiledImage::setHeight(double height) {
    if (scaleY() != 0) {
        setSize(width_, height / std::abs(scaleY()));
    }
}

void TiledImage::setSmoothing(bool smoothing) {
    if (smoothing != smoothing_) {
        smoothing_ = smoothing;
        update();
    }
}

void TiledImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (tile_.isNull() || width_ <= 0 || height_ <= 0) {
        return;
    }
    QBrush brush(tile_);
    if (tileScale_ != 1) {
        brush.setTransform(QTransform::fromScale(tileScale_, tileScale_));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smoothing_);
    painter->setBrushOrigin(0, 0);
    painter->fillRect(boundingRect(), brush);
}

}  // namespace runtime
