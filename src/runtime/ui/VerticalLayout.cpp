/*
 * Sets the direction of LinearLayout to vertical; the layout work stays in the base.
 */
#include "runtime/ui/VerticalLayout.h"

namespace runtime::ui {

VerticalLayout::VerticalLayout() : LinearLayout(Direction::Vertical) {}

}  // namespace runtime::ui
