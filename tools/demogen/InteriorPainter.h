#pragma once

#include <QColor>
#include <QImage>

namespace demogen {

// Room pictures the user can put behind the wardrobe: a room seen from the front, its back wall
// plain in the middle where the wardrobe stands.
class InteriorPainter {
  public:
    struct Room {
        QColor backWall;
        QColor sideWall;
        QColor floorNear;
        QColor floorFar;
        bool windowOnLeft;
        QColor rug;  // invalid: no rug
    };

    static QImage room(const Room& room, int width = 1024, int height = 768);
};

}  // namespace demogen
