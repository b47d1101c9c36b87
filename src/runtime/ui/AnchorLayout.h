#pragma once

#include "runtime/ui/Layout.h"

namespace runtime::ui {

// Each control item is pinned by its LayoutData: to the container's edges (left, right, top,
// bottom; both of a pair stretch it) or offset from its centre. Items without anchors keep their
// position. Paddings inset the edges.
class AnchorLayout : public Layout {
  public:
    QSizeF layout(const std::vector<DisplayObject*>& items, double width, double height) override;
};

}  // namespace runtime::ui
