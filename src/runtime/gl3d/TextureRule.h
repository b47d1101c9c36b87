#pragma once

#include <algorithm>

namespace runtime::gl3d {

// What the 3D engine accepts as a texture: both sides powers of two, none above the largest side.
struct TextureRule {
    static constexpr int kMaxSide = 2048;

    static constexpr bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

    static constexpr bool accepts(int width, int height) {
        return isPowerOfTwo(width) && isPowerOfTwo(height) && width <= kMaxSide && height <= kMaxSide;
    }

    // The smallest power of two not below n, capped at the largest side; 1 for n below 1.
    static constexpr int sideFor(int n) {
        int side = 1;
        while (side < n && side < kMaxSide) {
            side *= 2;
        }
        return std::min(side, kMaxSide);
    }
};

}  // namespace runtime::gl3d
