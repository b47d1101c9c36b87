/*
 * Turns slider moves and field edits into one stored whole number, currentValue_, and hands the
 * editor to the callback when the user changes it. Each control has a handler that writes the
 * number on to the other, and updateInput_ silences the slider's handler while the code itself
 * moves the slider. A typed number outside the optional limits is not stored and only raises the
 * refusal display, which the next slider move, accepted entry or outside write takes down.
 */
#include "iface/elements/HoryzontalGroup.h"

#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRowGap = 10;
constexpr double kSliderGap = 8;

}  // namespace

HoryzontalGroup::HoryzontalGroup(Callback callback, int value, int minimum, int maximum, const QString& label,
                                 int fieldPercent)
    : callback_(std::move(callback)),
      slider_(new runtime::ui::Slider),
      field_(new runtime::ui::TextInput),
      label_(new runtime::ui::Label(label)),
      currentValue_(value) {
    using namespace runtime::ui;
    auto column = std::make_shared<VerticalLayout>();
    column->setGap(kSliderGap);
    column->setHorizontalAlign(HorizontalAlign::Justify);
    setLayout(column);

    label_->addStyleName(LABEL_STYLE);
    field_->addStyleName(FIELD_STYLE);
    field_->setRestrict(QStringLiteral("0-9"));
    // With no minus sign and at most five digits, a typed number lies between 0 and 99999 and fits
    // an int.
    field_->setMaxChars(kMaxDigits);
    field_->setNumericKeyboard(true);
    field_->setText(QString::number(value));
    field_->layoutData().percentWidth = fieldPercent;

    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(kRowGap);
    row->setVerticalAlign(VerticalAlign::Middle);
    auto* labelAndField = new LayoutGroup;
    labelAndField->setLayout(row);
    labelAndField->addChild(label_);
    labelAndField->addChild(field_);

    slider_->setCustomThumbStyleName(THUMB_STYLE);
    slider_->setCustomMinimumTrackStyleName(TRACK_STYLE);
    slider_->setCustomMaximumTrackStyleName(TRACK_STYLE);
    slider_->setRange(minimum, maximum);
    slider_->setStep(kDefaultStep);
    slider_->setValue(value);

    addChild(labelAndField);
    addChild(slider_);
    // Connected after the starting values are in place, so building the editor calls no callback.
    connections_ += slider_->changed().add([this] { sliderChanged(); });
    connections_ += field_->changed().add([this] { fieldChanged(); });
    // A refused number is not left behind: the field shows the value the editor holds again when it
    // is left or its entry is ended.
    const auto restore = [this] {
        if (refusing_) {
            field_->setText(QString::number(currentValue_));
            showRefusal(false);
        }
    };
    connections_ += field_->focusOut().add(restore);
    connections_ += field_->enterPressed().add(restore);
}

HoryzontalGroup::~HoryzontalGroup() {
    connections_.clear();
}

int HoryzontalGroup::fieldNumber() const {
    // Only digits can be typed, at most five of them; anything unreadable counts as 0.
    bool ok = false;
    const int number = field_->text().toInt(&ok);
    return ok ? number : 0;
}

bool HoryzontalGroup::withinLimits(int value) const {
    return !limits_ || (value >= limits_->first && value <= limits_->second);
}

void HoryzontalGroup::showRefusal(bool refusing) {
    refusing_ = refusing;
    field_->setShowsError(refusing);
    if (limitsLabel_) {
        limitsLabel_->setVisible(refusing);
        limitsLabel_->layoutData().includeInLayout = refusing;
        invalidate(runtime::ui::InvalidLayout);
    }
}

void HoryzontalGroup::setLimits(int minimum, int maximum) {
    // A maximum below the minimum is raised to it: 50 and 20 become 50 to 50. The stored value is
    // not fitted to new limits.
    limits_ = {minimum, std::max(minimum, maximum)};
    updateInput_ = false;
    slider_->setRange(limits_->first, limits_->second);
    updateInput_ = true;
    if (!limitsLabel_) {
        limitsLabel_ = new runtime::ui::Label;
        limitsLabel_->addStyleName(LIMITS_STYLE);
        addChildAt(limitsLabel_, 1);
        // Nothing can be refused before the first limits exist, so this hides the new label.
        showRefusal(refusing_);
    }
    limitsLabel_->setText(QStringLiteral("%1 – %2").arg(limits_->first).arg(limits_->second));
}

void HoryzontalGroup::sliderChanged() {
    if (!updateInput_) {
        return;
    }
    showRefusal(false);
    const int value = static_cast<int>(std::lround(slider_->value()));
    // The field is compared too because a refused number may still stand in it. The refusal has
    // just been taken down, so leaving the field would no longer restore the text; it has to be
    // rewritten here.
    if (value == currentValue_ && value == fieldNumber()) {
        return;
    }
    field_->setText(QString::number(value));
    currentValue_ = value;
    if (callback_) {
        callback_(*this);
    }
}

void HoryzontalGroup::fieldChanged() {
    updateInput_ = false;
    const int number = fieldNumber();
    // Judged on every edit: with 300 stored and limits 100 to 900, typing 250 is refused at 2 and
    // at 25 and taken at 250.
    showRefusal(!withinLimits(number));
    // Against the value, not the slider: a typed 8000 after a typed 9000 is a change even though
    // the slider stood at 8000 all along.
    if (!refusing_ && number != currentValue_) {
        currentValue_ = number;
        slider_->setValue(number);
        if (callback_) {
            callback_(*this);
        }
    }
    updateInput_ = true;
}

void HoryzontalGroup::setCurrentValue(int value) {
    showRefusal(false);
    updateInput_ = false;
    // Stored before the text is written: if that raises the field's change, fieldChanged finds the
    // same number and calls nothing. The limits are not checked here.
    currentValue_ = value;
    slider_->setValue(value);
    field_->setText(QString::number(value));
    updateInput_ = true;
}

void HoryzontalGroup::setEnabled(bool enabled) {
    LayoutGroup::setEnabled(enabled);
    slider_->setEnabled(enabled);
    field_->setEnabled(enabled);
}

bool HoryzontalGroup::getEnabled() const {
    return slider_->isEnabled();
}

void HoryzontalGroup::setStep(unsigned step) {
    updateInput_ = false;
    // A new step may shift the slider; with its handler silenced, the stored value and the field
    // stay as they are.
    slider_->setStep(step);
    updateInput_ = true;
}

void HoryzontalGroup::setLabel(const QString& text) {
    label_->setText(text);
}
