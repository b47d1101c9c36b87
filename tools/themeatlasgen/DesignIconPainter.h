#pragma once

#include <QImage>

namespace themeatlasgen {

// The icons the size and built-in steps put on their big check toggles (60 points).
class DesignIconPainter {
  public:
    enum class Side { Left, Right, Top, Bottom, Back };

    // The carcass with open extension shelves on one side (Left or Right), highlighted.
    static QImage sideExtension(Side side);
    // The extension's shelves seen from above: a square corner or a rounded one.
    static QImage extensionShelves(bool rounded);
    // The carcass in its niche, with the side that is built in highlighted as a wall.
    static QImage builtInSide(Side side);
};

}  // namespace themeatlasgen
