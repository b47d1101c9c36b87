/*
 * Turns a collection of groups into a flat run of header, item and footer controls and stacks them
 * in the scroller's content. Changes to data or style only set dirty_; the next layoutContent()
 * makes the rows anew, so lookups by place see the rows of the last layout until then. Selection
 * is held here as a pair and pushed out to the renderers, whose own changes come back through
 * onRendererChanged(). binding_ marks the list's own writes, so that they are not taken for a
 * user's choice.
 */
#include "runtime/ui/GroupedList.h"

#include "runtime/ui/DefaultGroupedItemRenderer.h"
#include "runtime/ui/GroupHeaderRenderer.h"
#include "runtime/ui/ItemRenderer.h"

#include <cmath>

namespace runtime::ui {

GroupedList::GroupedList() {
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    factory_ = [] { return new DefaultGroupedItemRenderer; };
}

GroupedList::~GroupedList() = default;

void GroupedList::setDataProvider(GroupedListCollectionPtr data) {
    data_ = std::move(data);
    dataChanged_ = data_ ? data_->changed().add([this] {
        dirty_ = true;
        // Clears the pair before the new rows are made, so an old place cannot select an unrelated
        // item. It announces a change only if something was selected.
        setSelectedLocation(-1, -1);
        invalidate(InvalidData);
    })
                         : Connection();
    dirty_ = true;
    setSelectedLocation(-1, -1);
    invalidate(InvalidData);
}

void GroupedList::setItemRendererFactory(RendererFactory factory) {
    // An empty factory is ignored and the current one stays, since rebuild() calls it without a
    // test and calling an empty std::function throws.
    if (factory) {
        factory_ = std::move(factory);
        dirty_ = true;
        invalidate(InvalidData);
    }
}

void GroupedList::setItemRendererInitializer(std::function<void(ItemRenderer&)> initializer) {
    // Rows already made are left as they are; the initializer runs on those a later rebuild()
    // makes.
    initializer_ = std::move(initializer);
}

void GroupedList::setInsetStyle(bool inset) {
    inset_ = inset;
    dirty_ = true;
    invalidate(InvalidData);
}

void GroupedList::setCustomItemStyleName(const QString& name) {
    itemName_ = name;
    dirty_ = true;
    invalidate(InvalidData);
}

void GroupedList::setGap(double gap) {
    // NaN or infinity would spoil the position of each row after the first, so both count as no
    // gap.
    gap_ = std::isfinite(gap) ? gap : 0;
    invalidate(InvalidLayout);
}

void GroupedList::setGroupGap(double gap) {
    groupGap_ = std::isfinite(gap) ? gap : 0;
    invalidate(InvalidLayout);
}

// A pair that names no item becomes (-1, -1), so a bad place clears the selection. The pair is
// stored and the renderers updated before the signal goes out, so listeners see the finished
// state.
void GroupedList::setSelectedLocation(int group, int item) {
    if (!data_ || item < 0 || item >= data_->itemCount(group)) {
        group = -1;
        item = -1;
    }
    if (group == selectedGroup_ && item == selectedItem_) {
        return;
    }
    selectedGroup_ = group;
    selectedItem_ = item;
    binding_ = true;
    for (const Row& row : rows_) {
        if (row.renderer) {
            row.renderer->setSelected(row.group == group && row.item == item);
        }
    }
    binding_ = false;
    changed_.dispatch();
}

QVariant GroupedList::selectedItem() const {
    return data_ ? data_->item(selectedGroup_, selectedItem_) : QVariant();
}

ItemRenderer* GroupedList::rendererFor(int group, int item) const {
    for (const Row& row : rows_) {
        if (row.group == group && row.item == item) {
            return row.renderer;
        }
    }
    return nullptr;
}

GroupHeaderRenderer* GroupedList::headerFor(int group) const {
    for (const Row& row : rows_) {
        if (row.group == group && row.item == -1) {
            // The cast holds because rebuild() gives item -1 only to a GroupHeaderRenderer.
            return static_cast<GroupHeaderRenderer*>(row.control);
        }
    }
    return nullptr;
}

QString GroupedList::itemStyleName(int index, int count) const {
    if (!itemName_.isEmpty()) {
        return itemName_;
    }
    // Tested first, because a lone row is both first and last. In a group of three, indexes 0, 1
    // and 2 get the first, middle and last names.
    if (count == 1) {
        return inset_ ? kInsetSingleItemStyleName : kSingleItemStyleName;
    }
    if (index == 0) {
        return inset_ ? kInsetFirstItemStyleName : kFirstItemStyleName;
    }
    if (index == count - 1) {
        return inset_ ? kInsetLastItemStyleName : kLastItemStyleName;
    }
    return inset_ ? kInsetItemStyleName : kItemStyleName;
}

void GroupedList::onRendererChanged(ItemRenderer& renderer) {
    if (binding_) {
        return;
    }
    for (const Row& row : rows_) {
        if (row.renderer == &renderer) {
            if (renderer.isSelected()) {
                setSelectedLocation(row.group, row.item);
            } else {
                // A row cannot clear the list's selection by itself: it is set back to what the
                // stored pair says, with binding_ up so that this write does not come back here.
                binding_ = true;
                renderer.setSelected(row.group == selectedGroup_ && row.item == selectedItem_);
                binding_ = false;
            }
            return;
        }
    }
}

void GroupedList::rebuild() {
    // Small lists (settings, menus): every row is made; a new set of groups makes them anew, so
    // that each row's style name matches its place.
    for (const Row& row : rows_) {
        row.control->removeFromParent(true);
    }
    rows_.clear();
    if (!data_) {
        return;
    }
    for (int g = 0; g < data_->groupCount(); ++g) {
        const ListGroup& group = *data_->group(g);
        if (group.header.isValid()) {
            auto* header = new GroupHeaderRenderer;
            // The style name goes on before addChild(), because the theme applies a control's look
            // once, when it first joins a tree with a toolkit. Item rows below keep the same
            // order.
            header->addStyleName(!headerName_.isEmpty() ? headerName_
                                 : inset_               ? kInsetHeaderStyleName
                                                        : kHeaderStyleName);
            header->setData(group.header);
            content().addChild(header);
            rows_.push_back(Row{g, -1, header, nullptr});
        }
        const int count = int(group.items.size());
        for (int i = 0; i < count; ++i) {
            ItemRenderer* renderer = factory_();
            if (!renderer) {
                renderer = new DefaultGroupedItemRenderer;
            }
            Control& control = renderer->control();
            control.addStyleName(itemStyleName(i, count));
            if (initializer_) {
                initializer_(*renderer);
            }
            binding_ = true;
            renderer->setOwner(this);
            renderer->setIndex(i);
            renderer->setData(group.items[i]);
            renderer->setSelected(g == selectedGroup_ && i == selectedItem_);
            binding_ = false;
            renderer->changed().add([this](ItemRenderer& r) { onRendererChanged(r); });
            content().addChild(&control);
            rows_.push_back(Row{g, i, &control, renderer});
        }
        if (group.footer.isValid()) {
            auto* footer = new GroupHeaderRenderer;
            footer->addStyleName(!footerName_.isEmpty() ? footerName_
                                 : inset_               ? kInsetFooterStyleName
                                                        : kFooterStyleName);
            footer->setData(group.footer);
            content().addChild(footer);
            rows_.push_back(Row{g, -2, footer, nullptr});
        }
    }
}

QSizeF GroupedList::layoutContent(double viewWidth, double) {
    if (dirty_) {
        // Cleared before the call, so a factory or initializer that marks the list dirty again
        // gets another rebuild at the next layout.
        dirty_ = false;
        rebuild();
    }
    double y = 0;
    double widest = 0;
    int lastGroup = -1;
    for (const Row& row : rows_) {
        // No gap comes before the first row. Two rows of 40 in one group and one in the next, with
        // gap 2 and group gap 10, start at 0, 42 and 92, for a total of 132.
        if (lastGroup >= 0 && row.group != lastGroup) {
            y += groupGap_;
        } else if (lastGroup >= 0) {
            y += gap_;
        }
        lastGroup = row.group;
        if (std::isfinite(viewWidth)) {
            row.control->setWidth(viewWidth);
        }
        // Only the position is rounded; y keeps its fraction, so rounding errors do not add up
        // down the list.
        row.control->setPosition(0, std::round(y));
        y += row.control->height();
        widest = std::max(widest, row.control->width());
    }
    return QSizeF(std::isfinite(viewWidth) ? viewWidth : widest, y);
}

}  // namespace runtime::ui
