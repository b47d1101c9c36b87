/*
 * Shows a string through one child text field. The setters record a value and invalidate, and
 * draw() carries the recorded state over to the field, measures the text, saves that size and then
 * fits the field to the actual size.
 */
#include "runtime/ui/Label.h"

#include "runtime/display/TextField.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {
// Stands for "no limit" while measuring; a wrap width that still equals it leaves wrapping out of
// the measurement.
constexpr double kUnbounded = 1e6;
}

Label::Label(const QString& text) : text_(text), field_(new TextField(0, 0, text)) {
    field_->setTouchable(false);
    addChild(field_);
    setHitsEmptyArea(false);
}

void Label::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        invalidate(InvalidData);
    }
}

void Label::setTextFormat(const TextFormat& format) {
    format_ = format;
    invalidate(InvalidStyles);
}

void Label::setDisabledTextFormat(const TextFormat& format) {
    disabledFormat_ = format;
    invalidate(InvalidStyles);
}

void Label::setWordWrap(bool wrap) {
    if (wrap != wordWrap_) {
        wordWrap_ = wrap;
        invalidate(InvalidStyles);
    }
}

void Label::setElided(bool elided) {
    if (elided != elided_) {
        elided_ = elided;
        invalidate(InvalidStyles);
    }
}

void Label::setSmallestScale(double scale) {
    // A value that is not finite turns shrinking off, and 0.02 is raised to 0.1, so the type never
    // reaches size zero.
    scale = std::isfinite(scale) ? std::clamp(scale, 0.1, 1.0) : 1;
    if (scale != smallestScale_) {
        smallestScale_ = scale;
        invalidate(InvalidStyles);
    }
}

void Label::initialize() {}

void Label::draw() {
    field_->setFormat(!isEnabled() && disabledFormat_ ? *disabledFormat_ : format_);
    field_->setText(text_);
    field_->setWordWrap(wordWrap_);

    const QFontMetricsF metrics(field_->font());
    double wrapWidth = kUnbounded;
    if (wordWrap_) {
        if (!needsWidth()) {
            wrapWidth = explicitWidth();
        } else if (std::isfinite(maxWidth())) {
            wrapWidth = maxWidth();
        }
    }
    const int flags = int(format_.horizontalAlign | Qt::AlignTop) |
                      (wordWrap_ && wrapWidth < kUnbounded ? int(Qt::TextWordWrap) : 0);
    QRectF needed =
        text_.isEmpty() ? QRectF() : metrics.boundingRect(QRectF(0, 0, wrapWidth, kUnbounded), flags, text_);
    const double w = std::ceil(needed.width());
    // At least one line high, so an empty label keeps the height of its font.
    const double h = std::ceil(std::max(needed.height(), metrics.height()));
    saveMeasurements(w, h);
    // Too narrow for the unwrapped text: smaller type, then an ellipsis.
    const bool shrinks = smallestScale_ < 1 && !wordWrap_ && !text_.isEmpty();
    field_->setElided(elided_ || shrinks);
    if (shrinks && needed.width() > actualWidth() && needed.width() > 0) {
        TextFormat smaller = field_->format();
        // With size 20, a text 200 wide and a label 150 wide, this gives floor(15) = 15. At a
        // width of 80 it would give 8, but a smallest scale of 0.6 holds it at 12 and the ellipsis
        // takes the rest.
        smaller.size = std::max(smaller.size * smallestScale_,
                                std::floor(smaller.size * actualWidth() / needed.width()));
        field_->setFormat(smaller);
    }
    field_->setSize(actualWidth(), actualHeight());
}

}  // namespace runtime::ui
