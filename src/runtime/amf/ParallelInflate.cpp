#include "runtime/amf/ParallelInflate.h"
#include "runtime/amf/ParallelJobs.h"
#include "runtime/amf/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <limits>
#include <string_view>

namespace runtime::amf {

namespace {

// A chunk smaller than this in compressed bytes is not worth a thread.
constexpr std::size_t kMinChunkBytes = 256 * 1024;
// More chunks than threads even out chunks that inflate slower than others.
constexpr std::size_t kChunksPerThread = 4;
// Output room a chunk starts with at least; it grows as the chunk proves it needs more.
constexpr std::size_t kFirstOutputBytes = 64 * 1024;
// The bytes of the empty stored block that ends a full flush: LEN 0 and its complement.
constexpr std::string_view kFlushMarker("\0\0\xFF\xFF", 4);

struct Chunk {
    std::span<const std::uint8_t> input;
    bool last = false;
    std::vector<std::uint8_t> output;
    uLong adler = 1;
};

// Shared by every chunk: bytes inflated over all of them against the limit, and whether one has
// failed already, after which the rest stop early.
struct Progress {
    const std::size_t limit;
    std::atomic<std::size_t> inflated{0};
    std::atomic<bool> failed{false};

    bool stopped() const { return failed.load(std::memory_order_relaxed) || inflated.load() > limit; }
};

// Where chunks may start: 0 and the offsets right after a flush marker, each the first marker at
// least `spacing` bytes after the previous start, so every chunk but the last is that long at least.
std::vector<std::size_t> chunkStarts(std::span<const std::uint8_t> deflate, std::size_t spacing) {
    const std::string_view data(reinterpret_cast<const char*>(deflate.data()), deflate.size());
    std::vector<std::size_t> starts{0};
    for (std::size_t from = spacing; from < data.size(); from = starts.back() + spacing) {
        const std::size_t marker = data.find(kFlushMarker, from - kFlushMarker.size());
        // The last chunk holds the final block, so a start at the very end is no start.
        if (marker == std::string_view::npos || marker + kFlushMarker.size() >= data.size()) {
            break;
        }
        starts.push_back(marker + kFlushMarker.size());
    }
    return starts;
}

std::vector<Chunk> splitIntoChunks(std::span<const std::uint8_t> deflate, std::size_t maxChunks) {
    const std::size_t spacing = std::max(kMinChunkBytes, deflate.size() / maxChunks);
    const std::vector<std::size_t> starts = chunkStarts(deflate, spacing);
    std::vector<Chunk> chunks(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : deflate.size();
        chunks[i].input = deflate.subspan(starts[i], end - starts[i]);
        chunks[i].last = i + 1 == starts.size();
    }
    return chunks;
}

// True when inflate stopped between two blocks, not after the final one, with every bit of its
// input used.
bool atBlockBoundary(const z_stream& stream) {
    const bool betweenBlocks = (stream.data_type & 128) != 0;
    const bool finalBlock = (stream.data_type & 64) != 0;
    const int unusedBits = stream.data_type & 7;
    return stream.avail_in == 0 && betweenBlocks && !finalBlock && unusedBits == 0;
}

// Inflates one chunk into chunk.output; true when it ends as the chunk's place demands: the last at
// the stream's end with all its input used, every other one at a block boundary at its end.
bool inflateChunkInto(z_stream& stream, Chunk& chunk, Progress& progress) {
    auto& out = chunk.output;
    out.resize(std::max(kFirstOutputBytes, chunk.input.size() * 2));
    std::size_t produced = 0;
    stream.next_in = const_cast<Bytef*>(chunk.input.data());
    stream.avail_in = static_cast<uInt>(chunk.input.size());
    for (;;) {
        if (produced == out.size()) {
            if (progress.stopped()) {
                return false;
            }
            out.resize(out.size() * 2);
        }
        const std::size_t room = std::min<std::size_t>(out.size() - produced, UINT_MAX);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        const int code = ::inflate(&stream, Z_BLOCK);
        const std::size_t made = room - stream.avail_out;
        produced += made;
        if (progress.inflated.fetch_add(made) + made > progress.limit) {
            return false;
        }
        if (code == Z_STREAM_END) {
            out.resize(produced);
            return chunk.last && stream.avail_in == 0;
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            return false;
        }
        if (!chunk.last && atBlockBoundary(stream)) {
            out.resize(produced);
            return true;
        }
        // No progress with room to spare: the chunk's input ends inside a block.
        if (code == Z_BUF_ERROR && stream.avail_out > 0) {
            return false;
        }
    }
}

void inflateChunk(Chunk& chunk, Progress& progress) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        progress.failed = true;
        return;
    }
    const bool good = inflateChunkInto(stream, chunk, progress);
    inflateEnd(&stream);
    if (!good) {
        progress.failed = true;
        chunk.output = {};
        return;
    }
    chunk.adler = adler32_z(1, chunk.output.data(), chunk.output.size());
}

uLong trailerOf(std::span<const std::uint8_t> stream) {
    uLong value = 0;
    for (std::uint8_t byte : stream.last(Zlib::kTrailerBytes)) {
        value = (value << 8) | byte;
    }
    return value;
}

// The chunks' output in order, when together it is within the limit and matches the checksum.
std::optional<std::vector<std::uint8_t>> joined(std::vector<Chunk>& chunks, uLong expectedAdler,
                                                std::size_t limit) {
    std::vector<std::size_t> offsets(chunks.size());
    std::size_t total = 0;
    uLong adler = 1;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        offsets[i] = total;
        total += chunks[i].output.size();
        adler = adler32_combine(adler, chunks[i].adler, static_cast<z_off_t>(chunks[i].output.size()));
    }
    if (total > limit || adler != expectedAdler) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(total);
    ParallelJobs::run(chunks.size(), [&](std::size_t i) {
        std::memcpy(out.data() + offsets[i], chunks[i].output.data(), chunks[i].output.size());
        chunks[i].output = {};
    });
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ParallelInflate::inflate(std::span<const std::uint8_t> stream,
                                                                  std::size_t maxInflatedBytes) {
    const std::size_t threads = ParallelJobs::threadsFor(std::numeric_limits<std::size_t>::max());
    if (threads < 2 || stream.size() < Zlib::kHeaderBytes + Zlib::kTrailerBytes || !Zlib::hasHeader(stream)) {
        return std::nullopt;
    }
    const auto deflate =
        stream.subspan(Zlib::kHeaderBytes, stream.size() - Zlib::kHeaderBytes - Zlib::kTrailerBytes);
    std::vector<Chunk> chunks = splitIntoChunks(deflate, threads * kChunksPerThread);
    const bool chunkTooLong = std::any_of(chunks.begin(), chunks.end(),
                                          [](const Chunk& chunk) { return chunk.input.size() > UINT_MAX; });
    if (chunks.size() < 2 || chunkTooLong) {
        return std::nullopt;
    }
    Progress progress{maxInflatedBytes};
    ParallelJobs::run(chunks.size(), [&](std::size_t i) { inflateChunk(chunks[i], progress); });
    if (progress.failed) {
        return std::nullopt;
    }
    return joined(chunks, trailerOf(stream), maxInflatedBytes);
}

}  // namespace runtime::amf
