#include "iface/theme/ThumbnailLoader.h"

#include "runtime/net/PictureDecoder.h"

QImage ThumbnailLoader::decode(const QByteArray& bytes) {
    // At its own size, within the decoder's default memory limit.
    return runtime::net::PictureDecoder::decode(bytes, {});
}
