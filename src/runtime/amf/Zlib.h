#pragma once

#include "runtime/amf/Limits.h"
#include "runtime/amf/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runtime::amf {

// Whole-buffer zlib streams (RFC 1950: two-byte header, deflate data, Adler-32 trailer), the form a
// Flash ByteArray.compress() writes. Never qCompress: its 4-byte size prefix is not part of the format.
//
// What compress writes is one standard stream that any zlib reader inflates, laid out so that it can
// also be inflated in parallel: the header 78 9C (deflate, 32 KiB window, default level), then the
// input deflated in chunks of kChunkBytes, each with a fresh window (so they are deflated several at
// a time, on threads) and every one but the last ending in a full flush (an empty stored block, the
// bytes 00 00 FF FF, on a byte boundary), then the Adler-32 of the whole input. The same input gives
// the same bytes on any machine, and an input of one chunk exactly what one deflate at the default
// level gives.
//
// uncompress reads any stream. Where the deflate data holds 00 00 FF FF it tries the bytes after a
// few of them as chunk starts and inflates the chunks in parallel; the result is used only when
// every chunk proves its end is a true block boundary (see ParallelInflate.h) and the checksum holds.
// Otherwise, and for streams without the pattern, it inflates in one pass, which decides.
class Zlib {
  public:
    // The stream's header and its Adler-32 trailer.
    static constexpr std::size_t kHeaderBytes = 2;
    static constexpr std::size_t kTrailerBytes = 4;
    // Input bytes per chunk of compress: small enough that a design file of a dozen pictures gives
    // each thread several chunks to even out, large enough that the fresh window costs nothing
    // measurable in size.
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 19;

    static Result<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> bytes);
    // Truncated, corrupt or over-long streams and bytes after the stream's end are errors.
    static Result<std::vector<std::uint8_t>> uncompress(std::span<const std::uint8_t> stream,
                                                        std::size_t maxInflatedBytes = kMaxInflatedBytes);
    // True when the bytes start with a valid zlib header using deflate and no preset dictionary.
    static bool hasHeader(std::span<const std::uint8_t> bytes);
};

}  // namespace runtime::amf
