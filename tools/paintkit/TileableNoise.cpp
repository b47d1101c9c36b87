/*
 * Turns hashed lattice corners into smooth, repeating noise. The octave sum calls the single-layer
 * lookup, which wraps cell indices to its period before hashing them, so opposite edges meet. Only
 * the seed is kept between calls.
 */
#include "TileableNoise.h"

#include <cmath>

namespace paintkit {

namespace {

// The remainder keeps the sign of i, so -1 with period 4 gives -1 and then 3; period must not be
// zero.
int wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

double smooth(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

double TileableNoise::hash(int x, int y) const {
    std::uint32_t h = seed_ * 0x9E3779B9u;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return double(h) / 4294967296.0;
}

double TileableNoise::value(double x, double y, int periodX, int periodY, int layer) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = wrap(int(fx), periodX);
    const int y0 = wrap(int(fy), periodY);
    // With period 4, cell 3 takes cell 0 as its right neighbour, which closes the seam.
    const int x1 = wrap(x0 + 1, periodX);
    const int y1 = wrap(y0 + 1, periodY);
    auto at = [&](int cx, int cy) { return hash(cx + layer * 7919, cy - layer * 104729); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

double TileableNoise::fractal(double u, double v, int cellsX, int cellsY, int octaves,
                              double persistence) const {
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        const int px = cellsX << o;
        const int py = cellsY << o;
        sum += amplitude * value(u * px, v * py, px, py, o + 1);
        weight += amplitude;
        amplitude *= persistence;
    }
    // Three octaves at persistence 0.5 divide by 1.75, keeping the range; with no octaves the
    // result is 0.5.
    return weight > 0 ? sum / weight : 0.5;
}

}  // namespace paintkit
