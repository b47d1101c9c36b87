/*
 * Holds the gap and paddings that layouts share and dispatches changed() after each setting, so
 * that containers can lay out again.
 */
#include "runtime/ui/Layout.h"

#include "runtime/ui/Control.h"

#include <cmath>

namespace runtime::ui {

Layout::~Layout() = default;

void Layout::setGap(double gap) {
    // A NaN or infinite gap would spread into every position computed from it, so it becomes 0.
    gap_ = std::isfinite(gap) ? gap : 0;
    notifyChanged();
}

void Layout::setPadding(double padding) {
    setPaddings(padding, padding, padding, padding);
}

void Layout::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    notifyChanged();
}

void Layout::resizeItem(DisplayObject& item, double width, double height) {
    if (auto* control = dynamic_cast<Control*>(&item)) {
        // A NaN side is left as it is, which lets callers size one side only; negative sizes
        // become 0.
        if (std::isfinite(width)) {
            control->setWidth(std::max(0.0, width));
        }
        if (std::isfinite(height)) {
            control->setHeight(std::max(0.0, height));
        }
    }
}

}  // namespace runtime::ui
