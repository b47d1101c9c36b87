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
        cancel();
    }
    enabled_ = enabled;
}

QGraphicsItem* TouchDispatcher::hitTest(QPointF position) const {
    return root_.hitTest(root_.globalToLocal(position));
}

bool TouchDispatcher::touchBegan(QPointF position, qint64 timestamp) {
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
    owner_ = Owner::Tree;
    ++pressCount_;
    target_ = static_cast<DisplayObject*>(hit);
    targetLife_ = target_ ? target_->lifeToken() : std::weak_ptr<const void>();
    start_ = last_ = position;
    deliver(TouchPhase::Began, position, timestampOr(timestamp));
    return true;
}

bool TouchDispatcher::touchMoved(QPointF position, qint64 timestamp) {
    if (owner_ != Owner::Tree) {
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
    if (owner_ == Owner::None) {
        target_ = nullptr;
        targetLife_.reset();
    }
    return true;
}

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
    touch.previousPosition = phase == TouchPhase::Began ? position : last_;
    touch.startPosition = start_;
    touch.timestamp = timestamp;
    last_ = position;
    if (targetLife_.expired()) {
        target_ = nullptr;
    }
    touch.target = target_;

    // The chain as it stands now; each link is checked for life before its turn, since a listener
    // may delete objects of the tree.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<const void>>> chain;
    for (DisplayObject* o = target_; o; o = o->parent()) {
        chain.emplace_back(o, o->lifeToken());
    }
    TouchEvent event(touch);
    for (auto& [object, life] : chain) {
        if (life.expired() || !object->hasTouchListeners()) {
            continue;
        }
        if (targetLife_.expired()) {
            touch.target = nullptr;  // deleted by an earlier listener
        }
        event.currentTarget_ = object;
        object->onTouch().dispatch(event);
        if (event.isPropagationStopped()) {
            break;
        }
    }
    if (target_ && targetLife_.expired()) {
        target_ = nullptr;
        touch.target = nullptr;
    }
    stageTouches_.dispatch(touch);
}

}  // namespace runtime
