#pragma once

#include <cstddef>

namespace runtime::amf {

// Limits that keep a hostile file from exhausting the stack or memory. A design file holds a few
// hundred member records and up to a few dozen pictures of at most 1024x1024 pixels as ARGB byte
// arrays (4 MiB each), i.e. some tens of MiB: every limit here leaves that several times over.

// Containers nested inside each other (objects, arrays, vectors). A design file nests six deep.
inline constexpr std::size_t kMaxNestingDepth = 128;

// Bytes a decode may allocate, counting every node, member, string copy and byte array it creates.
inline constexpr std::size_t kDecodeBudgetBytes = std::size_t{512} << 20;

// Bytes a zlib stream may inflate to.
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{256} << 20;

// What one shared node costs beyond its own size (the shared_ptr control block and allocator).
inline constexpr std::size_t kNodeOverheadBytes = 32;

// Every decode limit together, so tests and tools can tighten them.
struct DecodeLimits {
    std::size_t maxDepth = kMaxNestingDepth;
    std::size_t budgetBytes = kDecodeBudgetBytes;
    std::size_t maxInflatedBytes = kMaxInflatedBytes;
};

}  // namespace runtime::amf
