#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Touch.h"
#include "runtime/signal/Signal.h"

#include <QGraphicsItem>

#include <memory>

namespace runtime {

class DisplayObject;
class Sprite;

// Routes the first touch of the stage (or the mouse's left button) to the display tree. The stage
// feeds it every pointer event; tests call the same entry points with stage positions.
//
// Hit-testing walks the tree itself, front to back, honouring visible and touchable of the object
// and every ancestor and never alpha: an object with alpha 0 is still touched. A container is hit
// only through its children. A press over an embedded QGraphicsProxyWidget belongs to Qt: the
// entry points return false for it and for its moves and release, and the caller passes the events
// on.
//
// A press keeps the target it began on for its moved and ended phases, wherever the point goes.
// Each phase goes to the target's touch listeners, then each ancestor's (until one stops
// propagation), then to the stage listeners. Every listener list is read when its turn comes: a
// stage listener added by an object's listener hears that same phase, one added by a stage
// listener hears from the next phase on (so a listener added during a press hears the rest of it),
// and a listener removed during a phase is not called after its removal. Later presses, while one
// is down, are ignored.
class TouchDispatcher {
  public:
    explicit TouchDispatcher(Sprite& root);
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // timestamp in milliseconds; -1 takes a monotonic clock. Each returns false when the event is
    // not the tree's (a press of an embedded widget, or a move with no press) and should go to Qt.
    bool touchBegan(QPointF position, qint64 timestamp = -1);
    bool touchMoved(QPointF position, qint64 timestamp = -1);
    bool touchEnded(QPointF position, qint64 timestamp = -1);
    // Ends a press of the tree's where it last was (the window lost the pointer, the stage went
    // inactive).
    void cancel();

    bool isPressed() const { return owner_ != Owner::None; }
    // While disabled, presses are swallowed and reach no one.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The frontmost touchable item at a stage position: a DisplayObject, an embedded widget's
    // proxy, or nullptr.
    QGraphicsItem* hitTest(QPointF position) const;

    Signal<const Touch&>& stageTouches() { return stageTouches_; }

  private:
    enum class Owner { None, Tree, Qt };

    void deliver(TouchPhase phase, QPointF position, qint64 timestamp);

    Sprite& root_;
    Signal<const Touch&> stageTouches_;
    Owner owner_ = Owner::None;
    bool enabled_ = true;
    int pressCount_ = 0;
    ObjectRef<DisplayObject> target_;
    QPointF start_;
    QPointF last_;
};

}  // namespace runtime
