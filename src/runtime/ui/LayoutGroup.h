#pragma once

#include "runtime/signal/Signal.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <memory>
#include <vector>

namespace runtime::ui {

class Layout;

// A container that lays out its children with a layout (none: they stay where they are and the
// group measures their bounds), over an optional background skin. Adding, removing or resizing a
// child lays the group out again.
class LayoutGroup : public Control {
  public:
    LayoutGroup();
    ~LayoutGroup() override;
    StyleKind styleKind() const override { return styleKindOf<LayoutGroup>(); }

    Layout* layout() const { return layout_.get(); }
    bool hasLayout() const { return layout_ != nullptr; }
    void setLayout(std::shared_ptr<Layout> layout);

    void setBackgroundSkin(const Skin& skin);
    void setDisabledBackgroundSkin(const Skin& skin);

    // The children the layout places (the background is not one of them).
    std::vector<DisplayObject*> items() const;

  protected:
    void draw() override;
    void childResized(Control&) override;
    void childrenChanged() override;

  private:
    std::shared_ptr<Layout> layout_;
    ScopedConnection layoutChanged_;
    Skin background_;
    Skin disabledBackground_;
    SkinLayer backgroundLayer_;
};

}  // namespace runtime::ui
