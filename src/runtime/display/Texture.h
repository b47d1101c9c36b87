#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

#include <memory>

namespace runtime {

// A picture on the GPU side of the display tree: a region of a shared image (a whole picture, or a
// frame of an atlas), with an optional trim frame that restores the untrimmed size.
class Texture {
  public:
    // A texture over the whole image.
    static std::shared_ptr<Texture> fromImage(QImage image);
    // A texture over a region of another texture's image; frame is in region coordinates (may be null).
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent, QRect region,
                                               QRectF frame = QRectF());
    // A visible stand-in (magenta and black checks) for a picture that could not be loaded.
    static std::shared_ptr<Texture> placeholder(int width = 32, int height = 32);

    // The size the texture is drawn at: the trim frame's size when it has one, else the region's.
    double width() const;
    double height() const;
    QRect region() const { return region_; }
    QRectF frame() const { return frame_; }
    bool isPlaceholder() const { return placeholder_; }

    // The whole shared image and the pixels of this texture's region alone.
    const QImage& sourceImage() const { return *image_; }
    QImage image() const;

  private:
    Texture(std::shared_ptr<const QImage> image, QRect region, QRectF frame, bool placeholder);

    std::shared_ptr<const QImage> image_;
    QRect region_;
    QRectF frame_;
    bool placeholder_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace runtime
