#pragma once

#include <limits>

namespace runtime::ui {

// What a layout may read about one item beyond its size. NaN means "not set".
struct LayoutData {
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    // Share of the container's free room along the layout's axis (and across it), 0..100.
    double percentWidth = kUnset;
    double percentHeight = kUnset;
    // Anchor layout: distances from the container's edges, or offsets from its centre.
    double left = kUnset;
    double right = kUnset;
    double top = kUnset;
    double bottom = kUnset;
    double horizontalCenter = kUnset;
    double verticalCenter = kUnset;
    // false: the layout skips the item (it stays where it is).
    bool includeInLayout = true;
};

}  // namespace runtime::ui
