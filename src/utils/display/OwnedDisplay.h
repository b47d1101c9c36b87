#pragma once

#include "rovu/signals/VisualSignals.h"
#include "runtime/display/DisplayObject.h"

#include <QString>

#include <memory>
#include <utility>

// A display object that its holder owns until the holder disposes it, while a layer of the 2D
// layer stack may hold it as a child. The layer can delete it first (a layer torn down with its
// children): get() then answers nullptr instead of a dangling pointer. Disposal first takes the
// object out of its layer with the holder's remove command, if it still sits in one, so the layer
// never keeps a pointer to a deleted object.
template <class T>
class OwnedDisplay {
  public:
    OwnedDisplay() = default;
    OwnedDisplay(const OwnedDisplay&) = delete;
    OwnedDisplay& operator=(const OwnedDisplay&) = delete;
    ~OwnedDisplay() { dispose(); }

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Disposes the object held before and takes this one; removeCommand is the signalVisual command
    // that takes it out of its layer ("" when it goes into none).
    void reset(T* object, QString removeCommand = QString()) {
        dispose();
        object_ = object;
        life_ = object ? object->lifeToken() : std::weak_ptr<const void>();
        removeCommand_ = std::move(removeCommand);
    }

    void dispose() {
        if (T* object = get(); object && object->parent() && !removeCommand_.isEmpty()) {
            VisualSignals::signalVisual.dispatch(removeCommand_, object);
        }
        if (T* object = get()) {
            object->dispose();
        }
        object_ = nullptr;
        life_.reset();
    }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
    QString removeCommand_;
};
