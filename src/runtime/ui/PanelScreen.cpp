/*
 * Passes explicit sizes down to its one panel and takes the panel's resulting size as its own.
 */
#include "runtime/ui/PanelScreen.h"

#include "runtime/ui/Panel.h"

namespace runtime::ui {

PanelScreen::PanelScreen() : panel_(new Panel) {
    addChild(panel_);
}

PanelScreen::~PanelScreen() = default;

void PanelScreen::childResized(Control&) {
    // With both sides explicit, a panel resize cannot change the screen's size.
    if (needsWidth() || needsHeight()) {
        invalidate(InvalidLayout);
    }
}

void PanelScreen::draw() {
    if (!needsWidth()) {
        panel_->setWidth(explicitWidth());
    }
    if (!needsHeight()) {
        panel_->setHeight(explicitHeight());
    }
    saveMeasurements(panel_->width(), panel_->height());
}

}  // namespace runtime::ui
