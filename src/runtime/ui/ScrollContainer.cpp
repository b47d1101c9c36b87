/*
 * Puts a LayoutGroup inside the scrolled content and forwards item and layout calls to it, so
 * Scroller handles the movement and the group the arrangement.
 */
#include "runtime/ui/ScrollContainer.h"

#include "runtime/ui/LayoutGroup.h"

#include <cmath>

namespace runtime::ui {

ScrollContainer::ScrollContainer() : group_(new LayoutGroup) {
    content().addChild(group_);
}

ScrollContainer::~ScrollContainer() = default;

DisplayObject* ScrollContainer::addItem(DisplayObject* item) {
    return group_->addChild(item);
}

DisplayObject* ScrollContainer::addItemAt(DisplayObject* item, int index) {
    return group_->addChildAt(item, index);
}

DisplayObject* ScrollContainer::removeItem(DisplayObject* item, bool dispose) {
    return group_->removeChild(item, dispose);
}

void ScrollContainer::removeItems(bool dispose) {
    for (DisplayObject* item : group_->items()) {
        group_->removeChild(item, dispose);
    }
}

int ScrollContainer::numItems() const {
    return int(group_->items().size());
}

DisplayObject* ScrollContainer::itemAt(int index) const {
    const auto items = group_->items();
    return index >= 0 && index < int(items.size()) ? items[index] : nullptr;
}

Layout* ScrollContainer::layout() const {
    return group_->layout();
}

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
    group_->setLayout(std::move(layout));
}

// A change in the group's size alters the scroll range, so the content is laid out again.
void ScrollContainer::childResized(Control&) {
    invalidate(InvalidLayout);
}

// The group is held to the view only along an axis that cannot scroll and whose view size is known
// (NaN means it is not). Elsewhere it takes its own size: 500 wide in a view of 300 leaves 200 to
// scroll.
QSizeF ScrollContainer::layoutContent(double viewWidth, double viewHeight) {
    if (std::isfinite(viewWidth) && horizontalScrollPolicy() == ScrollPolicy::Off) {
        group_->setWidth(viewWidth);
    } else {
        group_->clearExplicitWidth();
    }
    if (std::isfinite(viewHeight) && verticalScrollPolicy() == ScrollPolicy::Off) {
        group_->setHeight(viewHeight);
    } else {
        group_->clearExplicitHeight();
    }
    // The size is current only after validation, so this comes before reading it.
    group_->validate();
    return QSizeF(group_->width(), group_->height());
}

}  // namespace runtime::ui
