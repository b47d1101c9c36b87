// zlib streams in the RFC 1950 form, with the inflated-size limit, and whole files in either form.
#include "runtime/amf/Zlib.h"
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/FileCodec.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace runtime::amf;
using namespace amf_test;

namespace {

Bytes sample(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245 + 12345;
        b = static_cast<std::uint8_t>((state >> 16) % 7);  // compressible, not trivial
    }
    return bytes;
}

}  // namespace

TEST(Zlib, RoundTripsBuffersInTheZlibFormat) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
        const Bytes original = sample(size);
        auto stream = Zlib::compress(original);
        ASSERT_TRUE(stream.ok());
        // The header a Flash ByteArray.compress() writes: deflate, 32 KiB window, default level.
        ASSERT_GE(stream->size(), 6u);
        EXPECT_EQ((*stream)[0], 0x78);
        EXPECT_EQ((*stream)[1], 0x9C);
        EXPECT_TRUE(Zlib::hasHeader(*stream));
        auto inflated = Zlib::uncompress(*stream);
        ASSERT_TRUE(inflated.ok()) << inflated.error().describe();
        EXPECT_EQ(*inflated, original) << "size " << size;
    }
}

TEST(Zlib, InflatedSizeLimitIsEnforced) {
    const Bytes zeros(1 << 20, 0);
    const Bytes stream = *Zlib::compress(zeros);
    EXPECT_LT(stream.size(), 2000u);
    EXPECT_TRUE(Zlib::uncompress(stream, zeros.size()).ok());
    auto over = Zlib::uncompress(stream, zeros.size() - 1);
    ASSERT_FALSE(over.ok());
    EXPECT_NE(over.error().message.find("larger than"), std::string::npos);
}

TEST(Zlib, CorruptTruncatedAndPaddedStreamsAreErrors) {
    const Bytes stream = *Zlib::compress(sample(5000));
    for (std::size_t length = 0; length < stream.size(); ++length) {
        EXPECT_FALSE(
            Zlib::uncompress(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length)))
                .ok())
            << "cut to " << length;
    }
    Bytes badChecksum = stream;
    badChecksum.back() ^= 0x01;
    EXPECT_FALSE(Zlib::uncompress(badChecksum).ok());
    Bytes badData = stream;
    for (std::size_t i = 2; i < 12; ++i) {
        badData[i] = 0xFF;
    }
    EXPECT_FALSE(Zlib::uncompress(badData).ok());
    Bytes padded = stream;
    padded.push_back(0);
    auto trailing = Zlib::uncompress(padded);
    ASSERT_FALSE(trailing.ok());
    EXPECT_NE(trailing.error().message.find("after the end"), std::string::npos);
    // qCompress's form: a 4-byte size before the stream.
    Bytes qtForm{0x00, 0x00, 0x13, 0x88};
    qtForm.insert(qtForm.end(), stream.begin(), stream.end());
    EXPECT_FALSE(Zlib::hasHeader(qtForm));
    EXPECT_FALSE(Zlib::uncompress(qtForm).ok());
}

TEST(FileCodec, ReadsZlibAndBareFilesAlike) {
    const Bytes bare = loadHexFixture("design");
    const Value expected = *Decoder(applicationRegistry()).decode(bare);
    const Bytes zlibFile = *FileCodec::encode(expected, Container::Zlib);
    const Bytes bareFile = *FileCodec::encode(expected, Container::Bare);
    EXPECT_EQ(bareFile, bare);
    EXPECT_EQ(FileCodec::detect(zlibFile), Container::Zlib);
    EXPECT_EQ(FileCodec::detect(bareFile), Container::Bare);
    EXPECT_EQ(*Zlib::uncompress(zlibFile), bare);
    for (const Bytes& file : {zlibFile, bareFile}) {
        auto decoded = FileCodec::decode(file, applicationRegistry());
        ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
        EXPECT_EQ(*decoded, expected);
    }
    // A top-level date starts with 0x08, which is also a valid zlib header byte: it stays AMF3.
    const Bytes date = parseHex("08 1D 42 70 00 00 00 00 00 00");
    EXPECT_EQ(FileCodec::detect(date), Container::Bare);
    EXPECT_TRUE(FileCodec::decode(date, applicationRegistry()).ok());
}

TEST(FileCodec, ReportsErrorsInsideTheInflatedData) {
    Bytes broken = loadHexFixture("design");
    broken.pop_back();
    auto result = FileCodec::decode(*Zlib::compress(broken), applicationRegistry());
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("in the inflated data"), std::string::npos);
    EXPECT_EQ(result.error().offset, broken.size());
}
