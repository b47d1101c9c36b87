/*
 * Keeps one index as the truth about the selection and pushes it to the buttons. A button's change
 * signal arrives in itemChanged, which moves the index or restores the button, and sync() then
 * writes the state of each item.
 */
#include "runtime/ui/ToggleGroup.h"

#include "runtime/ui/ToggleButton.h"

namespace runtime::ui {

void ToggleGroup::addItem(ToggleButton* item) {
    if (!item) {
        return;
    }
    const int index = int(items_.size());
    items_.push_back(item);
    // The handler keeps the index, not the pointer, which holds because items are only appended or
    // all removed together.
    connections_ += item->changed().add([this, index] { itemChanged(index); });
    if (item->isSelected() && selected_ < 0) {
        selected_ = index;
    }
    sync();
}

void ToggleGroup::removeAllItems() {
    connections_.clear();
    items_.clear();
    selected_ = -1;
}

ToggleButton* ToggleGroup::itemAt(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[index] : nullptr;
}

void ToggleGroup::setSelectedIndex(int index, bool announce) {
    if (index < 0 || index >= int(items_.size())) {
        index = -1;
    }
    if (index == selected_) {
        return;
    }
    selected_ = index;
    sync();
    if (announce) {
        changed_.dispatch();
    }
}

void ToggleGroup::itemChanged(int index) {
    if (syncing_) {
        return;
    }
    if (items_[index]->isSelected()) {
        setSelectedIndex(index, true);
    } else {
        // A tap on the selected item: it stays selected.
        sync();
    }
}

void ToggleGroup::sync() {
    // setSelected makes the items signal, and the flag keeps itemChanged from taking that for a
    // tap.
    syncing_ = true;
    for (int i = 0; i < int(items_.size()); ++i) {
        items_[i]->setSelected(i == selected_);
    }
    syncing_ = false;
}

}  // namespace runtime::ui
