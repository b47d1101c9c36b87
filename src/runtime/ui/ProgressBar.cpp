/*
 * Draws a background and, inside its padding, a fill whose length follows the value's place in the
 * range. The setters only store and invalidate; draw() turns the stored state into sizes.
 */
#include "runtime/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

ProgressBar::ProgressBar() : backgroundLayer_(*this, 0), fillLayer_(*this, -1) {}

// A maximum below the minimum is raised to it, which keeps the bounds valid for std::clamp. The
// value is then clamped again: 8 in 0 to 10 becomes 5 when the range shrinks to 0 to 5.
void ProgressBar::setRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        return;
    }
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
    invalidate(InvalidData);
}

void ProgressBar::setValue(double value) {
    // NaN would pass through the clamp and be stored, so it is refused; infinities end up at the
    // nearer bound.
    if (std::isnan(value)) {
        return;
    }
    value = std::clamp(value, minimum_, maximum_);
    if (value != value_) {
        value_ = value;
        invalidate(InvalidData);
    }
}

void ProgressBar::setDirection(Direction direction) {
    direction_ = direction;
    invalidate(InvalidLayout);
}

void ProgressBar::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void ProgressBar::setFillSkin(const Skin& skin) {
    fill_ = skin;
    invalidate(InvalidSkin);
}

void ProgressBar::setPadding(double padding) {
    padding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

void ProgressBar::draw() {
    const QSizeF natural = background_.naturalSize();
    saveMeasurements(natural.width(), natural.height());
    const double w = actualWidth();
    const double h = actualHeight();
    backgroundLayer_.show(background_, w, h);
    // An empty range gives 0 instead of a division by zero, so the fill is hidden.
    const double ratio = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    const double innerW = std::max(0.0, w - 2 * padding_);
    const double innerH = std::max(0.0, h - 2 * padding_);
    if (ratio <= 0) {
        fillLayer_.hideAll();
        fillSize_ = QSizeF();
        return;
    }
    if (direction_ == Direction::Horizontal) {
        fillSize_ = QSizeF(std::round(innerW * ratio), innerH);
        if (DisplayObject* fill = fillLayer_.show(fill_, fillSize_.width(), fillSize_.height())) {
            fill->setPosition(padding_, padding_);
        }
    } else {
        fillSize_ = QSizeF(innerW, std::round(innerH * ratio));
        if (DisplayObject* fill = fillLayer_.show(fill_, fillSize_.width(), fillSize_.height())) {
            // A vertical bar grows from the bottom: at ratio 0.75, height 104 and padding 2, the
            // inner height is 100, the fill 75 and its top 27.
            fill->setPosition(padding_, padding_ + innerH - fillSize_.height());
        }
    }
}

}  // namespace runtime::ui
