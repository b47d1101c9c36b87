/*
 * Passes elapsed time on to a list of objects. Each object's juggler_ pointer is kept in step with
 * objects_: add sets it, removeIf and the destructor clear it, and contains and advanceTime read
 * it instead of searching the list. The removal methods share removeIf and differ only in their
 * test, while the factory methods build an object and hand it to add.
 */
#include "runtime/display/Juggler.h"

#include <algorithm>
#include <cmath>

namespace runtime {

Juggler::~Juggler() {
    // Objects held elsewhere can outlive the juggler, so none may keep a pointer to it.
    for (const auto& object : objects_) {
        object->juggler_ = nullptr;
    }
}

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object || object.get() == this || object->juggler_ == this) {
        return;
    }
    // An object sits in one list at a time. The shared pointer passed in keeps it alive while the
    // old juggler drops it.
    if (object->juggler_) {
        object->juggler_->remove(object.get());
    }
    object->juggler_ = this;
    objects_.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
    removeIf([object](const Animatable* o) { return o == object; });
}

bool Juggler::contains(const Animatable* object) const {
    return object && object->juggler_ == this;
}

std::shared_ptr<Tween> Juggler::tween(DisplayObject* target, double duration, Transition transition) {
    auto tween = std::make_shared<Tween>(target, duration, transition);
    add(tween);
    return tween;
}

std::shared_ptr<Tween> Juggler::tween(const void* target, double duration, Transition transition) {
    auto tween = std::make_shared<Tween>(target, duration, transition);
    add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay, const void* owner) {
    auto delayed = std::make_shared<DelayedCall>(std::move(call), delay, owner);
    add(delayed);
    return delayed;
}

std::shared_ptr<DelayedCall> Juggler::repeatCall(std::function<void()> call, double interval, int count,
                                                 const void* owner) {
    auto delayed = std::make_shared<DelayedCall>(std::move(call), interval, owner);
    delayed->setRepeatCount(count);
    add(delayed);
    return delayed;
}

void Juggler::removeTweens(const void* target) {
    // A null target would match every tween whose target() is null, so it removes nothing.
    if (target) {
        removeIf(
            [target](const Animatable* o) { return o->target() == target && dynamic_cast<const Tween*>(o); });
    }
}

bool Juggler::containsTweens(const void* target) const {
    return target && std::any_of(objects_.begin(), objects_.end(), [target](const auto& o) {
               return o->target() == target && dynamic_cast<const Tween*>(o.get());
           });
}

void Juggler::removeByTarget(const void* target) {
    if (target) {
        removeIf([target](const Animatable* o) { return o->target() == target; });
    }
}

void Juggler::purge() {
    removeIf([](const Animatable*) { return true; });
}

void Juggler::advanceTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return;
    }
    // Counted before any object runs, so a callback reading elapsedTime() sees the new time, and
    // counted even when the list is empty.
    elapsed_ += seconds;
    if (objects_.empty()) {
        return;
    }
    // The snapshot keeps each object alive while it runs and leaves out objects added meanwhile.
    const std::vector<std::shared_ptr<Animatable>> snapshot = objects_;
    for (const auto& object : snapshot) {
        // An earlier callback may have removed this object or moved it to another juggler. If A's
        // callback removes B, B is still in the snapshot but its juggler_ no longer matches, so it
        // is skipped.
        if (object->juggler_ == this) {
            object->advanceTime(seconds);
        }
    }
}

template <class Predicate>
void Juggler::removeIf(Predicate predicate) {
    // Detach first, erase after: the list must be whole again before anything is released, since
    // releasing an object may run code that calls back into this juggler.
    std::vector<std::shared_ptr<Animatable>> removed;
    // The stable partition keeps the remaining objects in their advance order: removing B and D
    // from A B C D leaves A C, with B D moved to the removed list.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return !predicate(o.get()); });
    std::move(keep, objects_.end(), std::back_inserter(removed));
    objects_.erase(keep, objects_.end());
    for (const auto& object : removed) {
        object->juggler_ = nullptr;
    }
}

}  // namespace runtime
