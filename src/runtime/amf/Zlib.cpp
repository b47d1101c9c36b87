/*
 * Compresses and inflates whole buffers in memory. Compressing cuts the input into chunks,
 * deflates them as parallel jobs that each own their z_stream and result slot, then joins the
 * pieces in order between the header and a checksum combined from the chunks' own. Inflating tries
 * the parallel way first and falls back to a single pass that grows its output up to the limit.
 * Failures come back as a Result with a byte offset into the input.
 */
#include "runtime/amf/Zlib.h"
#include "runtime/amf/ParallelInflate.h"
#include "runtime/amf/ParallelJobs.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>

namespace runtime::amf {

namespace {

// zlib counts in uInt, so large buffers go through in slices.
constexpr std::size_t kMaxSlice = UINT_MAX;
// Both the smallest first buffer for inflating, unless the limit is lower, and the step by which a
// chunk's deflate output grows.
constexpr std::size_t kFirstOutputBytes = 64 * 1024;
// What deflateInit writes for the default level: deflate, 32 KiB window, the default-level flag.
constexpr std::uint8_t kDefaultHeader[Zlib::kHeaderBytes] = {0x78, 0x9C};

// zlib may leave msg null, and then the number stands in: Z_MEM_ERROR gives "zlib error -4".
std::string zlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) {
        return stream.msg;
    }
    return "zlib error " + std::to_string(code);
}

// One chunk of compress: raw deflate with a fresh window, the default level as deflateInit uses.
struct DeflatedChunk {
    std::vector<std::uint8_t> bytes;
    // 1 is the Adler-32 of no bytes, the value a checksum starts from.
    uLong adler = 1;
    // Its offset counts from the start of the chunk; compress shifts it to the whole input.
    std::optional<Error> error;
};

// The input must fit zlib's uInt count, which chunkOf ensures by giving at most kChunkBytes.
DeflatedChunk deflateChunk(std::span<const std::uint8_t> input, bool last) {
    DeflatedChunk chunk;
    z_stream stream{};
    // Negative window bits give raw deflate without header or trailer, so the chunks can be joined
    // into one stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        chunk.error = Error{"zlib could not start compressing", 0};
        return chunk;
    }
    // The bound leaves out a flush's empty stored block, which the first growth makes room for.
    auto& out = chunk.bytes;
    out.resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    // Only the last chunk may carry the final block, as a reader stops there. The full flush ends
    // the others on a byte boundary, so the next chunk's bytes can follow directly.
    const int flush = last ? Z_FINISH : Z_FULL_FLUSH;
    for (;;) {
        if (stream.total_out == out.size()) {
            out.resize(out.size() + kFirstOutputBytes);
        }
        // Set anew each round because resize may have moved the buffer. next_in needs no such
        // care, as deflate advances it over input that stays put.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        const int code = deflate(&stream, flush);
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
            chunk.error = Error{zlibMessage(stream, code), stream.total_in};
            break;
        }
        // A flush is complete once it leaves output room unused.
        if (last ? code == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0) {
            break;
        }
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Raw deflate computes no Adler-32, so it is taken here, on the job's own thread.
    chunk.adler = adler32_z(1, input.data(), input.size());
    return chunk;
}

// The index must not start past the end. Of 1200000 bytes, chunk 2 begins at 1048576 and holds the
// last 151424; empty input has an empty chunk 0.
std::span<const std::uint8_t> chunkOf(std::span<const std::uint8_t> bytes, std::size_t index) {
    const std::size_t begin = index * Zlib::kChunkBytes;
    return bytes.subspan(begin, std::min(Zlib::kChunkBytes, bytes.size() - begin));
}

// Writes the low 32 bits, highest byte first, even where uLong is wider: 0x11E60398 becomes 11 E6
// 03 98.
void appendBigEndian(std::vector<std::uint8_t>& out, uLong value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

Result<std::vector<std::uint8_t>> inflateInOnePass(std::span<const std::uint8_t> input,
                                                   std::size_t maxInflatedBytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return Error{"zlib could not start inflating", 0};
    }
    // Grow the output as the stream proves it needs it, one byte past the limit to notice going over.
    // The first guess is a little over the input: what pictures inflate to, and cheap to double for
    // text. A larger one costs a fresh, zeroed block of that size on every read.
    const std::size_t cap = maxInflatedBytes + 1;
    const std::size_t guess = input.size() + input.size() / 4;
    // An input of 1000000 bytes starts with room for 1250000, one of 10000 with 65536, and a limit
    // of 100 bytes allows only 101.
    std::vector<std::uint8_t> out(std::min(cap, std::max(kFirstOutputBytes, guess)));
    std::size_t consumed = 0;
    std::size_t produced = 0;
    for (;;) {
        // A full buffer at the cap already holds one byte more than the limit, so the stream is
        // refused without inflating the rest.
        if (produced == out.size()) {
            if (out.size() >= cap) {
                inflateEnd(&stream);
                return Error{"inflated data larger than " + std::to_string(maxInflatedBytes) + " bytes",
                             consumed};
            }
            out.resize(std::min(cap, out.size() * 2));
        }
        const std::size_t inSlice = std::min(input.size() - consumed, kMaxSlice);
        const std::size_t outSlice = std::min(out.size() - produced, kMaxSlice);
        stream.next_in = const_cast<Bytef*>(input.data() + consumed);
        stream.avail_in = static_cast<uInt>(inSlice);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(outSlice);
        const int code = inflate(&stream, Z_NO_FLUSH);
        // zlib leaves the unused amounts in avail_in and avail_out. The totals are kept here as
        // size_t, since zlib's own uLong counters can be 32 bits wide.
        consumed += inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        if (code == Z_STREAM_END) {
            break;
        }
        // With output room left, lack of progress can only mean missing input. An empty input ends
        // here too, at offset 0.
        if (code == Z_BUF_ERROR && consumed == input.size() && stream.avail_out > 0) {
            inflateEnd(&stream);
            return Error{"zlib stream ends early", consumed};
        }
        // Z_NEED_DICT is caught here as well, so a stream that needs a preset dictionary is an
        // error.
        if (code != Z_OK && code != Z_BUF_ERROR) {
            const Error error{"corrupt zlib stream: " + zlibMessage(stream, code), consumed};
            inflateEnd(&stream);
            return error;
        }
        if (code == Z_OK && consumed == input.size() && stream.avail_out > 0) {
            // All input taken, room left, and still no end: the stream was cut.
            inflateEnd(&stream);
            return Error{"zlib stream ends early", consumed};
        }
    }
    inflateEnd(&stream);
    if (consumed != input.size()) {
        return Error{"bytes after the end of the zlib stream", consumed};
    }
    // The loop's own check misses a stream that ends on exactly the one byte past the limit, as it
    // breaks out first.
    if (produced > maxInflatedBytes) {
        return Error{"inflated data larger than " + std::to_string(maxInflatedBytes) + " bytes", consumed};
    }
    out.resize(produced);
    return out;
}

}  // namespace

Result<std::vector<std::uint8_t>> Zlib::compress(std::span<const std::uint8_t> bytes) {
    // Rounds up: 524288 bytes make one chunk, 524289 make two. Empty input still gets one, because
    // the stream needs a final block.
    const std::size_t count = std::max<std::size_t>(1, (bytes.size() + kChunkBytes - 1) / kChunkBytes);
    // Sized before the jobs start, so each writes its own element without a lock and nothing
    // moves.
    std::vector<DeflatedChunk> chunks(count);
    ParallelJobs::run(count,
                      [&](std::size_t i) { chunks[i] = deflateChunk(chunkOf(bytes, i), i + 1 == count); });
    std::size_t total = kHeaderBytes + kTrailerBytes;
    for (std::size_t i = 0; i < count; ++i) {
        if (chunks[i].error) {
            // The lowest failing chunk is reported, whichever thread failed first.
            return Error{chunks[i].error->message, i * kChunkBytes + chunks[i].error->offset};
        }
        total += chunks[i].bytes.size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    out.insert(out.end(), std::begin(kDefaultHeader), std::end(kDefaultHeader));
    uLong adler = 1;
    for (std::size_t i = 0; i < count; ++i) {
        out.insert(out.end(), chunks[i].bytes.begin(), chunks[i].bytes.end());
        // Combining needs the length of the piece being added and must follow input order; it
        // gives the checksum of the whole input without reading it again.
        adler = adler32_combine(adler, chunks[i].adler, static_cast<z_off_t>(chunkOf(bytes, i).size()));
    }
    appendBigEndian(out, adler);
    return out;
}

Result<std::vector<std::uint8_t>> Zlib::uncompress(std::span<const std::uint8_t> input,
                                                   std::size_t maxInflatedBytes) {
    if (auto inflated = ParallelInflate::inflate(input, maxInflatedBytes)) {
        return std::move(*inflated);
    }
    return inflateInOnePass(input, maxInflatedBytes);
}

// For 78 9C the low four bits are 8 for deflate, the high four are 7 for a 32 KiB window, 0x789C
// is 30876 = 31 * 996, and bit 0x20 is clear, so it passes. Only these two bytes are looked at, so
// other data can pass by chance.
bool Zlib::hasHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) {
        return false;
    }
    const unsigned cmf = bytes[0];
    const unsigned flg = bytes[1];
    const bool deflate = (cmf & 0x0F) == 8 && (cmf >> 4) <= 7;
    const bool checksum = ((cmf << 8) | flg) % 31 == 0;
    const bool presetDictionary = (flg & 0x20) != 0;
    return deflate && checksum && !presetDictionary;
}

}  // namespace runtime::amf
