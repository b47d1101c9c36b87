#pragma once

#include "runtime/signal/Signal.h"

#include <vector>

namespace runtime::ui {

class ToggleButton;

// Toggle buttons of which exactly one is selected (or none, before the first selection): selecting
// one deselects the others; tapping the selected one leaves it selected. changed() announces taps,
// and selections in code only when asked.
class ToggleGroup {
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    void addItem(ToggleButton* item);
    void removeAllItems();
    int count() const { return int(items_.size()); }
    ToggleButton* itemAt(int index) const;

    int selectedIndex() const { return selected_; }
    // -1 or an index out of range: no selection.
    void setSelectedIndex(int index, bool announce = false);

    Signal<>& changed() { return changed_; }

  private:
    void itemChanged(int index);
    void sync();

    std::vector<ToggleButton*> items_;
    ConnectionList connections_;
    int selected_ = -1;
    bool syncing_ = false;
    Signal<> changed_;
};

}  // namespace runtime::ui
