/*
 * Puts each picture through one check, rejection(), before it is stored, so create() and
 * setImage() refuse the same ones. Replacing and disposing only move counters and mark the scene
 * changed. The RGBA conversion waits until image() is called.
 */
#include "runtime/gl3d/ImageTexture.h"

#include "runtime/gl3d/ResourceId.h"
#include "runtime/gl3d/SceneChanges.h"
#include "runtime/gl3d/TextureRule.h"

namespace runtime::gl3d {

QString ImageTexture::rejection(const QImage& image) {
    if (image.isNull()) {
        return QStringLiteral("the picture is empty");
    }
    if (!TextureRule::accepts(image.width(), image.height())) {
        return QStringLiteral("a texture must have power-of-two sides of at most %1 pixels, not %2 x %3")
            .arg(TextureRule::kMaxSide)
            .arg(image.width())
            .arg(image.height());
    }
    return QString();
}

std::shared_ptr<ImageTexture> ImageTexture::create(const QImage& image, QString* error) {
    const QString why = rejection(image);
    if (!why.isEmpty()) {
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<ImageTexture>(new ImageTexture(image));
}

ImageTexture::ImageTexture(QImage image) : id_(ResourceId::next()), image_(std::move(image)) {}

bool ImageTexture::setImage(const QImage& image, QString* error) {
    const QString why = rejection(image);
    if (!why.isEmpty()) {
        if (error) {
            *error = why;
        }
        return false;
    }
    image_ = image;
    ++revision_;
    SceneChanges::mark();
    return true;
}

const QImage& ImageTexture::image() const {
    if (image_.format() != QImage::Format_RGBA8888) {
        // The result overwrites the stored picture, so later calls skip the conversion; size and
        // revision_ stay the same.
        image_ = image_.convertToFormat(QImage::Format_RGBA8888);
    }
    return image_;
}

void ImageTexture::dispose() {
    // A count, unlike a flag, needs no reset by whoever reads it.
    ++disposals_;
    SceneChanges::mark();
}

}  // namespace runtime::gl3d
