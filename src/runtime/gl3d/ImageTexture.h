#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace runtime::gl3d {

// A picture for the 3D engine. Only pictures that follow the power-of-two rule (TextureRule) are
// accepted; making other pictures fit is the caller's choice. Holds no GPU object: the renderer uploads
// it on first use and drops its copy when the texture is released or disposed.
class ImageTexture {
  public:
    // Null for a null picture or one the rule refuses; error (if given) says why.
    static std::shared_ptr<ImageTexture> create(const QImage& image, QString* error = nullptr);
    // Why the rule refuses the picture, or an empty text when it is accepted.
    static QString rejection(const QImage& image);

    ImageTexture(const ImageTexture&) = delete;
    ImageTexture& operator=(const ImageTexture&) = delete;

    std::uint64_t id() const { return id_; }
    // Moves on whenever the picture is replaced.
    std::uint64_t revision() const { return revision_; }
    // The picture as straight (not premultiplied) RGBA bytes, rows from the top. Converted on the
    // first call after the picture was given, so a texture replaced or never drawn costs no
    // conversion.
    const QImage& image() const;
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Replaces the picture when the rule accepts the new one; otherwise keeps the old one.
    bool setImage(const QImage& image, QString* error = nullptr);
    // Tells the renderer to drop its GPU copy at its next frame; drawn again, it is uploaded again.
    void dispose();
    std::uint64_t disposals() const { return disposals_; }

  private:
    explicit ImageTexture(QImage image);

    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    std::uint64_t disposals_ = 0;
    // The picture as given until image() converts it in place.
    mutable QImage image_;
};

using ImageTexturePtr = std::shared_ptr<ImageTexture>;

}  // namespace runtime::gl3d
