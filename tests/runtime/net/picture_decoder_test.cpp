// The bounded picture decoder: the size cap, and the memory limit on the picture's own size.
#include "runtime/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

using runtime::net::PictureDecoder;

namespace {

QByteArray fixture(const char* name) {
    QFile file(qEnvironmentVariable("ROVU_FIXTURES") + "/fuzz/picture_decode/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

TEST(PictureDecoderTest, APictureIsDecodedWithinItsSizeCapOrAtItsOwnSize) {
    const struct {
        int width, height, maxSide;
        QSize decoded;
    } cases[] = {
        {3000, 1000, 1000, {1000, 333}}, {10, 3000, 1000, {3, 1000}},
        {1, 3000, 1000, {1, 1000}},  // never narrower than a pixel
        {800, 600, 1000, {800, 600}},    {3000, 1000, 0, {3000, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureDecoder::decode(encoded(c.width, c.height, "PNG"), {c.maxSide}).size(), c.decoded)
            << c.width << " x " << c.height << " within " << c.maxSide;
    }
    // A GIF whose header tells no size (its screen is 0 high) but whose frame is 256 x 65280.
    EXPECT_EQ(PictureDecoder::decode(fixture("finding_gif_frame_beyond_screen.gif"), {4096}).size(),
              QSize(16, 4096));
    EXPECT_TRUE(PictureDecoder::decode("GIF89a garbage", {1000}).isNull());
    EXPECT_TRUE(PictureDecoder::decode(QByteArray(), {}).isNull());
}

TEST(PictureDecoderTest, APictureWhoseOwnSizeExceedsTheMemoryLimitIsRefusedEvenScaledDown) {
    // 4 megabytes hold 1048576 pixels.
    const PictureDecoder::Limits limits{500, 4};
    EXPECT_EQ(PictureDecoder::decode(encoded(1024, 1024, "JPEG"), limits).size(), QSize(500, 500));
    EXPECT_TRUE(PictureDecoder::decode(encoded(1025, 1024, "JPEG"), limits).isNull());
    EXPECT_TRUE(PictureDecoder::decode(encoded(4000, 300, "PNG"), limits).isNull());

    // A few hundred bytes whose header claims a progressive photo of 60000 x 40000 pixels: decoded
    // scaled down to a picked picture's 2000 within 256 megabytes, it took gigabytes and seconds.
    QFile claims(qEnvironmentVariable("ROVU_FIXTURES") +
                 "/fuzz/picture_decode/seed_claims_huge_progressive.jpg");
    ASSERT_TRUE(claims.open(QIODevice::ReadOnly));
    EXPECT_TRUE(PictureDecoder::decode(claims.readAll(), {2000, 256, true}).isNull());
}
