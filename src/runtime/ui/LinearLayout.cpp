/*
 * Places items in a row or a column with one algorithm, written in terms of "along" and "across"
 * the axis. layout() works in passes whose order matters: sizes across, then percent sizes along,
 * then totals, then alignment and positions, each reading the sizes the one before has set. A side
 * given as NaN is measured from the items; a finite side is a box to share out and align in. The
 * returned size is what the items need, not the box.
 */
#include "runtime/ui/LinearLayout.h"

#include "runtime/ui/Control.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {

// Only controls have layout data; for other objects the percent helpers return NaN, so they keep
// their own size.
const LayoutData* dataOf(const DisplayObject* item) {
    auto* control = dynamic_cast<const Control*>(item);
    return control ? &control->layoutData() : nullptr;
}

double percentAlong(const DisplayObject* item, bool horizontal) {
    const LayoutData* data = dataOf(item);
    if (!data) {
        return std::nan("");
    }
    return horizontal ? data->percentWidth : data->percentHeight;
}

double percentAcross(const DisplayObject* item, bool horizontal) {
    const LayoutData* data = dataOf(item);
    if (!data) {
        return std::nan("");
    }
    return horizontal ? data->percentHeight : data->percentWidth;
}

}  // namespace

LinearLayout::LinearLayout(Direction direction) : direction_(direction) {}

void LinearLayout::setHorizontalAlign(HorizontalAlign align) {
    horizontalAlign_ = align;
    notifyChanged();
}

void LinearLayout::setVerticalAlign(VerticalAlign align) {
    verticalAlign_ = align;
    notifyChanged();
}

QSizeF LinearLayout::layout(const std::vector<DisplayObject*>& items, double width, double height) {
    const bool horizontal = direction_ == Direction::Horizontal;
    // "along" is the layout's axis, "across" the other one.
    const double padAlongStart = horizontal ? paddingLeft_ : paddingTop_;
    const double padAlongEnd = horizontal ? paddingRight_ : paddingBottom_;
    const double padAcrossStart = horizontal ? paddingTop_ : paddingLeft_;
    const double padAcrossEnd = horizontal ? paddingBottom_ : paddingRight_;
    const double boxAlong = horizontal ? width : height;
    const double boxAcross = horizontal ? height : width;
    const bool fixedAlong = std::isfinite(boxAlong);
    const bool fixedAcross = std::isfinite(boxAcross);
    // The 0 for a measured side is never used: both reads below are guarded by fixedAcross.
    const double innerAcross = fixedAcross ? std::max(0.0, boxAcross - padAcrossStart - padAcrossEnd) : 0;
    const bool justify =
        horizontal ? verticalAlign_ == VerticalAlign::Justify : horizontalAlign_ == HorizontalAlign::Justify;

    auto along = [horizontal](DisplayObject* item) { return horizontal ? item->width() : item->height(); };
    auto across = [horizontal](DisplayObject* item) { return horizontal ? item->height() : item->width(); };
    // Takes sizes as along and across; a NaN leaves that side of the item unchanged.
    auto resize = [horizontal](DisplayObject* item, double a, double c) {
        if (horizontal) {
            resizeItem(*item, a, c);
        } else {
            resizeItem(*item, c, a);
        }
    };

    // Across sizes first: they may change what an item measures along the axis (wrapped text).
    for (DisplayObject* item : items) {
        const double pct = percentAcross(item, horizontal);
        // Justify wins over a percent size across. A percentage is limited to 0..100, so 150 in an
        // inner size of 200 gives 200.
        if (fixedAcross && justify) {
            resize(item, std::nan(""), innerAcross);
        } else if (fixedAcross && std::isfinite(pct)) {
            resize(item, std::nan(""), innerAcross * std::clamp(pct, 0.0, 100.0) / 100);
        }
    }

    // Percent sizes along the axis share what the fixed items leave.
    const double gaps = items.empty() ? 0 : gap_ * double(items.size() - 1);
    // Without a fixed size along the axis there is nothing to share; percent items then count with
    // the size they already have.
    if (fixedAlong) {
        double fixedTotal = 0;
        double percentTotal = 0;
        for (DisplayObject* item : items) {
            const double pct = percentAlong(item, horizontal);
            if (std::isfinite(pct)) {
                percentTotal += std::max(0.0, pct);
            } else {
                fixedTotal += along(item);
            }
        }
        const double free = std::max(0.0, boxAlong - padAlongStart - padAlongEnd - gaps - fixedTotal);
        // Percentages adding up to more than 100 are scaled down to fit. With 300 free, two items
        // of 100 each give a scale of 0.5 and 150 apiece; a single item of 50 keeps scale 1 and
        // takes 150, leaving the rest for alignment.
        const double scale = percentTotal > 100 ? 100 / percentTotal : 1;
        for (DisplayObject* item : items) {
            const double pct = percentAlong(item, horizontal);
            if (std::isfinite(pct)) {
                // Rounding down keeps the shares from adding up to more than the free room.
                resize(item, std::floor(free * std::max(0.0, pct) * scale / 100), std::nan(""));
            }
        }
    }

    double total = 0;
    double widest = 0;
    // Totals are taken after the resizing above, so they hold the new sizes.
    for (DisplayObject* item : items) {
        total += along(item);
        widest = std::max(widest, across(item));
    }
    total += gaps;
    const double neededAlong = padAlongStart + total + padAlongEnd;
    const double neededAcross = padAcrossStart + widest + padAcrossEnd;
    const double boxA = fixedAlong ? boxAlong : neededAlong;
    const double boxC = fixedAcross ? boxAcross : neededAcross;
    const double roomAcross = boxC - padAcrossStart - padAcrossEnd;

    double position = padAlongStart;
    const double freeAlong = boxA - neededAlong;
    // Items that do not fit start at the leading padding and run over the far end, whatever the
    // alignment.
    if (freeAlong > 0) {
        const bool centre = horizontal ? horizontalAlign_ == HorizontalAlign::Center
                                       : verticalAlign_ == VerticalAlign::Middle;
        const bool end =
            horizontal ? horizontalAlign_ == HorizontalAlign::Right : verticalAlign_ == VerticalAlign::Bottom;
        // With a box of 300 and 200 needed, centring moves the start by 50 and end alignment by
        // 100. Justify along the axis matches neither and starts at the padding.
        position += centre ? freeAlong / 2 : end ? freeAlong : 0;
    }
    for (DisplayObject* item : items) {
        // On a measured side the room is known only once the widest item is found, so justified
        // items are stretched here: heights 20 and 35 both become 35.
        if (justify && !fixedAcross) {
            resize(item, std::nan(""), roomAcross);
        }
        const double size = across(item);
        double offset = padAcrossStart;
        const bool centre = horizontal ? verticalAlign_ == VerticalAlign::Middle
                                       : horizontalAlign_ == HorizontalAlign::Center;
        const bool end =
            horizontal ? verticalAlign_ == VerticalAlign::Bottom : horizontalAlign_ == HorizontalAlign::Right;
        if (centre) {
            // An item larger than the room gets a negative shift and sticks out equally on both
            // sides.
            offset += (roomAcross - size) / 2;
        } else if (end) {
            offset += roomAcross - size;
        }
        // Only the placed coordinate is rounded; position keeps its fraction so errors do not add
        // up. Three items 10.4 wide without gap or padding land at 0, 10 and 21.
        if (horizontal) {
            item->setPosition(std::round(position), std::round(offset));
        } else {
            item->setPosition(std::round(offset), std::round(position));
        }
        position += along(item) + gap_;
    }
    return horizontal ? QSizeF(neededAlong, neededAcross) : QSizeF(neededAcross, neededAlong);
}

}  // namespace runtime::ui
