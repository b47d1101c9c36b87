#pragma once

#include <QImage>

namespace assetgen {

// The material pictures of the 3D view and of the scheme's background. Each tiles without a seam and
// has power-of-two sides, since the 3D engine repeats them.
class SurfacePainter {
  public:
    // Light wood-decor chipboard, the default material; grain runs top to bottom.
    static QImage chipboard(int size = 512);
    // The mirror infill: a cool silver with a soft diagonal sheen (stretched over a door, not tiled).
    static QImage mirror(int size = 512);
    // Oak floor boards, staggered rows running left to right.
    static QImage parquet(int size = 512);
    // A painted plaster wall, faint enough that its repeats do not show.
    static QImage wall(int size = 512);
    // The blueprint tile: a blue ground with minor and major grid lines.
    static QImage blueprint(int size = 256);
};

}  // namespace assetgen
