/*
 * Turns pointer events into touch phases and keeps one press at a time, with owner_ telling
 * whether the tree or Qt has it. A press is hit-tested once, and its target is then held by a
 * reference that becomes null if the object dies. Moves and the release reuse that target through
 * deliver(), which calls the listeners up the tree and then those of the stage.
 */
#include "runtime/display/TouchDispatcher.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchEvent.h"

#include <QElapsedTimer>
#include <QGraphicsProxyWidget>

#include <utility>
#include <vector>

namespace runtime {

namespace {

// The fallback clock starts on its first use, so its times compare with each other but not with
// those of input events.
qint64 timestampOr(qint64 timestamp) {
    if (timestamp >= 0) {
        return timestamp;
    }
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

}  // namespace

TouchDispatcher::TouchDispatcher(Sprite& root) : root_(root) {}

void TouchDispatcher::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    if (!enabled) {
        // Listeners hear the end of a running press before the dispatcher goes quiet.
        cancel();
    }
    enabled_ = enabled;
}

QGraphicsItem* TouchDispatcher::hitTest(QPointF position) const {
    return root_.hitTest(root_.globalToLocal(position));
}

bool TouchDispatcher::touchBegan(QPointF position, qint64 timestamp) {
    // Checked before enabled_, so Qt goes on receiving the events of its own press.
    if (owner_ == Owner::Qt) {
        return false;
    }
    if (!enabled_ || owner_ == Owner::Tree) {
        return true;
    }
    QGraphicsItem* hit = hitTest(position);
    if (dynamic_cast<QGraphicsProxyWidget*>(hit)) {
        owner_ = Owner::Qt;
        return false;
    }
    // The press is recorded before delivery, so a listener that asks isPressed() gets true. A
    // press over nothing belongs to the tree as well, and stage listeners hear it with a null
    // target.
    owner_ = Owner::Tree;
    ++pressCount_;
    // The cast relies on hitTest() returning either a proxy, handled above, or a DisplayObject.
    target_ = static_cast<DisplayObject*>(hit);
    start_ = last_ = position;
    deliver(TouchPhase::Began, position, timestampOr(timestamp));
    return true;
}

bool TouchDispatcher::touchMoved(QPointF position, qint64 timestamp) {
    if (owner_ != Owner::Tree) {
        // With no press, a move goes to Qt when enabled and is swallowed when disabled.
        return owner_ == Owner::None && !enabled_;
    }
    if (position != last_) {
        deliver(TouchPhase::Moved, position, timestampOr(timestamp));
    }
    return true;
}

bool TouchDispatcher::touchEnded(QPointF position, qint64 timestamp) {
    if (owner_ == Owner::Qt) {
        owner_ = Owner::None;
        return false;
    }
    if (owner_ != Owner::Tree) {
        return !enabled_;
    }
    // The press is over before anyone hears of it, so a listener may start the next one.
    owner_ = Owner::None;
    deliver(TouchPhase::Ended, position, timestampOr(timestamp));
    // If a listener began a new press during delivery, target_ now belongs to that press and must
    // stay.
    if (owner_ == Owner::None) {
        target_.reset();
    }
    return true;
}

// A press owned by Qt is only forgotten here; no listener hears of it.
void TouchDispatcher::cancel() {
    if (owner_ == Owner::Tree) {
        touchEnded(last_);
    } else {
        owner_ = Owner::None;
    }
}

void TouchDispatcher::deliver(TouchPhase phase, QPointF position, qint64 timestamp) {
    Touch touch;
    touch.id = pressCount_;
    touch.phase = phase;
    touch.position = position;
    // Read before last_ is overwritten below. After a press at (10, 10), a move to (15, 10)
    // reports (10, 10) as previous, and the next phase reports (15, 10).
    touch.previousPosition = phase == TouchPhase::Began ? position : last_;
    touch.startPosition = start_;
    touch.timestamp = timestamp;
    last_ = position;
    touch.target = target_.get();

    // The chain as it stands now; each link is checked for life before its turn, since a listener
    // may delete objects of the tree.
    std::vector<ObjectRef<DisplayObject>> chain;
    for (DisplayObject* o = target_.get(); o; o = o->parent()) {
        chain.emplace_back(o);
    }
    // The event refers to this touch rather than copying it, so the updates of touch.target in the
    // loop reach later listeners.
    TouchEvent event(touch);
    for (const ObjectRef<DisplayObject>& link : chain) {
        DisplayObject* object = link.get();
        if (!object || !object->hasTouchListeners()) {
            continue;
        }
        touch.target = target_.get();  // null once an earlier listener deleted it
        event.currentTarget_ = object;
        object->onTouch().dispatch(event);
        if (event.isPropagationStopped()) {
            break;
        }
    }
    touch.target = target_.get();
    stageTouches_.dispatch(touch);
}

}  // namespace runtime
