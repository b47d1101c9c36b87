// libFuzzer entry for the decoding of pictures from outside: a download of the picture queue, a
// picture picked for the background, a list row's thumbnail. Each gives a picture within its size
// cap or none; the sanitizers and libFuzzer's memory limit hold every decoder to its memory limit.
#include "FuzzSupport.h"
#include "rovu/native/ImageUploader.h"
#include "runtime/net/ImageQueue.h"
#include "runtime/net/PictureDecoder.h"

#include <algorithm>

namespace {

bool within(const QImage& picture, int maxSide) {
    return picture.isNull() || (picture.width() >= 1 && picture.height() >= 1 &&
                                std::max(picture.width(), picture.height()) <= maxSide);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const int queueSide = runtime::net::ImageQueue::Limits{}.maxSide;
    fuzz::check(within(runtime::net::ImageQueue::decode(bytes, queueSide), queueSide),
                "a download is decoded within the queue's size cap");
    fuzz::check(within(ImageUploader::decode(bytes), ImageUploader::kMaxSide),
                "a picked picture is decoded within its size cap");
    const QImage thumbnail = runtime::net::PictureDecoder::decode(bytes, {});
    fuzz::check(thumbnail.isNull() || (thumbnail.width() >= 1 && thumbnail.height() >= 1),
                "a thumbnail is a picture or none");
    return 0;
}
