/*
 * Measures and places a group's children, then shows the background at the resulting size. Changes
 * to the layout, the children or a child's size only invalidate; draw() does the work, running the
 * layout once to learn the needed size and again if the final box differs. Without a layout it
 * only measures.
 */
#include "runtime/ui/LayoutGroup.h"

#include "runtime/ui/Layout.h"

#include <cmath>

namespace runtime::ui {

LayoutGroup::LayoutGroup() : backgroundLayer_(*this, 0) {
    setHitsEmptyArea(false);
}

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    layout_ = std::move(layout);
    // The connection follows the layout in use; without a layout an empty Connection takes its
    // place.
    layoutChanged_ = layout_ ? layout_->changed().add([this] { invalidate(InvalidLayout); }) : Connection();
    invalidate(InvalidLayout);
}

void LayoutGroup::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    // A group with a background is a surface: touches on it stop there.
    setHitsEmptyArea(!skin.isNone());
    invalidate(InvalidSkin);
}

void LayoutGroup::setDisabledBackgroundSkin(const Skin& skin) {
    disabledBackground_ = skin;
    invalidate(InvalidSkin);
}

std::vector<DisplayObject*> LayoutGroup::items() const {
    std::vector<DisplayObject*> result;
    for (DisplayObject* child : children()) {
        if (backgroundLayer_.owns(child)) {
            continue;
        }
        // Only controls carry layout data, so other display objects are always included.
        if (auto* control = dynamic_cast<Control*>(child);
            control && !control->layoutData().includeInLayout) {
            continue;
        }
        result.push_back(child);
    }
    return result;
}

void LayoutGroup::childResized(Control&) {
    invalidate(InvalidLayout);
}

void LayoutGroup::childrenChanged() {
    invalidate(InvalidLayout);
}

void LayoutGroup::draw() {
    const std::vector<DisplayObject*> laidOut = items();
    QSizeF needed;
    if (layout_) {
        // NaN tells the layout to measure that side instead of filling a given size.
        needed = layout_->layout(laidOut, needsWidth() ? std::nan("") : explicitWidth(),
                                 needsHeight() ? std::nan("") : explicitHeight());
    } else {
        for (DisplayObject* item : laidOut) {
            // The furthest edges count, not the sizes: an item whose bounds run from 20 to 70
            // needs 70.
            const QRectF b = item->bounds();
            needed = QSizeF(std::max(needed.width(), b.right()), std::max(needed.height(), b.bottom()));
        }
    }
    const QSizeF skinSize = background_.naturalSize();
    saveMeasurements(std::max(needed.width(), skinSize.width()),
                     std::max(needed.height(), skinSize.height()));
    // When the box equals the needed size, the first pass already placed everything. Otherwise
    // this pass gets two finite sides, so alignment and percent sizes in a LinearLayout can use
    // the room.
    if (layout_ && (actualWidth() != needed.width() || actualHeight() != needed.height())) {
        // Measured, then clamped or given a larger skin: place the items in the final box.
        layout_->layout(laidOut, actualWidth(), actualHeight());
    }
    // The disabled skin replaces the normal one only when set; the measurement above uses the
    // normal skin in either case.
    const Skin& skin = !isEnabled() && !disabledBackground_.isNone() ? disabledBackground_ : background_;
    backgroundLayer_.show(skin, actualWidth(), actualHeight());
}

}  // namespace runtime::ui
