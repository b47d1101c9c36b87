#pragma once

#include <QImage>

namespace themeatlasgen {

// The control skins, drawn in texture pixels to the size of the nine-slice grid that stretches each
// one: everything that must not stretch (rounded corners, outlines, the check mark) lies in the
// border the grid leaves, and the stretched bands are flat.
class SkinPainter {
  public:
    enum class State { Normal, Pressed, Disabled };
    enum class Tab { Step, Gallery, Selected };
    enum class Row { Normal, Selected, Disabled };

    static QImage button(State state);       // 8x8 for grid 2,2,4,4
    static QImage check(State state);        // 41x41 for grid 20,20,1,1; Pressed shows the check
    static QImage trigger(bool on);          // 20x20 for grid 8,8,4,4
    static QImage nav(bool pressed);         // 88x88, scaled whole
    static QImage row(Row look);             // Normal 30x34 (three grids), the others 6x6
    static QImage card();                    // 8x8 for grid 2,2,4,4
    static QImage sliderThumb(State state);  // 8x8 for grid 2,2,4,4
    static QImage sliderTrack();             // 8x8 for grid 2,2,4,4
    static QImage input(bool focused);       // 8x8, corners within 2 pixels
    static QImage header();                  // 4x4, flat: its 2x2 centre is tiled
    static QImage tab(Tab look);             // 30x32 for grid 14,0,2,32: the same on every row
};

}  // namespace themeatlasgen
