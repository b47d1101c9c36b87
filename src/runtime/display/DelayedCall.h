#pragma once

#include "runtime/display/Animatable.h"

#include <functional>

namespace runtime {

// Calls a function after a delay, once or repeatedly; cancel() before then and it is never made.
// A repeating call is made at most once per advance.
class DelayedCall : public Animatable {
  public:
    DelayedCall(std::function<void()> call, double delay, const void* owner = nullptr);

    // 1 calls once, n calls n times, 0 for ever.
    DelayedCall& setRepeatCount(int count);
    // Leaves its juggler without calling.
    void cancel();

    bool isComplete() const { return complete_; }
    double totalTime() const { return delay_; }
    double currentTime() const { return current_; }

    void advanceTime(double seconds) override;

  private:
    std::function<void()> call_;
    double delay_;
    double current_ = 0;
    int repeatCount_ = 1;
    bool complete_ = false;
};

}  // namespace runtime
