#pragma once

#include "runtime/display/TextFormat.h"

#include <QColor>
#include <QString>

// Texts drawn over the design (dimension numbers, door panel names) are light with a dark ring
// round every letter, so they read on the room photograph, the 3D view, the blueprint and paper.
namespace DrawingText {

inline const QColor kColour{0xFF, 0xFF, 0xFF};
inline const QColor kRing{0x1A, 0x18, 0x16};
constexpr double kRingWidth = 1.5;

// The ring put on a format of the theme's.
inline runtime::TextFormat ringed(runtime::TextFormat format) {
    format.outline = kRing;
    format.outlineWidth = kRingWidth;
    return format;
}

// The drawing's own text look at that size.
inline runtime::TextFormat format(double size) {
    runtime::TextFormat format;
    format.font = QStringLiteral("Roboto");
    format.size = size;
    format.color = kColour;
    return ringed(format);
}

}  // namespace DrawingText
