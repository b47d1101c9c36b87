#pragma once

#include "runtime/amf/Limits.h"
#include "runtime/amf/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runtime::amf {

// Whole-buffer zlib streams (RFC 1950: two-byte header, deflate data, Adler-32 trailer), the form a
// Flash ByteArray.compress() writes. Never qCompress: its 4-byte size prefix is not part of the format.
class Zlib {
  public:
    static Result<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> bytes);
    // Truncated, corrupt or over-long streams and bytes after the stream's end are errors.
    static Result<std::vector<std::uint8_t>> uncompress(std::span<const std::uint8_t> stream,
                                                        std::size_t maxInflatedBytes = kMaxInflatedBytes);
    // True when the bytes start with a valid zlib header using deflate and no preset dictionary.
    static bool hasHeader(std::span<const std::uint8_t> bytes);
};

}  // namespace runtime::amf
