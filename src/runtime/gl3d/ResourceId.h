#pragma once

#include <cstdint>

namespace runtime::gl3d {

// Ids that are never reused, so the renderer can key its GPU copies by them without mistaking a new
// object for a dead one at the same address.
class ResourceId {
  public:
    static std::uint64_t next();
};

}  // namespace runtime::gl3d
