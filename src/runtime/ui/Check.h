#pragma once

#include "runtime/ui/ToggleButton.h"

namespace runtime::ui {

// A check box: a toggle button whose icon is the box and whose label sits beside it. A kind of its
// own for the theme.
class Check : public ToggleButton {
  public:
    explicit Check(const QString& label = QString());
    StyleKind styleKind() const override { return styleKindOf<Check>(); }
};

}  // namespace runtime::ui
