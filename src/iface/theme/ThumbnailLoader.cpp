/*
 * Decodes a picture held in memory, its format detected from the bytes, and turns a failed read
 * into a null image.
 */
#include "iface/theme/ThumbnailLoader.h"

#include <QBuffer>
#include <QImageReader>

QImage ThumbnailLoader::decode(const QByteArray& bytes) {
    // Qt's allocation limit stays on.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer);
    QImage picture;
    return reader.read(&picture) ? picture : QImage();
}
