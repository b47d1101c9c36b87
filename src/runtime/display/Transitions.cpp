/*
 * Computes easing curves that lead from 0 to 1 as time t runs from 0 to 1. The in and out curves
 * are the building blocks, and apply() picks one or joins two of them with combined(). Nothing
 * clamps t, so callers keep it in range, and the back and elastic curves pass outside 0 to 1 on
 * their way.
 */
#include "runtime/display/Transitions.h"

#include <cmath>
#include <numbers>

namespace runtime {

namespace {

// Sets how far the back curves overshoot; a larger value swings further.
constexpr double kBack = 1.70158;
// Length of one swing of the elastic curves, as a share of the whole time.
constexpr double kElasticPeriod = 0.3;

using Curve = double (*)(double);

// The first curve over the first half of the time, the second over the second half.
double combined(Curve first, Curve second, double t) {
    // Each half runs its curve in full at half height: easeIn then easeOut gives 0.0625 at t =
    // 0.25 and 0.9375 at t = 0.75. The halves meet at 0.5 because the first curve ends at 1 and
    // the second starts at 0.
    return t < 0.5 ? 0.5 * first(t * 2) : 0.5 * second((t - 0.5) * 2) + 0.5;
}

}  // namespace

double Transitions::easeIn(double t) {
    return t * t * t;
}

double Transitions::easeOut(double t) {
    const double inv = t - 1;
    return inv * inv * inv + 1;
}

// Goes below 0 first: t = 0.5 gives about -0.088. The factor in brackets is 1 at t = 1, so the
// curve still ends at 1.
double Transitions::easeInBack(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}

double Transitions::easeOutBack(double t) {
    const double inv = t - 1;
    return inv * inv * ((kBack + 1) * inv + kBack) + 1;
}

double Transitions::easeInElastic(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double s = kElasticPeriod / 4;
    const double inv = t - 1;
    return -std::pow(2.0, 10 * inv) * std::sin((inv - s) * (2 * std::numbers::pi) / kElasticPeriod);
}

double Transitions::easeOutElastic(double t) {
    // The ends are returned exactly, since the formula leaves a small remainder: at t = 1 it would
    // give about 1.0005.
    if (t == 0 || t == 1) {
        return t;
    }
    // A quarter of a swing shifts the sine to -1 at t = 0, where adding 1 makes the curve start at
    // 0.
    const double s = kElasticPeriod / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / kElasticPeriod) + 1;
}

// The out curve turned round in both time and value, so the small bounces come first.
double Transitions::easeInBounce(double t) {
    return 1 - easeOutBounce(1 - t);
}

// Four pieces of one parabola, each moved in time and raised so that neighbours meet at 1. At t =
// 1 / 2.75 the first piece reaches 1, and the second gives 0.25 + 0.75, the same value, before
// dipping to 0.75.
double Transitions::easeOutBounce(double t) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1 / p) {
        return s * t * t;
    }
    if (t < 2 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}

double Transitions::apply(Transition transition, double t) {
    switch (transition) {
        case Transition::Linear:
            return t;
        case Transition::EaseIn:
            return easeIn(t);
        case Transition::EaseOut:
            return easeOut(t);
        case Transition::EaseInOut:
            return combined(easeIn, easeOut, t);
        case Transition::EaseOutIn:
            return combined(easeOut, easeIn, t);
        case Transition::EaseInBack:
            return easeInBack(t);
        case Transition::EaseOutBack:
            return easeOutBack(t);
        case Transition::EaseInOutBack:
            return combined(easeInBack, easeOutBack, t);
        case Transition::EaseOutInBack:
            return combined(easeOutBack, easeInBack, t);
        case Transition::EaseInElastic:
            return easeInElastic(t);
        case Transition::EaseOutElastic:
            return easeOutElastic(t);
        case Transition::EaseInOutElastic:
            return combined(easeInElastic, easeOutElastic, t);
        case Transition::EaseOutInElastic:
            return combined(easeOutElastic, easeInElastic, t);
        case Transition::EaseInBounce:
            return easeInBounce(t);
        case Transition::EaseOutBounce:
            return easeOutBounce(t);
        case Transition::EaseInOutBounce:
            return combined(easeInBounce, easeOutBounce, t);
        case Transition::EaseOutInBounce:
            return combined(easeOutBounce, easeInBounce, t);
    }
    // Reached only for a value outside the enumerators, which then runs linearly.
    return t;
}

// The transition is captured by value, so the returned function does not depend on the caller's
// variable.
TransitionFunction Transitions::function(Transition transition) {
    return [transition](double t) { return apply(transition, t); };
}

}  // namespace runtime
