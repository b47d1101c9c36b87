#pragma once

#include "runtime/display/DisplayObject.h"

#include <memory>

namespace runtime::ui {

// A non-owning handle to a display object that turns null once the object is deleted: for pop-ups
// and screens that their owners dispose on their own schedule.
template <class T>
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(T* object)  // NOLINT: implicit by design
        : object_(object), life_(object ? object->lifeToken() : std::weak_ptr<const void>()) {}

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = ObjectRef(); }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace runtime::ui
