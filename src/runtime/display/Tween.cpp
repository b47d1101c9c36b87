/*
 * Runs timed property changes: chained calls fill the settings and the property list, and
 * advanceTime then does the work, one step per call. Time is one signed number, below zero while
 * waiting and from zero to the duration while playing, so the first delay and the repeat delays
 * share one path. Callbacks and setters may remove the tween or delete its target in mid-step, so
 * the step checks for this at several points before it goes on.
 */
#include "runtime/display/Tween.h"

#include "runtime/display/DisplayObject.h"

#include <cmath>

namespace runtime {

namespace {
// NaN, infinite and negative times all become 0, so a bad duration acts like a zero one.
double validTime(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
}  // namespace

Tween::Tween(DisplayObject* target, double duration, Transition transition)
    : Tween(static_cast<const void*>(target), duration, transition) {
    // Must be set before a member-pointer animate call, which looks its object up here and adds
    // nothing if there is none.
    displayTarget_ = target;
}

Tween::Tween(const void* target, double duration, Transition transition)
    : transition_(Transitions::function(transition)), duration_(validTime(duration)) {
    setTarget(target);
}

Tween& Tween::animate(Setter set, double from, double to) {
    // A rejected property is dropped while the chain goes on, so the others still run.
    if (set && std::isfinite(from) && std::isfinite(to)) {
        properties_.push_back(Property{nullptr, std::move(set), from, to, false});
    }
    return *this;
}

Tween& Tween::animate(Getter get, Setter set, double to) {
    if (get && set && std::isfinite(to)) {
        properties_.push_back(Property{std::move(get), std::move(set), 0, to, true});
    }
    return *this;
}

Tween& Tween::moveTo(double x, double y) {
    animate(&DisplayObject::x, &DisplayObject::setX, x);
    return animate(&DisplayObject::y, &DisplayObject::setY, y);
}

Tween& Tween::fadeTo(double alpha) {
    return animate(&DisplayObject::alpha, &DisplayObject::setAlpha, alpha);
}

Tween& Tween::scaleTo(double scale) {
    animate(&DisplayObject::scaleX, &DisplayObject::setScaleX, scale);
    return animate(&DisplayObject::scaleY, &DisplayObject::setScaleY, scale);
}

Tween& Tween::rotateTo(double radians) {
    return animate(&DisplayObject::rotation, &DisplayObject::setRotation, radians);
}

Tween& Tween::setTransition(Transition transition) {
    transition_ = Transitions::function(transition);
    return *this;
}

Tween& Tween::setTransition(TransitionFunction transition) {
    // An empty function would throw when advanceTime calls it, so the old curve stays.
    if (transition) {
        transition_ = std::move(transition);
    }
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    // The delay is the time before zero; only a tween that has not started takes a new one.
    if (!running_ && cycle_ == 0 && !complete_) {
        current_ = -validTime(seconds);
    }
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = validTime(seconds);
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::onStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onRepeat(Callback callback) {
    onRepeat_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::advanceTime(double seconds) {
    if (complete_ || !std::isfinite(seconds) || seconds <= 0) {
        return;
    }
    // Checked before any setter runs, since those made by the member-pointer form hold a plain
    // pointer to the target.
    if (displayTarget_.isGone()) {
        complete_ = true;
        leaveJuggler();
        return;
    }
    // The juggler at entry is kept to notice a callback that takes the tween out. A tween driven
    // by hand has none and never counts as removed.
    Juggler* const owner = juggler();
    auto removed = [&] { return owner && juggler() != owner; };
    current_ += seconds;
    // A delay of 0.5 and a step of 0.5 give exactly 0: a tween with a duration waits for the next
    // step, one without goes straight to its end.
    if (current_ < 0 || (current_ == 0 && duration_ > 0)) {
        return;  // still waiting
    }
    // Time past the end is dropped, not carried into the next cycle.
    current_ = std::min(current_, duration_);

    if (!running_) {
        running_ = true;
        // Read once, so later cycles start from the same values although the properties have moved
        // since.
        if (!startValuesRead_) {
            startValuesRead_ = true;
            for (Property& p : properties_) {
                if (p.readStart) {
                    const double v = p.get();
                    // With an unusable reading the property goes straight to its end value and
                    // stays there.
                    p.from = std::isfinite(v) ? v : p.to;
                }
            }
        }
        if (cycle_ == 0 && onStart_) {
            onStart_();
            if (complete_ || displayTarget_.isGone() || removed()) {
                return;
            }
        }
    }

    const double ratio = duration_ > 0 ? current_ / duration_ : 1.0;
    // Cycles count from 0, so the odd ones run back: at ratio 0.25 the curve is given 0.75.
    const bool backwards = reverse_ && cycle_ % 2 == 1;
    progress_ = transition_(backwards ? 1 - ratio : ratio);
    for (const Property& p : properties_) {
        if (displayTarget_.isGone()) {
            return;
        }
        p.set(p.from + (p.to - p.from) * progress_);
    }
    if (onUpdate_) {
        onUpdate_();
    }
    if (complete_ || removed() || current_ < duration_) {
        return;
    }
    // A count of 3 drops to 2 and then 1 at the ends of the first two cycles, and the third
    // completes. 0 is left alone and so never runs out.
    if (repeatCount_ == 0 || repeatCount_ > 1) {
        if (repeatCount_ > 1) {
            --repeatCount_;
        }
        ++cycle_;
        // The next cycle passes the start block again, but the non-zero cycle number keeps onStart
        // from a second call.
        running_ = false;
        current_ = -repeatDelay_;
        if (onRepeat_) {
            onRepeat_();
        }
    } else {
        // Set before the callback, so a nested advanceTime call from onComplete returns at once.
        complete_ = true;
        leaveJuggler();
        if (onComplete_) {
            onComplete_();
        }
    }
}

}  // namespace runtime
