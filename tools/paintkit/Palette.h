#pragma once

#include <QColor>

namespace paintkit {

// The application's palette; every drawn picture takes its colours from here.
namespace palette {
inline const QColor kAccent(0x26, 0x67, 0x92);     // buttons, highlighted parts of icons
inline const QColor kSelection(0x29, 0x7F, 0xB8);  // selected rows
inline const QColor kText(0x1A, 0x18, 0x16);       // text and icon outlines
inline const QColor kPanel(0xF2, 0xF2, 0xEA);      // panels and light backgrounds
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
}  // namespace palette

// a with alpha (0..1) applied.
inline QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

// Linear mix of two colours, t = 0 gives a.
inline QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

}  // namespace paintkit
