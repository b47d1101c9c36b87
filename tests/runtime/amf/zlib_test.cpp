// zlib streams in the RFC 1950 form, with the inflated-size limit, and whole files in either form.
#include "runtime/amf/Zlib.h"
#include "runtime/amf/AmfFixtures.h"
#include "runtime/amf/Decoder.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/ParallelInflate.h"
#include "runtime/amf/ParallelJobs.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <numeric>
#include <random>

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

// What deflate cannot shrink: it stores it.
Bytes noise(std::size_t size) {
    Bytes bytes(size);
    std::mt19937 random(7);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

constexpr std::size_t kChunk = Zlib::kChunkBytes;

// A stream from zlib itself, deflated in one pass at `level` with `flush` every `flushEvery` bytes.
Bytes zlibStream(const Bytes& data, int level, int flush = Z_NO_FLUSH, std::size_t flushEvery = 0) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, level), Z_OK);
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + data.size() / 1000 + 1024);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const std::size_t step = flushEvery == 0 ? data.size() : flushEvery;
    for (std::size_t begin = 0;; begin += step) {
        const std::size_t length = std::min(step, data.size() - begin);
        stream.next_in = const_cast<Bytef*>(data.data() + begin);
        stream.avail_in = static_cast<uInt>(length);
        const bool last = begin + length == data.size();
        EXPECT_EQ(deflate(&stream, last ? Z_FINISH : flush), last ? Z_STREAM_END : Z_OK);
        if (last) {
            break;
        }
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The offsets right after each 00 00 FF FF in the bytes.
std::vector<std::size_t> afterFlushMarkers(const Bytes& bytes) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 4; i <= bytes.size(); ++i) {
        if (bytes[i - 4] == 0 && bytes[i - 3] == 0 && bytes[i - 2] == 0xFF && bytes[i - 1] == 0xFF) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

}  // namespace

TEST(Zlib, RoundTripsBuffersInTheZlibFormat) {
    const struct {
        const char* kind;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"one byte", sample(1)},
        {"small", sample(1000)},
        {"one chunk", sample(kChunk)},
        {"one chunk and a byte", sample(kChunk + 1)},
        {"several chunks", sample(8 * kChunk + kChunk / 2)},
        {"incompressible", noise(5 * kChunk + 17)},
        {"zeros", Bytes(6 * kChunk, 0)},
    };
    for (const auto& [kind, original] : cases) {
        SCOPED_TRACE(kind);
        auto stream = Zlib::compress(original);
        ASSERT_TRUE(stream.ok());
        // The header a Flash ByteArray.compress() writes: deflate, 32 KiB window, default level.
        ASSERT_GE(stream->size(), 6u);
        EXPECT_EQ((*stream)[0], 0x78);
        EXPECT_EQ((*stream)[1], 0x9C);
        EXPECT_TRUE(Zlib::hasHeader(*stream));
        auto inflated = Zlib::uncompress(*stream);
        ASSERT_TRUE(inflated.ok()) << inflated.error().describe();
        EXPECT_EQ(*inflated, original);
        // Any zlib reader (the server, an older build) reads it as one stream.
        Bytes plain(original.size() + 1);
        uLongf plainSize = plain.size();
        ASSERT_EQ(::uncompress(plain.data(), &plainSize, stream->data(), stream->size()), Z_OK);
        plain.resize(plainSize);
        EXPECT_EQ(plain, original);
        // A stream of a MiB and more is one the threads take apart and inflate on their own.
        if (stream->size() >= (std::size_t{1} << 20) && ParallelJobs::threadsFor(2) == 2) {
            EXPECT_EQ(ParallelInflate::inflate(*stream, kMaxInflatedBytes), original);
        }
    }
}

TEST(Zlib, WritesWhatZlibWritesForOneChunk) {
    for (const Bytes& data : {sample(1000), sample(kChunk)}) {
        EXPECT_EQ(*Zlib::compress(data), zlibStream(data, Z_DEFAULT_COMPRESSION));
    }
}

TEST(Zlib, ReadsStreamsOfOtherWriters) {
    // Stored blocks of data full of 00 00 FF FF, the bytes that mark a chunk's end in ours; a sync
    // flush, which ends in the same bytes but lets the next block refer back across it.
    Bytes markers = noise(3 * kChunk);
    for (std::size_t i = 0; i + 4 <= markers.size(); i += 1000) {
        std::copy_n(std::begin({0x00, 0x00, 0xFF, 0xFF}), 4,
                    markers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const Bytes text = sample(4 * kChunk);
    const struct {
        const char* kind;
        Bytes data;
        Bytes stream;
    } cases[] = {
        {"one pass", text, zlibStream(text, Z_DEFAULT_COMPRESSION)},
        {"stored markers", markers, zlibStream(markers, 0)},
        {"sync flushes", text, zlibStream(text, Z_DEFAULT_COMPRESSION, Z_SYNC_FLUSH, 100000)},
    };
    for (const auto& [kind, data, stream] : cases) {
        SCOPED_TRACE(kind);
        auto inflated = Zlib::uncompress(stream);
        ASSERT_TRUE(inflated.ok()) << inflated.error().describe();
        EXPECT_EQ(*inflated, data);
        // The threads give up on a start they cannot prove rather than guess.
        const auto parallel = ParallelInflate::inflate(stream, kMaxInflatedBytes);
        EXPECT_TRUE(!parallel || *parallel == data);
    }
    EXPECT_GT(afterFlushMarkers(cases[1].stream).size(), 1000u);
    EXPECT_GT(afterFlushMarkers(cases[2].stream).size(), 10u);
}

TEST(Zlib, InflatedSizeLimitIsEnforced) {
    // Zeros shrink to one chunk of stream; noise stays a stream of several chunks, each of which
    // fits under the limit alone while all of them do not.
    for (const Bytes& original : {Bytes(1 << 20, 0), noise(4 * kChunk)}) {
        const Bytes stream = *Zlib::compress(original);
        EXPECT_TRUE(Zlib::uncompress(stream, original.size()).ok());
        for (std::size_t limit : {original.size() - 1, original.size() / 2 + 1}) {
            auto over = Zlib::uncompress(stream, limit);
            ASSERT_FALSE(over.ok()) << "limit " << limit;
            EXPECT_EQ(over.error().message, "inflated data larger than " + std::to_string(limit) + " bytes");
        }
    }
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

TEST(Zlib, DamageToAStreamOfChunksIsAnError) {
    const Bytes stream = *Zlib::compress(sample(6 * kChunk));
    const std::vector<std::size_t> chunkEnds = afterFlushMarkers(stream);
    ASSERT_GE(chunkEnds.size(), 5u);
    const std::size_t middle = (chunkEnds[2] + chunkEnds[3]) / 2;
    auto flipped = [&](std::size_t at) {
        Bytes bytes = stream;
        bytes[at] ^= 0x55;
        return bytes;
    };
    auto cut = [&](std::size_t length) {
        return Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
    };
    Bytes padded = stream;
    padded.push_back(0);
    const struct {
        const char* kind;
        Bytes stream;
        std::string message;
    } cases[] = {
        {"a byte inside a middle chunk", flipped(middle), "corrupt zlib stream: "},
        {"a byte of a chunk's end", flipped(chunkEnds[2] - 1), "corrupt zlib stream: "},
        {"the trailer", flipped(stream.size() - 1), "corrupt zlib stream: incorrect data check"},
        {"cut inside a chunk", cut(middle), "zlib stream ends early"},
        // The next chunk's first four bytes then stand where the trailer belongs.
        {"cut after a chunk", cut(chunkEnds[3] + 4), "zlib stream ends early"},
        {"a byte after the end", padded, "bytes after the end of the zlib stream"},
    };
    for (const auto& [kind, damaged, message] : cases) {
        auto inflated = Zlib::uncompress(damaged);
        ASSERT_FALSE(inflated.ok()) << kind;
        EXPECT_EQ(inflated.error().message.substr(0, message.size()), message) << kind;
    }
}
