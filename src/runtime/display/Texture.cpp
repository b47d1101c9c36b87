/*
 * Builds textures as views on a shared, constant image: a new texture takes over a whole picture,
 * and a region of it points at the same pixels with a smaller rectangle. Null images, missing
 * parents and empty regions end in a placeholder, so the factories do not return null.
 */
#include "runtime/display/Texture.h"

#include <QPainter>

namespace runtime {

Texture::Texture(std::shared_ptr<const QImage> image, QRect region, QRectF frame, bool placeholder)
    : image_(std::move(image)), region_(region), frame_(frame), placeholder_(placeholder) {}

std::shared_ptr<Texture> Texture::fromImage(QImage image) {
    if (image.isNull()) {
        return placeholder();
    }
    QRect region = image.rect();
    return std::shared_ptr<Texture>(
        new Texture(std::make_shared<const QImage>(std::move(image)), region, QRectF(), false));
}

// With a parent region at (10, 10) of 50 by 50, a region at (40, 40) of 20 by 20 moves to (50, 50)
// and is cut to 10 by 10. The frame is kept as given, even when the region is cut.
std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent, QRect region,
                                             QRectF frame) {
    if (!parent) {
        return placeholder();
    }
    // Regions are relative to the parent's region and never leave it.
    QRect absolute = region.translated(parent->region_.topLeft()).intersected(parent->region_);
    if (absolute.isEmpty()) {
        return placeholder();
    }
    // A region of a placeholder counts as a placeholder too.
    return std::shared_ptr<Texture>(new Texture(parent->image_, absolute, frame, parent->placeholder_));
}

std::shared_ptr<Texture> Texture::placeholder(int width, int height) {
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    const int cell = 8;
    for (int y = 0; y < image.height(); y += cell) {
        // Odd rows of cells start one cell further right, which makes the checks.
        for (int x = (y / cell % 2) * cell; x < image.width(); x += 2 * cell) {
            p.fillRect(x, y, cell, cell, QColor(255, 0, 255));
        }
    }
    p.end();
    QRect region = image.rect();
    return std::shared_ptr<Texture>(
        new Texture(std::make_shared<const QImage>(std::move(image)), region, QRectF(), true));
}

double Texture::width() const {
    return frame_.isValid() ? frame_.width() : region_.width();
}

double Texture::height() const {
    return frame_.isValid() ? frame_.height() : region_.height();
}

QImage Texture::image() const {
    if (region_ == image_->rect()) {
        return *image_;
    }
    // Copies the pixels on each call, whereas a texture over the whole image shares them.
    return image_->copy(region_);
}

}  // namespace runtime
