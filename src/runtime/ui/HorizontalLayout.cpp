/*
 * Fixes LinearLayout to the horizontal axis and replaces its Top default with Middle.
 */
#include "runtime/ui/HorizontalLayout.h"

namespace runtime::ui {

HorizontalLayout::HorizontalLayout() : LinearLayout(Direction::Horizontal) {
    setVerticalAlign(VerticalAlign::Middle);
}

}  // namespace runtime::ui
