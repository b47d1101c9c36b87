/*
 * Passes a screen's events to its subscribers; the base measures itself as zero by zero.
 */
#include "runtime/ui/Screen.h"

namespace runtime::ui {

Screen::Screen() {
    setHitsEmptyArea(false);
}

Screen::~Screen() = default;

void Screen::dispatchScreenEvent(const QString& event) {
    events_.dispatch(event);
}

void Screen::draw() {
    saveMeasurements(0, 0);
}

}  // namespace runtime::ui
