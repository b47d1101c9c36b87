/*
 * Makes each picture by a per-pixel formula: a lambda maps a position in the unit square to a
 * colour, a shared loop fills the image with it, and a grain pass roughens the result. The
 * formulas mix two colours or scale one, using noise and, on shiny surfaces, soft bands of light.
 * Seeds come from the caller or are constants; no clock or random device is read here.
 */
#include "MaterialPainter.h"

#include "ImageFinish.h"
#include "PixelTone.h"
#include "TileableNoise.h"

#include <algorithm>
#include <cmath>

namespace demogen {

using namespace paintkit;

namespace {

// u and v run from 0 up to but not including 1: at size 256 the last column has u = 255/256. A
// pattern with period 1 therefore continues into the next tile without a doubled column.
template <class Shade>
QImage paint(int size, Shade shade) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = double(y) / size;
        for (int x = 0; x < size; ++x) {
            line[x] = shade(double(x) / size, v);
        }
    }
    return image;
}

}  // namespace

QImage MaterialPainter::wood(const Wood& wood, int size) {
    const TileableNoise noise(wood.seed);
    const QRgb early = wood.early.rgb();
    const QRgb late = wood.late.rgb();
    const QRgb fibre = wood.fibre.rgb();
    QImage image = paint(size, [&](double u, double v) {
        // Rings drift gently along the board; a whole number of them across keeps the tile seamless.
        const double drift = noise.fractal(u, v, 2, 1, 3) - 0.5;
        const double wobble = noise.fractal(u, v, 6, 2, 2) - 0.5;
        const double t = u * wood.rings + drift * 1.4 + wobble * 0.35;
        // The fourth power keeps most of a ring light and darkens it late: 0.5 gives 0.06, 0.9
        // gives 0.66, and the next ring starts at 0 again. floor also copes with a negative t,
        // which drift can cause near the left edge: -0.2 becomes 0.8.
        const double band = std::pow(t - std::floor(t), 4);
        const double fibres = noise.fractal(u, v, 180, 2, 2);
        const double pores = noise.value(u * size, v * 16, size, 16, 5);
        QRgb c = blend(early, late, 0.6 * band + 0.18 * wobble + 0.1);
        // Only noise above the threshold marks the wood, and max keeps the weight from going
        // negative: 0.57 here gives 0.08.
        c = blend(c, fibre, std::max(0.0, fibres - 0.47) * 0.8);
        return blend(c, fibre, std::max(0.0, pores - 0.8) * 1.5);
    });
    ImageFinish::grain(image, 2, wood.seed + 1);
    return image;
}

QImage MaterialPainter::plain(const QColor& colour, std::uint32_t seed, int size) {
    const TileableNoise noise(seed);
    const QRgb base = colour.rgb();
    QImage image = paint(size, [&](double u, double v) {
        const double cloud = noise.fractal(u, v, 4, 4, 3) - 0.5;
        // The period is an integer division, so an even size is needed for u * size / 2 to end
        // exactly on it: 256 gives 128 for both.
        const double speck = noise.value(u * size / 2, v * size / 2, size / 2, size / 2, 3) - 0.5;
        return scaled(base, 1 + 0.025 * cloud + 0.02 * speck);
    });
    ImageFinish::grain(image, 1, seed + 1);
    return image;
}

QImage MaterialPainter::hardboard(std::uint32_t seed, int size) {
    const TileableNoise noise(seed);
    const QRgb light = qRgb(0xA8, 0x7A, 0x52);
    const QRgb dark = qRgb(0x7A, 0x52, 0x33);
    QImage image = paint(size, [&](double u, double v) {
        const double fibres = noise.fractal(u, v, 48, 48, 4);
        const double blotch = noise.fractal(u, v, 3, 3, 2);
        return blend(light, dark, 0.25 + 0.6 * (fibres - 0.5) + 0.3 * (blotch - 0.5));
    });
    ImageFinish::grain(image, 4, seed + 1);
    return image;
}

QImage MaterialPainter::mirror(const QColor& top, const QColor& bottom, int size) {
    const TileableNoise noise(71);
    QImage image = paint(size, [&](double u, double v) {
        // The weight runs from 0 in the top right corner to 1 in the bottom left, so it needs no
        // clamping.
        QRgb c = blend(top.rgb(), bottom.rgb(), 0.1 + 0.8 * v - 0.2 * (u - 0.5));
        // d is constant along lines from lower left to upper right, which slants the bands of
        // light.
        const double d = (u + v) / 2;
        const double sheen =
            0.5 * gauss(d, 0.34, 0.08) + 0.3 * gauss(d, 0.47, 0.02) + 0.15 * gauss(d, 0.72, 0.05);
        c = blend(c, qRgb(0xFB, 0xFC, 0xFE), sheen);
        return scaled(c, 1 + 0.03 * (noise.fractal(u, v, 3, 3, 3) - 0.5));
    });
    ImageFinish::grain(image, 2, 72);
    return image;
}

QImage MaterialPainter::frostedGlass(int size) {
    const TileableNoise noise(81);
    const QRgb light = qRgb(0xF1, 0xF5, 0xF6);
    const QRgb cool = qRgb(0xC9, 0xD8, 0xDC);
    QImage image = paint(size, [&](double u, double v) {
        const double cloud = noise.fractal(u, v, 5, 5, 4);
        const double edge = 1 - gauss(u, 0.5, 0.7) * gauss(v, 0.5, 0.7);
        return blend(light, cool, 0.2 + 0.5 * (cloud - 0.5) + 0.5 * edge);
    });
    // The blur comes after the grain to soften it into the clouding; the other order would leave
    // sharp specks.
    ImageFinish::grain(image, 5, 82);
    ImageFinish::blur(image, 1);
    return image;
}

QImage MaterialPainter::paintedGlass(const QColor& colour, int size) {
    const QRgb base = colour.rgb();
    const QRgb deep = scaled(base, 0.8);
    QImage image = paint(size, [&](double u, double v) {
        QRgb c = blend(base, deep, v * 0.8 + 0.1);
        const double d = (u * 0.7 + v * 0.3);
        return blend(c, qRgb(0xFF, 0xFF, 0xFF), 0.28 * gauss(d, 0.3, 0.12) + 0.12 * gauss(d, 0.62, 0.03));
    });
    ImageFinish::grain(image, 1, 91);
    return image;
}

QImage MaterialPainter::brushedMetal(const QColor& colour, std::uint32_t seed, int size) {
    const TileableNoise noise(seed);
    const QRgb base = colour.rgb();
    QImage image = paint(size, [&](double u, double v) {
        // This noise changes slowly with u and quickly with v, which draws the streaks
        // horizontally.
        const double streak = noise.fractal(u, v, 1, 96, 3) - 0.5;
        const double fine = noise.value(u * 4, v * size, 4, size, 2) - 0.5;
        const double sheen = gauss(v, 0.35, 0.25) * 0.12;
        return scaled(base, 1 + 0.12 * streak + 0.06 * fine + sheen);
    });
    ImageFinish::grain(image, 2, seed + 1);
    return image;
}

}  // namespace demogen
