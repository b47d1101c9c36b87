/*
 * Places items by their distances from the edges or centre of a container, in two passes. The
 * first finds the size the items need, which stands in for a width or height the caller leaves
 * open; the second stretches and positions the controls in the resulting box. The needed size is
 * returned even when the box was given.
 */
#include "runtime/ui/AnchorLayout.h"

#include "runtime/ui/Control.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {

// An anchor or size that is NaN or infinite counts as not set.
bool set(double v) {
    return std::isfinite(v);
}

}  // namespace

QSizeF AnchorLayout::layout(const std::vector<DisplayObject*>& items, double width, double height) {
    // The size the items ask for, when the container measures.
    double neededW = 0;
    double neededH = 0;
    for (DisplayObject* item : items) {
        auto* control = dynamic_cast<Control*>(item);
        const LayoutData none;
        const LayoutData& d = control ? control->layoutData() : none;
        // An item with neither side anchored counts from its current x: at x 30, width 100 and
        // paddings of 10, it needs 20 + 100, and the container 140.
        const double left = set(d.left) ? d.left : (set(d.right) ? 0 : item->x() - paddingLeft_);
        const double right = set(d.right) ? d.right : 0;
        const double top = set(d.top) ? d.top : (set(d.bottom) ? 0 : item->y() - paddingTop_);
        const double bottom = set(d.bottom) ? d.bottom : 0;
        neededW = std::max(neededW, left + item->width() + right);
        neededH = std::max(neededH, top + item->height() + bottom);
    }
    neededW += paddingLeft_ + paddingRight_;
    neededH += paddingTop_ + paddingBottom_;
    const double boxW = set(width) ? width : neededW;
    const double boxH = set(height) ? height : neededH;
    const double innerW = boxW - paddingLeft_ - paddingRight_;
    const double innerH = boxH - paddingTop_ - paddingBottom_;

    for (DisplayObject* item : items) {
        auto* control = dynamic_cast<Control*>(item);
        // Plain display objects carry no anchors: they stay where they are, though the first pass
        // has counted them.
        if (!control) {
            continue;
        }
        const LayoutData& d = control->layoutData();
        // Opposite anchors stretch the item: an inner width of 300 with left 20 and right 30 gives
        // 250. This comes before placing, which reads the item's size.
        if (set(d.left) && set(d.right)) {
            resizeItem(*item, innerW - d.left - d.right, std::nan(""));
        }
        if (set(d.top) && set(d.bottom)) {
            resizeItem(*item, std::nan(""), innerH - d.top - d.bottom);
        }
        double x = item->x();
        double y = item->y();
        // Left wins over right, and right over the centre offset. With padding 10, inner width 300
        // and an item 100 wide, right 20 gives x 190 and a centre offset of 5 gives 115. With none
        // set, x is only rounded.
        if (set(d.left)) {
            x = paddingLeft_ + d.left;
        } else if (set(d.right)) {
            x = paddingLeft_ + innerW - d.right - item->width();
        } else if (set(d.horizontalCenter)) {
            x = paddingLeft_ + (innerW - item->width()) / 2 + d.horizontalCenter;
        }
        if (set(d.top)) {
            y = paddingTop_ + d.top;
        } else if (set(d.bottom)) {
            y = paddingTop_ + innerH - d.bottom - item->height();
        } else if (set(d.verticalCenter)) {
            y = paddingTop_ + (innerH - item->height()) / 2 + d.verticalCenter;
        }
        item->setPosition(std::round(x), std::round(y));
    }
    return QSizeF(neededW, neededH);
}

}  // namespace runtime::ui
