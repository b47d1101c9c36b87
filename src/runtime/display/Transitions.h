#pragma once

#include <functional>

namespace runtime {

// Easing curves: each maps the time ratio 0..1 to a progress ratio, 0 at 0 and 1 at 1 (back and
// elastic curves overshoot in between).
enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutIn,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce,
};

using TransitionFunction = std::function<double(double ratio)>;

class Transitions {
  public:
    static double apply(Transition transition, double ratio);
    static TransitionFunction function(Transition transition);

    static double linear(double t) { return t; }
    static double easeIn(double t);
    static double easeOut(double t);
    static double easeInBack(double t);
    static double easeOutBack(double t);
    static double easeInElastic(double t);
    static double easeOutElastic(double t);
    static double easeInBounce(double t);
    static double easeOutBounce(double t);
};

}  // namespace runtime
