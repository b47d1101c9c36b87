/*
 * Turns taps, drags, keys and calls from code into one on/off state, and draws it as a thumb on a
 * track. setSelected() is where the state changes: it stores the value, marks the control for
 * redrawing and announces the change at once, so listeners run before the thumb has moved. draw()
 * later measures the parts and either starts a slide or puts the thumb at rest. Between those
 * passes a drag or a running slide owns the thumb's position, and draw() leaves it alone.
 */
#include "runtime/ui/ToggleSwitch.h"

#include "runtime/display/Juggler.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {
constexpr double kSlideSeconds = 0.15;
// Horizontal travel in points; a finger that moved exactly 6 still counts as a tap.
constexpr double kDragThreshold = 6;
}  // namespace

ToggleSwitch::ToggleSwitch() {
    onTouch().add(this, &ToggleSwitch::handleTouch);
    setFocusable(true);
}

// A disabled switch still reports these keys as used, without changing state.
bool ToggleSwitch::keyPressed(Qt::Key key) {
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    if (isEnabled()) {
        setSelected(!selected_, true);
    }
    return true;
}

ToggleSwitch::~ToggleSwitch() = default;

void ToggleSwitch::setSelected(bool selected, bool animate) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    // slideThumb() dereferences both the toolkit and the thumb, so without either the next draw()
    // places the thumb directly. A change without animation also cancels a slide requested but not
    // yet started.
    animating_ = animate && toolkit() && thumb_;
    invalidate(InvalidSelected);
    changed_.dispatch();
}

void ToggleSwitch::setOnText(const QString& text) {
    onText_ = text;
    invalidate(InvalidData);
}

void ToggleSwitch::setOffText(const QString& text) {
    offText_ = text;
    invalidate(InvalidData);
}

// Without a disabled format, draw() uses the normal one in both states.
void ToggleSwitch::setOnLabelFormat(const TextFormat& format, std::optional<TextFormat> disabled) {
    onFormat_ = format;
    onDisabledFormat_ = std::move(disabled);
    invalidate(InvalidStyles);
}

void ToggleSwitch::setOffLabelFormat(const TextFormat& format, std::optional<TextFormat> disabled) {
    offFormat_ = format;
    offDisabledFormat_ = std::move(disabled);
    invalidate(InvalidStyles);
}

void ToggleSwitch::setPadding(double padding) {
    padding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

// The order of the addChild() calls is the stacking order: tracks, then labels, then the thumb on
// top. The parts take no touches or focus, so both go to the switch itself. The track layout is
// read here, so it has to be set before this runs.
void ToggleSwitch::initialize() {
    auto part = [this](const QString& name) {
        auto* button = new Button;
        button->addStyleName(name);
        button->setTouchable(false);
        button->setFocusable(false);
        addChild(button);
        return button;
    };
    onTrack_ = part(kOnTrackStyleName);
    if (trackLayout_ == TrackLayout::Split) {
        offTrack_ = part(kOffTrackStyleName);
    }
    onLabel_ = new TextField(0, 0);
    offLabel_ = new TextField(0, 0);
    for (TextField* label : {onLabel_, offLabel_}) {
        label->setTouchable(false);
        label->setAutoSize(TextAutoSize::Both);
        addChild(label);
    }
    thumb_ = part(kThumbStyleName);
}

// Width 100, padding 2 and a thumb of 40 leave 100 - 4 - 40 = 56 points of travel; a switch too
// narrow for its thumb gives 0.
double ToggleSwitch::thumbTravel() const {
    return std::max(0.0, actualWidth() - 2 * padding_ - (thumb_ ? thumb_->width() : 0));
}

void ToggleSwitch::placeThumb(double x) {
    thumb_->setX(std::round(std::clamp(x, padding_, padding_ + thumbTravel())));
    // At rest the whole track shows the state; in between the halves meet under the thumb.
    double split = thumb_->x() + thumb_->width() / 2;
    // Half a point of tolerance, because x was rounded. With width 100, padding 2 and a thumb of
    // 40, x = 30 splits the track at 50, x = 58 gives it all to the on half and x = 2 all to the
    // off half.
    if (thumb_->x() >= padding_ + thumbTravel() - 0.5) {
        split = actualWidth();
    } else if (thumb_->x() <= padding_ + 0.5) {
        split = 0;
    }
    if (offTrack_) {
        onTrack_->setSize(split, actualHeight());
        offTrack_->setX(split);
        offTrack_->setSize(actualWidth() - split, actualHeight());
    }
}

void ToggleSwitch::slideThumb() {
    const double target = padding_ + (selected_ ? thumbTravel() : 0);
    Juggler& juggler = toolkit()->juggler();
    // A slide still running would go on moving the thumb against the new one. The new slide starts
    // from wherever the old one left it.
    if (slide_) {
        juggler.remove(slide_.get());
    }
    const double from = thumb_->x();
    slide_ = juggler.tween(this, kSlideSeconds, Transition::EaseOut);
    // Resetting slide_ at the end lets draw() place the thumb again.
    slide_->animate([this, from, target](double t) { placeThumb(from + (target - from) * t); }, 0, 1)
        .onComplete([this] { slide_.reset(); });
}

void ToggleSwitch::handleTouch(TouchEvent& event) {
    if (!thumb_) {
        return;
    }
    const Touch& touch = event.touch();
    const double x = touch.locationIn(this).x();
    switch (event.phase()) {
        case TouchPhase::Began:
            // One finger at a time: while touchId_ is set, a second touch is ignored.
            if (!isEnabled() || touchId_ >= 0) {
                return;
            }
            touchId_ = touch.id;
            dragged_ = false;
            grabX_ = x;
            thumbStartX_ = thumb_->x();
            return;
        case TouchPhase::Moved:
            if (touch.id != touchId_) {
                return;
            }
            // A scroller has taken the finger over: the gesture is dropped and the thumb returns
            // to its side, with the state unchanged.
            if (Scroller::claimsTouch(this, touch.id)) {
                touchId_ = -1;
                placeThumb(padding_ + (selected_ ? thumbTravel() : 0));
                return;
            }
            // Once set, this stays set for the gesture, so a finger that returns to its start
            // still ends a drag, not a tap.
            if (!dragged_ && std::abs(x - grabX_) > kDragThreshold) {
                dragged_ = true;
            }
            if (dragged_) {
                event.stopPropagation();
                placeThumb(thumbStartX_ + x - grabX_);
            }
            return;
        case TouchPhase::Ended: {
            if (touch.id != touchId_) {
                return;
            }
            // Cleared first, because draw() does not place the thumb while a dragging touch is
            // held.
            touchId_ = -1;
            if (Scroller::claimsTouch(this, touch.id)) {
                return;
            }
            if (dragged_) {
                // The thumb's centre decides; exactly in the middle counts as off.
                const bool onSide = thumb_->x() + thumb_->width() / 2 > actualWidth() / 2;
                setSelected(onSide, true);
                // The same side again: the thumb still goes back into place.
                animating_ = true;
                invalidate(InvalidSelected);
            } else if (hitsOwnArea(touch.locationIn(this))) {
                setSelected(!selected_, true);
            }
            return;
        }
    }
}

// Without this, a touch cut short by leaving the stage would make the switch ignore each later
// one.
void ToggleSwitch::leftStage() {
    touchId_ = -1;
}

void ToggleSwitch::draw() {
    if (!thumb_) {
        return;
    }
    const double thumbW = thumb_->width();
    const double thumbH = thumb_->height();
    // The track's own size, read before this pass first stretches it.
    if (trackNatural_.isEmpty()) {
        trackNatural_ = QSizeF(onTrack_->width(), onTrack_->height());
    }
    // A track 60 wide with a thumb of 40 and padding 12 measures 64, so the thumb and both
    // paddings fit.
    saveMeasurements(std::max(trackNatural_.width(), thumbW + 2 * padding_),
                     std::max(trackNatural_.height(), thumbH));
    const double w = actualWidth();
    const double h = actualHeight();
    // Split tracks get their sizes in placeThumb() instead.
    if (!offTrack_) {
        onTrack_->setSize(w, h);
    }
    onTrack_->setEnabled(isEnabled());
    thumb_->setEnabled(isEnabled());
    if (offTrack_) {
        offTrack_->setEnabled(isEnabled());
        offTrack_->setY(0);
    }
    thumb_->setY(std::round((h - thumbH) / 2));

    onLabel_->setFormat(!isEnabled() && onDisabledFormat_ ? *onDisabledFormat_ : onFormat_);
    offLabel_->setFormat(!isEnabled() && offDisabledFormat_ ? *offDisabledFormat_ : offFormat_);
    onLabel_->setText(onText_);
    offLabel_->setText(offText_);
    onLabel_->setVisible(selected_ && !onText_.isEmpty());
    offLabel_->setVisible(!selected_ && !offText_.isEmpty());
    // The label sits in the part of the track the thumb leaves free.
    const double free = w - thumbW - 2 * padding_;
    // With w = 100, a thumb of 40 and padding 2, free is 56. A label 20 wide goes to x = 20 when
    // on, left of the thumb, and to x = 60 when off, right of it.
    onLabel_->setPosition(std::round(padding_ + (free - onLabel_->width()) / 2),
                          std::round((h - onLabel_->height()) / 2));
    offLabel_->setPosition(std::round(padding_ + thumbW + (free - offLabel_->width()) / 2),
                           std::round((h - offLabel_->height()) / 2));

    if (touchId_ >= 0 && dragged_) {
        return;
    }
    // The flag is cleared before the slide starts, so each request slides once. While a slide
    // runs, other redraws, such as a new text, do not snap the thumb to its end.
    if (animating_ && isInvalid(InvalidSelected)) {
        animating_ = false;
        slideThumb();
    } else if (!slide_) {
        placeThumb(padding_ + (selected_ ? thumbTravel() : 0));
    }
}

}  // namespace runtime::ui
