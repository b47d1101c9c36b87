#pragma once

#include "runtime/display/Animatable.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Transitions.h"

#include <functional>
#include <memory>
#include <vector>

namespace runtime {

class DisplayObject;

// Moves numeric properties from a start to an end value over a time, along a transition.
// Configure it, then hand it to a juggler (Juggler::tween does both):
//
//   juggler.tween(panel, 0.3, Transition::EaseOut)->moveTo(0, 100).fadeTo(1).onComplete(done);
//
// A property is a setter, with either a fixed start value or a getter read when the tween starts
// (after its delay). With a DisplayObject target the tween ends silently, without callbacks, once
// the object is deleted.
class Tween : public Animatable {
  public:
    using Setter = std::function<void(double)>;
    using Getter = std::function<double()>;
    using Callback = std::function<void()>;

    Tween(DisplayObject* target, double duration, Transition transition = Transition::Linear);
    Tween(const void* target, double duration, Transition transition = Transition::Linear);
    Tween(std::nullptr_t, double duration, Transition transition = Transition::Linear)
        : Tween(static_cast<const void*>(nullptr), duration, transition) {}

    Tween& animate(Setter set, double from, double to);
    Tween& animate(Getter get, Setter set, double to);
    // A property of the DisplayObject target: animate(&DisplayObject::x, &DisplayObject::setX, 10).
    // Ignored when the target is not an Object.
    template <class Object>
    Tween& animate(double (Object::*get)() const, void (Object::*set)(double), double to) {
        auto* object = dynamic_cast<Object*>(displayTarget_.get());
        if (!object) {
            return *this;
        }
        return animate([object, get] { return (object->*get)(); },
                       [object, set](double v) { (object->*set)(v); }, to);
    }
    // Shorthands for a DisplayObject target; without one they do nothing.
    Tween& moveTo(double x, double y);
    Tween& fadeTo(double alpha);
    Tween& scaleTo(double scale);
    Tween& rotateTo(double radians);

    Tween& setTransition(Transition transition);
    Tween& setTransition(TransitionFunction transition);
    Tween& setDelay(double seconds);
    // 1 plays once, n plays n times, 0 repeats for ever.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    // Every second cycle runs backwards.
    Tween& setReverse(bool reverse);

    // onStart: when the first cycle starts; onUpdate: after each step; onRepeat: after each
    // cycle but the last; onComplete: at the end, after the tween has left its juggler. A tween
    // removed from its juggler (or whose target is deleted) does not complete.
    Tween& onStart(Callback callback);
    Tween& onUpdate(Callback callback);
    Tween& onRepeat(Callback callback);
    Tween& onComplete(Callback callback);

    double totalTime() const { return duration_; }
    // Seconds into the current cycle (negative during a delay).
    double currentTime() const { return current_; }
    // The transitioned ratio of the current step.
    double progress() const { return progress_; }
    bool isComplete() const { return complete_; }
    DisplayObject* displayTarget() const { return displayTarget_.get(); }

    void advanceTime(double seconds) override;

  private:
    struct Property {
        Getter get;
        Setter set;
        double from = 0;
        double to = 0;
        bool readStart = false;
    };

    ObjectRef<DisplayObject> displayTarget_;
    std::vector<Property> properties_;
    TransitionFunction transition_;
    double duration_ = 0;
    double current_ = 0;
    double progress_ = 0;
    double repeatDelay_ = 0;
    int repeatCount_ = 1;
    int cycle_ = 0;
    bool reverse_ = false;
    bool running_ = false;
    bool startValuesRead_ = false;
    bool complete_ = false;
    Callback onStart_;
    Callback onUpdate_;
    Callback onRepeat_;
    Callback onComplete_;
};

}  // namespace runtime
