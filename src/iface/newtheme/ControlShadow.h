#pragma once

#include "runtime/display/DropShadow.h"

// The drop shadow of the step screens' cards, toggles and tool buttons: 2 points down and to the
// right (0.785 rad), black at alpha 0.2, blur 1, quality 0.5. The built-in toggles, the filling
// tools, the slider thumbs and the gallery's buttons take blur 0.5. cornerRadius follows the
// rounding of the skin it lies under, in points; the skin is solid.
inline runtime::DropShadow controlShadow(double blur = 1, double cornerRadius = 1) {
    return runtime::DropShadow{.distance = 2,
                               .angle = 0.785,
                               .color = Qt::black,
                               .alpha = 0.2,
                               .blur = blur,
                               .quality = 0.5,
                               .cornerRadius = cornerRadius,
                               .objectIsOpaque = true};
}

// The corners of the check toggles' skin, in points.
inline constexpr double kCheckSkinCorner = 3;
