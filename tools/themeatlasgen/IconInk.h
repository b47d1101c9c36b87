#pragma once

#include <QColor>

namespace themeatlasgen {

// The colours one icon is drawn in. Most icons sit on light panels, rows and buttons; those on the
// header bar, the accent buttons and the nav buttons are drawn light.
struct IconInk {
    QColor line;    // outlines and strokes
    QColor body;    // the filled inside of outlined shapes
    QColor accent;  // the part the icon is about
    QColor tint;    // soft fills behind the accent

    static IconInk onLight();
    static IconInk onDark();
};

}  // namespace themeatlasgen
