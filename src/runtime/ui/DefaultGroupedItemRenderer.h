#pragma once

#include "runtime/ui/DefaultItemRenderer.h"

namespace runtime::ui {

// The toolkit's row of a grouped list: the list row, under a kind of its own for the theme.
class DefaultGroupedItemRenderer : public DefaultItemRenderer {
  public:
    StyleKind styleKind() const override { return styleKindOf<DefaultGroupedItemRenderer>(); }
};

}  // namespace runtime::ui
