#pragma once

#include "runtime/ui/Scroller.h"

#include <memory>
#include <vector>

namespace runtime::ui {

class Layout;
class LayoutGroup;

// A scrolling container of display objects, laid out by an optional layout. Items go in with
// addItem (not addChild, which would put them outside the scrolled area). With horizontal
// scrolling off, the items are laid out to the container's width.
class ScrollContainer : public Scroller {
  public:
    ScrollContainer();
    ~ScrollContainer() override;
    StyleKind styleKind() const override { return styleKindOf<ScrollContainer>(); }

    DisplayObject* addItem(DisplayObject* item);
    DisplayObject* addItemAt(DisplayObject* item, int index);
    // Without dispose the item is returned and belongs to the caller.
    DisplayObject* removeItem(DisplayObject* item, bool dispose = false);
    void removeItems(bool dispose = true);
    int numItems() const;
    DisplayObject* itemAt(int index) const;

    Layout* layout() const;
    bool hasLayout() const { return layout() != nullptr; }
    void setLayout(std::shared_ptr<Layout> layout);
    // The group holding the items.
    LayoutGroup& contentGroup() { return *group_; }

  protected:
    QSizeF layoutContent(double viewWidth, double viewHeight) override;
    void childResized(Control& child) override;

  private:
    LayoutGroup* group_;
};

}  // namespace runtime::ui
