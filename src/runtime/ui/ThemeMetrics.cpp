/*
 * Derives a set of theme sizes from the defaults by one factor, so repeated calls do not compound.
 */
#include "runtime/ui/ThemeMetrics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace runtime::ui {

ThemeMetrics ThemeMetrics::scaled(double scale) {
    ThemeMetrics m;
    // A zero, negative or non-finite scale gives the unscaled defaults, which keeps unusable sizes
    // out of the theme.
    if (!std::isfinite(scale) || scale <= 0) {
        return m;
    }
    for (double* v : {&m.gridUnit, &m.controlSize, &m.wideControlSize, &m.popUpFillWidth, &m.gutter,
                      &m.smallGutter, &m.smallControlGutter, &m.focusPadding, &m.tabFocusPadding,
                      &m.fontSmall, &m.fontRegular, &m.fontLarge, &m.fontExtraLarge}) {
        *v = std::round(*v * scale);
    }
    // A hairline stays one point thick.
    m.borderWidth = std::max(1.0, std::floor(m.borderWidth * scale));
    return m;
}

}  // namespace runtime::ui
