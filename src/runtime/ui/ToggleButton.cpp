/*
 * Holds a button's selected state: a tap runs the base trigger first, then flips the state through
 * setSelected, which invalidates before it signals.
 */
#include "runtime/ui/ToggleButton.h"

namespace runtime::ui {

ToggleButton::ToggleButton(const QString& label) : Button(label) {}

void ToggleButton::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    invalidate(InvalidSelected | InvalidState);
    changed_.dispatch();
}

void ToggleButton::trigger() {
    Button::trigger();
    if (toggle_) {
        setSelected(!selected_);
    }
}

}  // namespace runtime::ui
