// Pictures packed into design files: explicit A, R, G, B bytes, limits checked before allocating.
#include "rovu/data/RecordAliases.h"
#include "rovu/data/elements/ImageRecord.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "runtime/amf/Amf.h"

#include <gtest/gtest.h>

#include <functional>

using runtime::amf::Object;
using runtime::amf::Value;

namespace {

// An opaque pixel and a half-transparent one, every channel byte different.
QImage twoPixels() {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0x12, 0x34, 0x56, 0xFF));
    picture.setPixel(1, 0, qRgba(0x9A, 0xBC, 0xDE, 0x80));
    return picture;
}

// The same two pixels in packed order, four bytes each with alpha first: FF 12 34 56 for the
// opaque one, then 80 9A BC DE. The length is passed so that the array takes exactly eight bytes
// and does not look for a terminator.
const QByteArray kTwoPixelBytes("\xFF\x12\x34\x56\x80\x9A\xBC\xDE", 8);

TEST(ImageRecordPacking, BytesAreAlphaRedGreenBlueFromTheTopLeft) {
    // One pixel wide and two high, so the second pixel lies in the next row and bytes 4 to 7 show
    // that rows are packed from the top down. All eight channel values differ, so a swapped
    // channel shows.
    QImage picture(1, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(1, 2, 3, 4));
    picture.setPixel(0, 1, qRgba(5, 6, 7, 8));
    const ImageRecord record = ImageRecord::fromImage(picture);
    EXPECT_EQ(record.width, 1);
    EXPECT_EQ(record.height, 2);
    EXPECT_EQ(record.data, QByteArray("\x04\x01\x02\x03\x08\x05\x06\x07", 8));
    EXPECT_EQ(ImageRecord::fromImage(twoPixels()).data, kTwoPixelBytes);
}

// Follows a picture through a whole file: saveImage() packs it into bitmapSerilized, toAmf() and
// the codec turn the record into bytes, and read() unpacks the picture into doorBitmap.
TEST(ImageRecordPacking, PictureSurvivesWriteThenReadByteForByte) {
    RovuElementData record;
    record.elementType = "vertical";
    record.saveImage(RovuElementData::BITMAP_SERIALIZED, twoPixels());
    ASSERT_TRUE(record.bitmapSerilized.has_value());
    EXPECT_EQ(record.bitmapSerilized->data, kTwoPixelBytes);

    auto bytes = runtime::amf::FileCodec::encode(record.toAmf());
    ASSERT_TRUE(bytes.ok());
    auto decoded = runtime::amf::FileCodec::decode(*bytes, RecordAliases::registry());
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    const auto read = RovuElementData::read(*decoded, Data::KOEF);
    ASSERT_NE(read, nullptr);
    ASSERT_FALSE(read->doorBitmap.isNull());
    EXPECT_EQ(read->doorBitmap.size(), QSize(2, 1));
    EXPECT_EQ(read->doorBitmap.format(), QImage::Format_ARGB32);
    EXPECT_EQ(read->doorBitmap.pixel(1, 0), qRgba(0x9A, 0xBC, 0xDE, 0x80)) << "colours are not premultiplied";
    EXPECT_EQ(ImageRecord::fromImage(read->doorBitmap).data, kTwoPixelBytes);
}

TEST(ImageRecordPacking, SaveImageByName) {
    RovuElementData record;
    // Neither the empty name nor doorBitmap, the member that read() fills, is a target for
    // saveImage(); both calls leave the record without a picture.
    record.saveImage("", twoPixels());
    record.saveImage("doorBitmap", twoPixels());
    EXPECT_FALSE(record.bitmapSerilized.has_value()) << "only the image member takes a picture";
    record.saveImage(RovuElementData::BITMAP_SERIALIZED, twoPixels());
    EXPECT_TRUE(record.bitmapSerilized.has_value());
    record.saveImage(RovuElementData::BITMAP_SERIALIZED, QImage());
    EXPECT_FALSE(record.bitmapSerilized.has_value()) << "no picture clears the member";
    EXPECT_TRUE(record.toAmf().toObject()->get("bitmapSerilized").isNull());
}

// make is a function, so the value is built when its test runs and not when the suite is
// registered. name becomes the test's suffix, which gtest requires to be unique and made of
// letters, digits and underscores.
struct BadImage {
    const char* name;
    std::function<Value()> make;
};

// The sides are passed as Value so that a case can supply integers, doubles or text. The byte
// count is independent of them, so the two can disagree.
Value imageObject(Value width, Value height, std::size_t bytes) {
    auto object = std::make_shared<Object>();
    object->addDynamic("width", std::move(width));
    object->addDynamic("height", std::move(height));
    auto data = std::make_shared<runtime::amf::ByteArray>();
    data->bytes.assign(bytes, 0x55);
    object->addDynamic("data", data);
    return object;
}

class ImageRecordReject : public testing::TestWithParam<BadImage> {};

TEST_P(ImageRecordReject, GivesNoPicture) {
    const Value value = GetParam().make();
    EXPECT_FALSE(ImageRecord::fromAmf(value).has_value());
    EXPECT_TRUE(ImageRecord::imageFromAmf(value).isNull());
}

// short_data holds 23 bytes where 3 x 2 x 4 = 24 are needed. side_above_limit comes with the full
// 16388 bytes its pixels need, so the side limit is what refuses it. The zero and negative sides
// come with 64 bytes, so lack of data is not the cause.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageRecordReject,
    testing::Values(BadImage{"short_data", [] { return imageObject(3, 2, 3 * 2 * 4 - 1); }},
                    BadImage{"zero_width", [] { return imageObject(0, 2, 64); }},
                    BadImage{"negative_height", [] { return imageObject(2, -1, 64); }},
                    BadImage{"side_above_limit", [] { return imageObject(4097, 1, 4097 * 4); }},
                    BadImage{"huge_side_as_double", [] { return imageObject(1e12, 1, 16); }},
                    BadImage{"fractional_side", [] { return imageObject(1.5, 1, 16); }},
                    BadImage{"nan_side", [] { return imageObject(std::nan(""), 1, 16); }},
                    // 65536 x 65536 x 4 wraps to 0 in 32 bits.
                    BadImage{"product_overflowing_32_bits", [] { return imageObject(65536.0, 65536.0, 0); }},
                    BadImage{"side_as_text", [] { return imageObject("2", 1, 16); }},
                    BadImage{"data_missing",
                             [] {
                                 auto object = std::make_shared<Object>();
                                 object->addDynamic("width", 1);
                                 object->addDynamic("height", 1);
                                 return Value(object);
                             }},
                    BadImage{"not_an_object", [] { return Value(42); }},
                    BadImage{"null", [] { return Value(nullptr); }}),
    [](const testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

// 4096 is the last side accepted, one below the 4097 refused above. The ten surplus bytes are cut
// off and do not make the picture invalid.
TEST(ImageRecordLimits, LargestSidesAndExtraBytesAreAccepted) {
    const auto record = ImageRecord::fromAmf(imageObject(4096, 1, 4096 * 4 + 10));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->data.size(), 4096 * 4) << "only the pixels' bytes are kept";
    EXPECT_EQ(record->toImage().size(), QSize(4096, 1));
    ImageRecord direct;
    direct.width = 2;
    direct.height = 2;
    // A 2 x 2 picture needs 16 bytes. The fields are set directly, past fromAmf(), so toImage()
    // has to check the length itself.
    direct.data = QByteArray(15, 0);
    EXPECT_TRUE(direct.toImage().isNull()) << "a record built in code is checked as well";
}

}  // namespace
