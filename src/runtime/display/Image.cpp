/*
 * Paints one texture, or a tinted copy of it, stretched over the object's local rectangle. The
 * tint is baked ahead of time: setTexture and setColor rebuild the copy through updateTint, and
 * paint only picks between it and the source.
 */
#include "runtime/display/Image.h"

#include "runtime/display/TexturePainter.h"

#include <QPainter>

namespace runtime {

Image::Image(TexturePtr texture) : texture_(std::move(texture)) {
    if (texture_) {
        width_ = texture_->width();
        height_ = texture_->height();
    }
}

void Image::setTexture(TexturePtr texture) {
    if (texture == texture_) {
        return;
    }
    texture_ = std::move(texture);
    // An image made without a picture takes the first one's size.
    if (width_ == 0 && height_ == 0) {
        readjustSize();
    }
    updateTint();
    update();
}

void Image::readjustSize() {
    const double w = texture_ ? texture_->width() : 0;
    const double h = texture_ ? texture_->height() : 0;
    if (w != width_ || h != height_) {
        // The scene has to hear of the change while boundingRect() still gives the old area, so
        // this precedes the new size.
        areaWillChange();
        width_ = w;
        height_ = h;
    }
}

void Image::setSmoothing(bool smoothing) {
    if (smoothing != smoothing_) {
        smoothing_ = smoothing;
        update();
    }
}

void Image::setColor(QColor color) {
    if (color != color_) {
        color_ = color;
        updateTint();
        update();
    }
}

void Image::updateTint() {
    tinted_.reset();
    if (!texture_ || color_ == QColor(Qt::white)) {
        return;
    }
    QImage picture = texture_->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QImage shares pixels until one side is written, so this keeps the untinted picture when the
    // painter starts changing the other.
    const QImage alpha = picture;
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(picture.rect(), color_);
    // Multiply colours transparent pixels too: put the original coverage back.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, alpha);
    // The painter must let go of the picture before it is moved away below.
    p.end();
    const QRect whole = picture.rect();
    // The frame comes from the source texture, so the copy carries the same one.
    tinted_ = Texture::fromRegion(Texture::fromImage(std::move(picture)), whole, texture_->frame());
}

void Image::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const TexturePtr& drawn = tinted_ ? tinted_ : texture_;
    if (!drawn) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smoothing_);
    TexturePainter::draw(*painter, *drawn, boundingRect());
}

}  // namespace runtime
