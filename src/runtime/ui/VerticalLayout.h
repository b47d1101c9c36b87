#pragma once

#include "runtime/ui/LinearLayout.h"

namespace runtime::ui {

// A column: LinearLayout along y.
class VerticalLayout : public LinearLayout {
  public:
    VerticalLayout();
};

}  // namespace runtime::ui
