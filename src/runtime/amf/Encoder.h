#pragma once

#include "runtime/amf/Limits.h"
#include "runtime/amf/Result.h"
#include "runtime/amf/Value.h"

#include <cstdint>
#include <vector>

namespace runtime::amf {

// Encodes one value as AMF3 the way a Flash/AIR runtime writes it: a node already written becomes an
// object reference, a repeated non-empty string a string reference, and repeated traits (the same
// alias, sealed names and dynamic flag) a traits reference. A value that loops back into itself, or
// nests deeper than the limit, or holds a string or list too long for the format, is an error.
class Encoder {
  public:
    explicit Encoder(std::size_t maxDepth = kMaxNestingDepth) : maxDepth_(maxDepth) {}

    Result<std::vector<std::uint8_t>> encode(const Value& value) const;

  private:
    std::size_t maxDepth_;
};

}  // namespace runtime::amf
