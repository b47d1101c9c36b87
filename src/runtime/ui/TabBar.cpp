/*
 * Builds one toggle button per tab item and lets a toggle group hold the selection. The items are
 * only stored until initialize() runs; from then on setTabs() rebuilds the buttons at once. The
 * group's changes are passed on through changed(), and draw() measures the buttons and then shares
 * out the bar's length.
 */
#include "runtime/ui/TabBar.h"

#include "runtime/ui/ToggleButton.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

TabBar::TabBar() {
    groupChanged_ = group_.changed().add([this] { changed_.dispatch(); });
}

TabBar::~TabBar() = default;

void TabBar::setTabs(std::vector<TabItem> tabs) {
    tabs_ = std::move(tabs);
    if (isInitialized()) {
        rebuild();
    }
    invalidate(InvalidData);
}

void TabBar::setSelectedIndex(int index, bool announce) {
    group_.setSelectedIndex(index, announce);
}

const TabItem* TabBar::selectedItem() const {
    const int index = group_.selectedIndex();
    // The pointer leads into tabs_, so it holds only until the next setTabs(); an index outside
    // the items gives nullptr.
    return index >= 0 && index < int(tabs_.size()) ? &tabs_[index] : nullptr;
}

void TabBar::setDirection(Direction direction) {
    direction_ = direction;
    invalidate(InvalidLayout);
}

void TabBar::setGap(double gap) {
    // A NaN or infinite gap would spread to the size and position of the tabs in draw().
    gap_ = std::isfinite(gap) ? gap : 0;
    invalidate(InvalidLayout);
}

void TabBar::setTabInitializer(std::function<void(ToggleButton&, const TabItem&)> initializer) {
    initializer_ = std::move(initializer);
}

void TabBar::childResized(Control&) {
    invalidate(InvalidLayout);
}

void TabBar::initialize() {
    rebuild();
}

void TabBar::rebuild() {
    for (int i = 0; i < group_.count(); ++i) {
        // The group is the list the old buttons are reached through, so they leave the bar before
        // it is emptied.
        group_.itemAt(i)->removeFromParent(true);
    }
    group_.removeAllItems();
    for (const TabItem& item : tabs_) {
        auto* tab = new ToggleButton(item.label);
        // The name must be there before addChild(), as the theme reads names when a control first
        // reaches the stage.
        tab->addStyleName(tabStyleName_.isEmpty() ? kTabStyleName : tabStyleName_);
        if (item.icon) {
            tab->setDefaultIcon(Skin::stretched(item.icon, item.iconScale));
        }
        if (initializer_) {
            initializer_(*tab, item);
        }
        addChild(tab);
        group_.addItem(tab);
    }
    group_.setSelectedIndex(tabs_.empty() ? -1 : 0, false);
}

void TabBar::draw() {
    const int n = group_.count();
    const bool horizontal = direction_ == Direction::Horizontal;
    // Tabs share the length equally: without a length of its own the bar is long enough for each
    // to be as long as the longest.
    double longest = 0;
    double across = 0;
    for (int i = 0; i < n; ++i) {
        ToggleButton* tab = group_.itemAt(i);
        if (horizontal) {
            // Drops the length set by the previous pass, which would otherwise be measured as the
            // tab's own.
            tab->clearExplicitWidth();
        } else {
            tab->clearExplicitHeight();
        }
        longest = std::max(longest, horizontal ? tab->width() : tab->height());
        across = std::max(across, horizontal ? tab->height() : tab->width());
    }
    const double along = n * longest + (n > 1 ? gap_ * (n - 1) : 0);
    saveMeasurements(horizontal ? along : across, horizontal ? across : along);
    const double length = horizontal ? actualWidth() : actualHeight();
    const double thickness = horizontal ? actualHeight() : actualWidth();
    // With length 300, gap 10 and three tabs this is 93.33; the tabs start at 0, 103 and 206 and
    // are 93, 93 and 94 long.
    const double each = n > 0 ? std::max(0.0, (length - gap_ * (n - 1)) / n) : 0;
    double position = 0;
    for (int i = 0; i < n; ++i) {
        ToggleButton* tab = group_.itemAt(i);
        // Whole points: the last tab takes what rounding left.
        const double next = i == n - 1 ? length : std::round(position + each);
        if (horizontal) {
            tab->setSize(next - position, thickness);
            tab->setPosition(position, 0);
        } else {
            tab->setSize(thickness, next - position);
            tab->setPosition(0, position);
        }
        position = next + gap_;
    }
}

}  // namespace runtime::ui
