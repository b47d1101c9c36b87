#pragma once

#include <memory>

namespace runtime {

// A non-owning handle to an object that turns null once the object is deleted: for pop-ups,
// tween targets, touch targets and pieces that a tree may delete before their holder lets go.
// T is anything with a lifeToken() that expires with it (display objects, the toolkit).
template <class T>
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(T* object)  // NOLINT: implicit by design
        : object_(object), life_(object ? object->lifeToken() : std::weak_ptr<const void>()) {}

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = ObjectRef(); }

    // Whether it was given an object that has been deleted since.
    bool isGone() const { return object_ && life_.expired(); }
    // Whether this is a handle to that object, still alive.
    bool refersTo(const void* object) const { return object && get() == object; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace runtime
