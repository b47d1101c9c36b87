#pragma once

#include <QImage>

namespace themeatlasgen {

// The icons of the six step tabs (40 points) and of the header's 3D toggle and gallery button
// (32 points). The step icons sit on the light tab skins, the 3D icon on the yellow toggle, the
// gallery icon on an accent button.
class StepIconPainter {
  public:
    static QImage size();       // a carcass between its width and height dimensions
    static QImage builtIn();    // a carcass standing in a niche of walls
    static QImage materials();  // a fan of material swatches
    static QImage filling();    // a carcass with shelves and a hanging rail
    static QImage doors();      // two sliding doors on their rails
    static QImage result();     // a document ending in a sum
    static QImage mode3d();     // a cube
    static QImage gallery();    // a stack of pictures
};

}  // namespace themeatlasgen
