#include "runtime/ui/ItemRenderer.h"

namespace runtime::ui {

ItemRenderer::~ItemRenderer() = default;

void ItemRenderer::setIndex(int index) {
    if (index != index_) {
        index_ = index;
        itemChanged();
    }
}

void ItemRenderer::setOwner(Control* owner) {
    if (owner != owner_) {
        owner_ = owner;
        itemChanged();
    }
}

void ItemRenderer::setData(const QVariant& data) {
    // Rows of application objects compare by identity; always redraw on a set.
    data_ = data;
    itemChanged();
}

void ItemRenderer::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    selectionChanged();
    changed_.dispatch(*this);
}

}  // namespace runtime::ui
