#include "runtime/gl3d/ImageTexture.h"

#include <gtest/gtest.h>

#include <array>

using namespace runtime::gl3d;

namespace {

QImage filled(QImage::Format format, QColor colour) {
    QImage picture(4, 4, format);
    picture.fill(colour);
    return picture;
}

// The first pixel's bytes in memory order.
std::array<int, 4> firstBytes(const QImage& picture) {
    const uchar* bytes = picture.constBits();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace

// The renderer uploads image() as straight RGBA bytes, whatever form the picture was given in and
// however often it was replaced.
TEST(ImageTexture, GivesStraightRgbaBytesOfTheLatestPicture) {
    const QColor halfRed(200, 10, 20, 128);
    const auto texture = ImageTexture::create(filled(QImage::Format_ARGB32, halfRed));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image().format(), QImage::Format_RGBA8888);
    EXPECT_EQ(firstBytes(texture->image()), (std::array<int, 4>{200, 10, 20, 128}));

    const std::uint64_t before = texture->revision();
    ASSERT_TRUE(texture->setImage(filled(QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 255))));
    EXPECT_GT(texture->revision(), before);
    EXPECT_EQ(texture->image().format(), QImage::Format_RGBA8888);
    EXPECT_EQ(firstBytes(texture->image()), (std::array<int, 4>{0, 0, 255, 255}));

    // A refused picture keeps the one in place.
    EXPECT_FALSE(texture->setImage(filled(QImage::Format_ARGB32, Qt::white).scaled(3, 4)));
    EXPECT_EQ(firstBytes(texture->image()), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(texture->width(), 4);
}
