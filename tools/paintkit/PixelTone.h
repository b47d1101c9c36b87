#pragma once

#include <QRgb>

#include <algorithm>
#include <cmath>

namespace paintkit {

// Per-pixel tone arithmetic of the painted surfaces, on opaque RGB values, rounded to the nearest
// channel value.

// a blended toward b by t (clamped to 0..1).
inline QRgb blend(QRgb a, QRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Every channel times k, kept within 0..255.
inline QRgb scaled(QRgb c, double k) {
    auto ch = [k](int x) { return std::clamp(int(std::lround(x * k)), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

// A bell of the given width around centre: 1 there, falling off smoothly.
inline double gauss(double x, double centre, double width) {
    const double d = (x - centre) / width;
    return std::exp(-d * d);
}

}  // namespace paintkit
