#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runtime::amf {

// Inflates a zlib stream on several threads when it was written in chunks that each start with an
// empty window (Zlib::compress writes it so), and gives up, returning nothing, whenever it cannot
// prove its answer; the caller then inflates the stream in one pass, which decides and reports any
// error.
//
// The chunk starts it tries are byte offsets right after the bytes 00 00 FF FF, the empty stored
// block a full flush ends with; a few of them are chosen, spread over the stream. Such bytes may
// also be chance data, or end a sync flush whose next block still refers back, so a start is a
// guess that the chunks prove in order: the first starts where the stream starts; a chunk that
// starts on a true block boundary and inflates without error to a block boundary exactly at its
// end (every bit used, not the final block) proves the next start is a true block boundary too,
// and a back reference across a start fails as "too far back", since each chunk starts with an
// empty window. The last chunk must end the stream right before the trailer, and the Adler-32 of
// all chunks must match it.
//
// The inflated-size limit counts over all chunks together, so memory stays bounded by the limit
// however many chunks a hostile stream offers.
class ParallelInflate {
  public:
    static std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> stream,
                                                            std::size_t maxInflatedBytes);
};

}  // namespace runtime::amf
