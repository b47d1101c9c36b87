#pragma once

#include "rovu/main/Data.h"

namespace testsupport {

// The drawing area the editor tests lay designs out in: 600 x 500 points about (400, 300), with
// 6-point shelves in 3D. Set before the controllers are made, as the start-up sets its own.
inline void useTestDrawingArea() {
    Data::MAX_WID = 600;
    Data::MAX_HEI = 500;
    Data::CENTER_X = 400;
    Data::CENTER_Y = 300;
    Data::POLKA_SIZE_3D = 6;
}

}  // namespace testsupport
