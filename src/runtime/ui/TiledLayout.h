#pragma once

#include "runtime/ui/Layout.h"
#include "runtime/ui/LayoutAlign.h"

namespace runtime::ui {

// Items in rows of equal tiles (the largest item's size), wrapping at the box's width. Without a
// width, requestedColumnCount tiles make a row (0: all in one row).
class TiledLayout : public Layout {
  public:
    void setRequestedColumnCount(int count);
    void setHorizontalGap(double gap);
    void setVerticalGap(double gap);
    void setHorizontalAlign(HorizontalAlign align);

    QSizeF layout(const std::vector<DisplayObject*>& items, double width, double height) override;

  private:
    int requestedColumns_ = 0;
    double horizontalGap_ = -1;  // -1: the common gap
    double verticalGap_ = -1;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
};

}  // namespace runtime::ui
