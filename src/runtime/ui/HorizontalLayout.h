#pragma once

#include "runtime/ui/LinearLayout.h"

namespace runtime::ui {

// A row: LinearLayout along x, items vertically centred by default.
class HorizontalLayout : public LinearLayout {
  public:
    HorizontalLayout();
};

}  // namespace runtime::ui
