#include "runtime/net/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace runtime::net {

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
    if (limits.maxSide > 0 && size.isValid() && std::max(size.width(), size.height()) > limits.maxSide) {
        // Decoding at the reduced size keeps a large picture's full pixels out of memory.
        reader.setScaledSize(
            size.scaled(limits.maxSide, limits.maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage picture;
    return reader.read(&picture) ? picture : QImage();
}

}  // namespace runtime::net
