#pragma once

#include "runtime/display/Animatable.h"
#include "runtime/display/DelayedCall.h"
#include "runtime/display/Transitions.h"
#include "runtime/display/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace runtime {

class DisplayObject;

// Advances tweens, delayed calls and other jugglers by the time it is given. It holds what it
// advances; an object that completes leaves by itself.
//
// Everything may be called from inside a callback it runs: an object removed during an advance
// is not advanced after its removal, one added during an advance is first advanced by the next
// one, and an advance from inside a callback runs to its end before the outer one goes on.
class Juggler : public Animatable {
  public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adds an object (taking it from another juggler); null and the juggler itself are ignored.
    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;

    // Creates a tween, adds it and returns it to be configured.
    std::shared_ptr<Tween> tween(DisplayObject* target, double duration,
                                 Transition transition = Transition::Linear);
    std::shared_ptr<Tween> tween(const void* target, double duration,
                                 Transition transition = Transition::Linear);
    std::shared_ptr<Tween> tween(std::nullptr_t, double duration,
                                 Transition transition = Transition::Linear) {
        return tween(static_cast<const void*>(nullptr), duration, transition);
    }
    // Calls after delay seconds; the handle cancels. owner lets removeByTarget cancel it.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay,
                                           const void* owner = nullptr);
    // Calls every interval seconds, count times (0: until cancelled).
    std::shared_ptr<DelayedCall> repeatCall(std::function<void()> call, double interval, int count = 0,
                                            const void* owner = nullptr);

    // Tweens of a target; and every object with that target (tweens and delayed calls).
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    void removeByTarget(const void* target);
    // Removes everything.
    void purge();

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }
    std::size_t size() const { return objects_.size(); }
    bool isEmpty() const { return objects_.empty(); }

  private:
    template <class Predicate>
    void removeIf(Predicate predicate);

    std::vector<std::shared_ptr<Animatable>> objects_;
    double elapsed_ = 0;
};

}  // namespace runtime
