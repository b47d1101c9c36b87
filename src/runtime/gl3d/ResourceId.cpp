/*
 * Hands out process-wide ids from an atomic counter, starting at 1.
 */
#include "runtime/gl3d/ResourceId.h"

#include <atomic>

namespace runtime::gl3d {

std::uint64_t ResourceId::next() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace runtime::gl3d
