#pragma once

#include <QByteArray>
#include <QImage>

namespace runtime::net {

// Decodes a picture from outside bytes (a download, a picked file, a thumbnail) within limits, so a
// hostile header cannot make it allocate a huge bitmap or walk billions of pixels. Gives a null
// image for bytes that are no picture, or whose picture the limits refuse.
class PictureDecoder {
  public:
    PictureDecoder() = delete;

    struct Limits {
        // The longer side of the result: a larger picture is decoded scaled down to it, keeping its
        // proportions (each side at least 1). 0 decodes every picture at its own size.
        int maxSide = 0;
        // The memory the decoded pixels may take, in megabytes (Qt's default), at four bytes a pixel:
        // the picture at its own size must fit it too, even when it is decoded scaled down. 0 for
        // no limit.
        int allocationMegabytes = 128;
        // Turns the picture as its EXIF orientation says.
        bool autoTransform = false;
    };

    static constexpr int kBytesPerPixel = 4;

    static QImage decode(const QByteArray& bytes, const Limits& limits);
};

}  // namespace runtime::net
