#pragma once

#include <cstdint>

namespace paintkit {

// Smooth value noise on an integer lattice that repeats with a chosen period, so that a texture built
// from it tiles without seams. Deterministic for a seed: the committed pictures come out the same on
// every run and every machine (no std distributions, whose output differs between libraries).
class TileableNoise {
  public:
    explicit TileableNoise(std::uint32_t seed) : seed_(seed) {}

    // Noise in [0, 1] at lattice coordinates (x, y), repeating every periodX cells along x and
    // periodY cells along y. Different layers give unrelated noise.
    double value(double x, double y, int periodX, int periodY, int layer = 0) const;

    // Octaves of value() over the unit tile: (u, v) in [0, 1) wraps, the first octave has
    // cellsX by cellsY cells and each further one twice as many at `persistence` of the amplitude.
    // The result is normalised to [0, 1].
    double fractal(double u, double v, int cellsX, int cellsY, int octaves, double persistence = 0.5) const;

    // A hash of (x, y) in [0, 1), for per-cell choices (plank tones, star positions).
    double hash(int x, int y) const;

  private:
    std::uint32_t seed_;
};

}  // namespace paintkit
