#pragma once

#include "runtime/ui/Layout.h"
#include "runtime/ui/LayoutAlign.h"

namespace runtime::ui {

// Items one after another along an axis, gap apart, inside paddings. An item's percent size along
// the axis shares out the room the others leave; across the axis it is a share of the inner size.
class LinearLayout : public Layout {
  public:
    enum class Direction { Horizontal, Vertical };
    explicit LinearLayout(Direction direction);

    Direction direction() const { return direction_; }
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    void setVerticalAlign(VerticalAlign align);

    QSizeF layout(const std::vector<DisplayObject*>& items, double width, double height) override;

  private:
    Direction direction_;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
};

}  // namespace runtime::ui
