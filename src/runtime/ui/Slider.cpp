/*
 * Turns thumb drags, arrow keys and range or step changes into a value, and places the thumb and
 * tracks from that value. Each of these goes through setValue, which snaps the number, ignores it
 * if nothing changed, and otherwise requests a redraw and notifies listeners. A drag therefore
 * never moves the thumb itself; draw() does, from ratio(). The parts exist only once initialize()
 * has run, so setEnabled and draw check for them.
 */
#include "runtime/ui/Slider.h"

#include "runtime/display/TouchEvent.h"
#include "runtime/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

Slider::Slider() {
    setHitsEmptyArea(false);
    setFocusable(true);
}

bool Slider::keyPressed(Qt::Key key) {
    const bool down = key == Qt::Key_Left || key == Qt::Key_Down;
    const bool up = key == Qt::Key_Right || key == Qt::Key_Up;
    if (!down && !up) {
        return false;
    }
    // Without a step, a hundredth of the range.
    const double step = step_ > 0 ? step_ : (maximum_ - minimum_) / 100;
    // Stepping past an end is harmless, as setValue clamps. With no step and a range of 0 to 50,
    // each press moves by 0.5.
    setValue(value_ + (up ? step : -step));
    return true;
}

void Slider::setMinimum(double minimum) {
    setRange(minimum, maximum_);
}

void Slider::setMaximum(double maximum) {
    setRange(minimum_, maximum);
}

void Slider::setRange(double minimum, double maximum) {
    // A bound that is NaN or infinite leaves the old range in place.
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        return;
    }
    minimum_ = minimum;
    // A maximum below the minimum collapses the range onto the minimum: 5 and 3 give 5 to 5.
    maximum_ = std::max(minimum, maximum);
    // Needed even when the value survives, because the same value sits elsewhere in a new range.
    invalidate(InvalidData);
    setValue(value_);
}

void Slider::setStep(double step) {
    // Zero stands for no step, so values are then only clamped.
    step_ = std::isfinite(step) && step > 0 ? step : 0;
    setValue(value_);
}

double Slider::snapped(double value) const {
    // NaN fails every comparison and would slip past both range checks, so it is caught here and
    // becomes the minimum.
    if (std::isnan(value) || value <= minimum_) {
        return minimum_;
    }
    if (value >= maximum_) {
        return maximum_;
    }
    if (step_ <= 0) {
        return value;
    }
    // Steps count from the minimum, not from zero. In a range of 1 to 10 with step 4 the grid is
    // 1, 5, 9: 6 snaps to 5, while 9.6 first gives 9 and then goes to 10, which is nearer.
    double onGrid = std::min(maximum_, minimum_ + std::round((value - minimum_) / step_) * step_);
    // The maximum may lie between two steps; it wins when it is nearer.
    if (std::abs(maximum_ - value) < std::abs(onGrid - value)) {
        onGrid = maximum_;
    }
    return onGrid;
}

void Slider::setValue(double value) {
    const double next = snapped(value);
    // Keeps a drag that stays within one step from notifying listeners again and again.
    if (next == value_) {
        return;
    }
    value_ = next;
    invalidate(InvalidData);
    changed_.dispatch();
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    invalidate(InvalidLayout);
}

void Slider::setTrackLayout(TrackLayout layout) {
    trackLayout_ = layout;
    invalidate(InvalidLayout);
}

void Slider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    for (Button* part : {thumb_, minimumTrack_, maximumTrack_}) {
        if (part) {
            part->setEnabled(enabled);
        }
    }
}

double Slider::ratio() const {
    // A collapsed range would divide by zero; it counts as the start of the track.
    return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

namespace {

void addPartNames(Button& part, const QString& toolkitName, const QString& customName) {
    part.addStyleName(toolkitName);
    if (!customName.isEmpty()) {
        part.addStyleName(customName);
    }
}

}  // namespace

void Slider::initialize() {
    minimumTrack_ = new Button;
    addPartNames(*minimumTrack_, kMinimumTrackStyleName, minimumTrackName_);
    minimumTrack_->setTouchable(false);
    minimumTrack_->setFocusable(false);
    minimumTrack_->setEnabled(isEnabled());
    addChild(minimumTrack_);
    if (trackLayout_ == TrackLayout::Split) {
        maximumTrack_ = new Button;
        addPartNames(*maximumTrack_, kMaximumTrackStyleName, maximumTrackName_);
        maximumTrack_->setTouchable(false);
        maximumTrack_->setFocusable(false);
        maximumTrack_->setEnabled(isEnabled());
        addChild(maximumTrack_);
    }
    thumb_ = new Button;
    addPartNames(*thumb_, kThumbStyleName, thumbName_);
    thumb_->setEnabled(isEnabled());
    thumb_->setFocusable(false);
    // Added last, so the thumb is drawn over the tracks.
    addChild(thumb_);
    thumb_->onTouch().add(this, &Slider::onThumbTouch);
}

void Slider::onThumbTouch(TouchEvent& event) {
    const Touch& touch = event.touch();
    const QPointF local = touch.locationIn(this);
    if (event.phase() == TouchPhase::Began) {
        // A second finger is ignored while one already holds the thumb.
        if (!isEnabled() || touchId_ >= 0) {
            return;
        }
        // The drag is the slider's: a scroller around it must not take it over.
        event.stopPropagation();
        touchId_ = touch.id;
        dragging_ = true;
        // Where inside the thumb the finger landed; subtracting it later keeps the thumb from
        // jumping to the finger.
        grabOffset_ = local - QPointF(thumb_->x(), thumb_->y());
        dragBegan_.dispatch();
        return;
    }
    if (touch.id != touchId_) {
        return;
    }
    event.stopPropagation();
    const bool horizontal = direction_ == Direction::Horizontal;
    // The thumb's origin can move only by the slider's length less the thumb's: 200 long with a
    // thumb of 20 leaves 180, so an origin at 45 means a ratio of 0.25.
    const double travel = horizontal ? actualWidth() - thumb_->width() : actualHeight() - thumb_->height();
    if (travel > 0) {
        const QPointF thumbPos = local - grabOffset_;
        // A vertical slider has its minimum at the bottom while y grows downwards, hence the
        // inversion.
        double r = horizontal ? thumbPos.x() / travel : 1 - thumbPos.y() / travel;
        r = std::clamp(r, 0.0, 1.0);
        setValue(minimum_ + r * (maximum_ - minimum_));
        validate();
    }
    if (event.phase() == TouchPhase::Ended) {
        // Reset before the signal, so listeners find the drag already over.
        touchId_ = -1;
        dragging_ = false;
        dragEnded_.dispatch();
    }
}

void Slider::leftStage() {
    // A slider taken off the stage in mid-drag ends the drag here, so listeners still get the end
    // that matches the beginning.
    if (dragging_) {
        dragging_ = false;
        touchId_ = -1;
        dragEnded_.dispatch();
    }
}

void Slider::draw() {
    if (!thumb_) {
        return;
    }
    const bool horizontal = direction_ == Direction::Horizontal;
    const double thumbW = thumb_->width();
    const double thumbH = thumb_->height();
    // The tracks' own size, read before this pass first stretches them.
    if (trackNatural_.isEmpty()) {
        trackNatural_ = QSizeF(minimumTrack_->width(), minimumTrack_->height());
    }
    // Track skins are drawn for a horizontal slider; a vertical one stands them on end, so its
    // track is as thin as theirs and its natural length is their width.
    const double trackW = horizontal ? trackNatural_.width() : trackNatural_.height();
    const double trackH = horizontal ? trackNatural_.height() : trackNatural_.width();
    saveMeasurements(std::max(trackW, thumbW), std::max(trackH, thumbH));
    const double w = actualWidth();
    const double h = actualHeight();
    const double r = ratio();
    if (horizontal) {
        const double x = std::round((w - thumbW) * r);
        thumb_->setPosition(x, std::round((h - thumbH) / 2));
        // Split tracks meet under the thumb's centre: a thumb 20 wide at x 45 puts the seam at 55.
        const double split = x + thumbW / 2;
        const double trackY = std::round((h - trackH) / 2);
        if (maximumTrack_) {
            minimumTrack_->setSize(std::max(0.0, split), trackH);
            minimumTrack_->setPosition(0, trackY);
            maximumTrack_->setSize(std::max(0.0, w - split), trackH);
            maximumTrack_->setPosition(split, trackY);
        } else {
            minimumTrack_->setSize(w, trackH);
            minimumTrack_->setPosition(0, trackY);
        }
    } else {
        const double y = std::round((h - thumbH) * (1 - r));
        thumb_->setPosition(std::round((w - thumbW) / 2), y);
        const double split = y + thumbH / 2;
        const double trackX = std::round((w - trackW) / 2);
        if (maximumTrack_) {
            // The maximum track takes the part above the thumb and the minimum track the part
            // below, matching the inverted ratio.
            maximumTrack_->setSize(trackW, std::max(0.0, split));
            maximumTrack_->setPosition(trackX, 0);
            minimumTrack_->setSize(trackW, std::max(0.0, h - split));
            minimumTrack_->setPosition(trackX, split);
        } else {
            minimumTrack_->setSize(trackW, h);
            minimumTrack_->setPosition(trackX, 0);
        }
    }
}

}  // namespace runtime::ui
