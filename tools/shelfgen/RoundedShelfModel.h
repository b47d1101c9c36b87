#pragma once

// The rounded-shelf model: a quarter disc, the shelf of an open side unit whose outer front corner is
// rounded. In the file's frame (z up) its square corner is at the origin, the disc of radius 1 lies in
// x 0 .. 1 and y 0 .. 1, and it is 0.15 thick (z 0 .. 0.15). The 3D view scales it to the shelf's box.

#include "ThreeDsWriter.h"

#include <cmath>
#include <numbers>

namespace shelfgen {

class RoundedShelfModel {
  public:
    static constexpr int kArcSegments = 24;
    static constexpr float kRadius = 1.0f;
    static constexpr float kThickness = 0.15f;

    static ThreeDsObject build() {
        ThreeDsObject shelf;
        shelf.name = "RoundShelf";
        const float h = kThickness;
        const float step = std::numbers::pi_v<float> / 2 / kArcSegments;
        const float arcLength = std::numbers::pi_v<float> / 2 * kRadius;

        auto vertex = [&](float x, float y, float z, float u, float v) {
            shelf.vertices.insert(shelf.vertices.end(), {x, y, z});
            shelf.uvs.insert(shelf.uvs.end(), {u, v});
            return static_cast<std::uint16_t>(shelf.vertices.size() / 3 - 1);
        };
        auto triangle = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint32_t group) {
            shelf.triangles.insert(shelf.triangles.end(), {a, b, c});
            shelf.smoothing.push_back(group);
        };

        // Top (z = h) and bottom (z = 0) caps: fans from the square corner, the picture laid flat.
        for (int side = 0; side < 2; ++side) {
            const bool top = side == 0;
            const float z = top ? h : 0;
            const std::uint16_t centre = vertex(0, 0, z, 0, 0);
            std::uint16_t previous = 0;
            for (int i = 0; i <= kArcSegments; ++i) {
                const float a = step * i;
                const float x = kRadius * std::cos(a);
                const float y = kRadius * std::sin(a);
                const std::uint16_t current = vertex(x, y, z, x / kRadius, y / kRadius);
                if (i > 0) {
                    if (top) {
                        triangle(centre, previous, current, 1);
                    } else {
                        triangle(centre, current, previous, 2);
                    }
                }
                previous = current;
            }
        }

        // The curved edge, smooth all round.
        for (int i = 0; i < kArcSegments; ++i) {
            const float a0 = step * i;
            const float a1 = step * (i + 1);
            const float u0 = arcLength * i / kArcSegments;
            const float u1 = arcLength * (i + 1) / kArcSegments;
            const std::uint16_t b0 = vertex(kRadius * std::cos(a0), kRadius * std::sin(a0), 0, u0, 0);
            const std::uint16_t b1 = vertex(kRadius * std::cos(a1), kRadius * std::sin(a1), 0, u1, 0);
            const std::uint16_t t1 = vertex(kRadius * std::cos(a1), kRadius * std::sin(a1), h, u1, h);
            const std::uint16_t t0 = vertex(kRadius * std::cos(a0), kRadius * std::sin(a0), h, u0, h);
            triangle(b0, b1, t1, 4);
            triangle(b0, t1, t0, 4);
        }

        // The two straight edges: along x facing -y, along y facing -x.
        {
            const std::uint16_t a = vertex(0, 0, 0, 0, 0);
            const std::uint16_t b = vertex(kRadius, 0, 0, kRadius, 0);
            const std::uint16_t c = vertex(kRadius, 0, h, kRadius, h);
            const std::uint16_t d = vertex(0, 0, h, 0, h);
            triangle(a, b, c, 8);
            triangle(a, c, d, 8);
        }
        {
            const std::uint16_t a = vertex(0, kRadius, 0, 0, 0);
            const std::uint16_t b = vertex(0, 0, 0, kRadius, 0);
            const std::uint16_t c = vertex(0, 0, h, kRadius, h);
            const std::uint16_t d = vertex(0, kRadius, h, 0, h);
            triangle(a, b, c, 16);
            triangle(a, c, d, 16);
        }
        return shelf;
    }

    static std::vector<std::uint8_t> file() { return ThreeDsWriter::write({build()}); }
};

}  // namespace shelfgen
