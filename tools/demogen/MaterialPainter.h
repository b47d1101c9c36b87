#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace demogen {

// The demo catalogue's material pictures. Carcass, back and profile pictures tile without a seam
// (the 3D view repeats them); door infills are stretched over a panel and need not.
class MaterialPainter {
  public:
    struct Wood {
        QColor early;  // the light wood between rings
        QColor late;   // the ring's dark edge
        QColor fibre;  // pores and fibres
        int rings;     // across the picture
        std::uint32_t seed;
    };

    // A wood decor with the grain running top to bottom.
    static QImage wood(const Wood& wood, int size = 512);
    // A matte plain colour with the faint texture of a melamine surface.
    static QImage plain(const QColor& colour, std::uint32_t seed, int size = 256);
    // Hardboard: the brown, fibrous back of a carcass.
    static QImage hardboard(std::uint32_t seed, int size = 256);
    // A mirror, silver or tinted, with a band of light across it.
    static QImage mirror(const QColor& top, const QColor& bottom, int size = 512);
    // Frosted glass: bright, cool and softly clouded.
    static QImage frostedGlass(int size = 512);
    // Back-painted glass: a deep colour with a glossy reflection.
    static QImage paintedGlass(const QColor& colour, int size = 512);
    // Brushed metal for door profiles: fine streaks along the profile.
    static QImage brushedMetal(const QColor& colour, std::uint32_t seed, int size = 256);
};

}  // namespace demogen
