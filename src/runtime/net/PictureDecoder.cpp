#include "runtime/net/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace runtime::net {

namespace {

bool exceeds(QSize size, int maxSide) {
    return maxSide > 0 && std::max(size.width(), size.height()) > maxSide;
}

QSize cappedSize(QSize size, int maxSide) {
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

QImage PictureDecoder::decode(const QByteArray& bytes, const Limits& limits) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer);
    reader.setAllocationLimit(limits.allocationMegabytes);
    reader.setAutoTransform(limits.autoTransform);
    const QSize size = reader.size();
    // The decoders walk every pixel of the picture at its own size, whatever size they give, and a
    // progressive JPEG keeps all of them in memory: that size must fit the memory limit as well.
    if (limits.allocationMegabytes > 0 && size.isValid() &&
        qint64(size.width()) * size.height() * kBytesPerPixel > qint64(limits.allocationMegabytes) << 20) {
        return {};
    }
    if (size.isValid() && exceeds(size, limits.maxSide)) {
        // Decoding at the reduced size keeps a large picture's full pixels out of memory.
        reader.setScaledSize(cappedSize(size, limits.maxSide));
    }
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    // A header may tell no size, or another than the picture has (a GIF's screen and its frame): the
    // picture, decoded within the memory limit, is then brought within the cap afterwards.
    if (exceeds(picture.size(), limits.maxSide)) {
        picture = picture.scaled(cappedSize(picture.size(), limits.maxSide), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    }
    return picture;
}

}  // namespace runtime::net
