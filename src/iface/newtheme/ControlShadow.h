#pragma once

#include "runtime/display/DropShadow.h"

// The drop shadow of the step screens' cards, toggles and tool buttons: 2 points down and to the
// right (0.785 rad), black at alpha 0.2, blur 1, quality 0.5. The built-in toggles, the filling
// tools, the slider thumbs and the gallery's buttons take blur 0.5. cornerRadius follows the
// rounding of the skin it lies under, in points; the skin is solid.
inline runtime::DropShadow controlShadow(double blur = 1, double cornerRadius = 1) {
    runtime::DropShadow look;
    look.distance = 2;
    look.angle = 0.785;
    look.color = Qt::black;
    look.alpha = 0.2;
    look.blur = blur;
    look.quality = 0.5;
    look.cornerRadius = cornerRadius;
    // Every skin these shadows lie under is solid.
    look.objectIsOpaque = true;
    return look;
}

// The corners of the check toggles' skin, in points.
inline constexpr double kCheckSkinCorner = 3;
