#include "runtime/amf/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace runtime::amf {

namespace {

// zlib counts in uInt, so large buffers go through in slices.
constexpr std::size_t kMaxSlice = UINT_MAX;
constexpr std::size_t kFirstOutputBytes = 64 * 1024;

std::string zlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) {
        return stream.msg;
    }
    return "zlib error " + std::to_string(code);
}

}  // namespace

Result<std::vector<std::uint8_t>> Zlib::compress(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) {
        return Error{"zlib could not start compressing", 0};
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    std::size_t consumed = 0;
    std::size_t produced = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        const std::size_t inSlice = std::min(bytes.size() - consumed, kMaxSlice);
        stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        stream.avail_in = static_cast<uInt>(inSlice);
        const bool last = consumed + inSlice == bytes.size();
        if (produced == out.size()) {
            out.resize(out.size() + kFirstOutputBytes);
        }
        const std::size_t outSlice = std::min(out.size() - produced, kMaxSlice);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(outSlice);
        code = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
            const Error error{zlibMessage(stream, code), consumed};
            deflateEnd(&stream);
            return error;
        }
    }
    deflateEnd(&stream);
    out.resize(produced);
    return out;
}

Result<std::vector<std::uint8_t>> Zlib::uncompress(std::span<const std::uint8_t> input,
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
    std::vector<std::uint8_t> out(std::min(cap, std::max(kFirstOutputBytes, guess)));
    std::size_t consumed = 0;
    std::size_t produced = 0;
    for (;;) {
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
        consumed += inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        if (code == Z_STREAM_END) {
            break;
        }
        if (code == Z_BUF_ERROR && consumed == input.size() && stream.avail_out > 0) {
            inflateEnd(&stream);
            return Error{"zlib stream ends early", consumed};
        }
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
    if (produced > maxInflatedBytes) {
        return Error{"inflated data larger than " + std::to_string(maxInflatedBytes) + " bytes", consumed};
    }
    out.resize(produced);
    return out;
}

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
