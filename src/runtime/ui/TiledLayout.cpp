/*
 * Places items in a grid of equal tiles and returns the size the grid needs. The setters store a
 * value and notify; the arithmetic is in layout(), which measures the largest item, settles the
 * column count, and then positions each item from its index. Positions are rounded to whole
 * points, while the returned size is not.
 */
#include "runtime/ui/TiledLayout.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

void TiledLayout::setRequestedColumnCount(int count) {
    requestedColumns_ = std::max(0, count);
    notifyChanged();
}

void TiledLayout::setHorizontalGap(double gap) {
    horizontalGap_ = gap;
    notifyChanged();
}

void TiledLayout::setVerticalGap(double gap) {
    verticalGap_ = gap;
    notifyChanged();
}

void TiledLayout::setHorizontalAlign(HorizontalAlign align) {
    horizontalAlign_ = align;
    notifyChanged();
}

QSizeF TiledLayout::layout(const std::vector<DisplayObject*>& items, double width, double) {
    // A negative own gap means that the common gap_ applies; 0 is a real gap.
    const double hGap = horizontalGap_ >= 0 ? horizontalGap_ : gap_;
    const double vGap = verticalGap_ >= 0 ? verticalGap_ : gap_;
    double tileW = 0;
    double tileH = 0;
    for (DisplayObject* item : items) {
        tileW = std::max(tileW, item->width());
        tileH = std::max(tileH, item->height());
    }
    const int count = int(items.size());
    int columns = requestedColumns_ > 0 ? requestedColumns_ : std::max(1, count);
    if (std::isfinite(width)) {
        const double inner = width - paddingLeft_ - paddingRight_;
        // A row of n tiles has only n - 1 gaps, so one gap is added to the inner width before
        // dividing: inner 320, tile 100 and gap 10 give 330 / 110 = 3 columns.
        columns = tileW + hGap > 0 ? std::max(1, int(std::floor((inner + hGap) / (tileW + hGap)))) : 1;
    }
    columns = std::max(1, std::min(columns, std::max(1, count)));
    // Division rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const double gridW = columns * tileW + (columns - 1) * hGap;
    const double gridH = rows * tileH + std::max(0, rows - 1) * vGap;
    const double neededW = paddingLeft_ + gridW + paddingRight_;
    double startX = paddingLeft_;
    if (std::isfinite(width) && width > neededW) {
        const double free = width - neededW;
        startX += horizontalAlign_ == HorizontalAlign::Center  ? free / 2
                  : horizontalAlign_ == HorizontalAlign::Right ? free
                                                               : 0;
    }
    for (int i = 0; i < count; ++i) {
        DisplayObject* item = items[i];
        const int column = i % columns;
        const int row = i / columns;
        // An item smaller than the tile is centred in it.
        const double x = startX + column * (tileW + hGap) + (tileW - item->width()) / 2;
        const double y = paddingTop_ + row * (tileH + vGap) + (tileH - item->height()) / 2;
        item->setPosition(std::round(x), std::round(y));
    }
    return QSizeF(neededW, paddingTop_ + gridH + paddingBottom_);
}

}  // namespace runtime::ui
