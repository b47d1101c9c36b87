/*
 * One process-wide atomic counter stands for all changes, so two equal readings mean nothing was
 * marked between them.
 */
#include "runtime/gl3d/SceneChanges.h"

#include <atomic>
#include <cmath>

namespace runtime::gl3d {

namespace {
std::atomic<std::uint64_t> counter{1};
}

std::uint64_t SceneChanges::revision() {
    return counter.load(std::memory_order_relaxed);
}

void SceneChanges::mark() {
    // Relaxed order loses no mark but publishes no other data to a reading thread.
    counter.fetch_add(1, std::memory_order_relaxed);
}

void SceneChanges::assignNonNegative(double& field, double value) {
    if (std::isfinite(value) && value >= 0 && value != field) {
        field = value;
        mark();
    }
}

}  // namespace runtime::gl3d
