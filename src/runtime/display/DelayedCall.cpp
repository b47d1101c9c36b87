#include "runtime/display/DelayedCall.h"

#include <algorithm>
#include <cmath>

namespace runtime {

DelayedCall::DelayedCall(std::function<void()> call, double delay, const void* owner)
    : call_(std::move(call)), delay_(std::isfinite(delay) && delay > 0 ? delay : 0) {
    setTarget(owner);
}

DelayedCall& DelayedCall::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    return *this;
}

void DelayedCall::cancel() {
    complete_ = true;
    leaveJuggler();
}

void DelayedCall::advanceTime(double seconds) {
    if (complete_ || !std::isfinite(seconds) || seconds <= 0) {
        return;
    }
    current_ += seconds;
    if (current_ < delay_) {
        return;
    }
    if (repeatCount_ == 0 || repeatCount_ > 1) {
        if (repeatCount_ > 1) {
            --repeatCount_;
        }
        // Carry the overshoot, but never a whole interval: one call per advance.
        current_ = delay_ > 0 ? std::fmod(current_ - delay_, delay_) : 0;
    } else {
        complete_ = true;
        leaveJuggler();
    }
    if (call_) {
        // The call may cancel or delete what holds this object: keep the function alive meanwhile.
        auto call = call_;
        call();
    }
}

}  // namespace runtime
