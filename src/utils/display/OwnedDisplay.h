#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/ObjectRef.h"

#include <functional>
#include <utility>

// A display object that its holder owns until the holder disposes it, while a layer of the 2D
// layer stack may hold it as a child. The layer can delete it first (a layer torn down with its
// children): get() then answers nullptr instead of a dangling pointer. Disposal first takes the
// object out of its layer with the holder's remover, if it still sits in one, so the layer never
// keeps a pointer to a deleted object.
template <class T>
class OwnedDisplay {
  public:
    // Takes the object out of the layer that holds it (a layer-stack command, say).
    using Remover = std::function<void(T*)>;

    OwnedDisplay() = default;
    OwnedDisplay(const OwnedDisplay&) = delete;
    OwnedDisplay& operator=(const OwnedDisplay&) = delete;
    ~OwnedDisplay() { dispose(); }

    T* get() const { return object_.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Disposes the object held before and takes this one; remover takes it out of its layer (empty
    // when it goes into none).
    void reset(T* object, Remover remover = {}) {
        dispose();
        object_ = object;
        remover_ = std::move(remover);
    }

    void dispose() {
        if (T* object = get(); object && object->parent() && remover_) {
            remover_(object);
        }
        if (T* object = get()) {
            object->dispose();
        }
        object_.reset();
        remover_ = nullptr;
    }

  private:
    runtime::ObjectRef<T> object_;
    Remover remover_;
};
