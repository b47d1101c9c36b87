/*
 * Moves content behind a clipping view port, by touch or by call. draw() measures the content
 * through layoutContent() and sets maxScroll_, the limit the other methods clamp to. handleTouch()
 * turns a press into a drag, and finishDrag() ends it with a spring back, a throw or a plain stop.
 * Every change of position goes through applyScroll(), and animations and finished drags end in
 * completeScroll().
 */
#include "runtime/ui/Scroller.h"

#include "runtime/display/Juggler.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/ClipRect.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {

// Points a finger moves before a press becomes a drag.
constexpr double kDragThreshold = 8;
// How far stretching past an end follows the finger.
constexpr double kElasticResistance = 0.33;
// The velocity of a release is measured over this many milliseconds.
constexpr qint64 kVelocityWindowMs = 100;
// A throw travels velocity (points per millisecond) times this many milliseconds.
constexpr double kThrowReachMs = 325;
// In points per millisecond; a slower release stops where it is.
constexpr double kSlowestThrow = 0.05;
constexpr double kSpringBackSeconds = 0.3;
constexpr double kBarThickness = 4;
// Keeps the bar visible when the content is very long.
constexpr double kShortestBar = 24;

}  // namespace

// Only content_ moves; the scroll bars are added to the scroller itself, so they stay in place
// above the view port.
Scroller::Scroller() : viewPort_(new ClipRect), content_(new Sprite), backgroundLayer_(*this, 0) {
    viewPort_->addChild(content_);
    addChild(viewPort_);
    onTouch().add(this, &Scroller::handleTouch);
}

Scroller::~Scroller() = default;

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    horizontalPolicy_ = policy;
    invalidate(InvalidScroll);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    verticalPolicy_ = policy;
    invalidate(InvalidScroll);
}

void Scroller::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void Scroller::setScrollBarSkin(const Skin& skin) {
    scrollBar_ = skin;
    // Bars of the old skin are deleted here; updateScrollBars() creates new ones when they are
    // next needed.
    for (DisplayObject** bar : {&verticalBar_, &horizontalBar_}) {
        if (*bar) {
            (*bar)->removeFromParent(true);
            *bar = nullptr;
        }
    }
    invalidate(InvalidSkin);
}

void Scroller::setPadding(double padding) {
    setPaddings(padding, padding, padding, padding);
}

void Scroller::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    invalidate(InvalidLayout);
}

// On allows dragging even when the content fits, while Auto needs an overflow, as measured by the
// last draw().
bool Scroller::canScrollHorizontally() const {
    return horizontalPolicy_ == ScrollPolicy::On ||
           (horizontalPolicy_ == ScrollPolicy::Auto && maxScroll_.x() > 0);
}

bool Scroller::canScrollVertically() const {
    return verticalPolicy_ == ScrollPolicy::On ||
           (verticalPolicy_ == ScrollPolicy::Auto && maxScroll_.y() > 0);
}

// draw() keeps maxScroll_ at zero or above, as std::clamp needs a lower bound no greater than the
// upper.
QPointF Scroller::clampScroll(QPointF p) const {
    return QPointF(std::clamp(p.x(), 0.0, maxScroll_.x()), std::clamp(p.y(), 0.0, maxScroll_.y()));
}

void Scroller::setScrollPosition(double horizontal, double vertical) {
    if (!std::isfinite(horizontal) || !std::isfinite(vertical)) {
        return;
    }
    stopScrolling();
    // Pending layout is done first, so that the clamp uses the range of the current content.
    validate();
    applyScroll(clampScroll(QPointF(horizontal, vertical)));
}

// Without a usable duration or a toolkit this becomes a jump through setScrollPosition(), which
// does not dispatch scrollStarted_.
void Scroller::scrollToPosition(double horizontal, double vertical, double duration) {
    if (!std::isfinite(horizontal) || !std::isfinite(vertical)) {
        return;
    }
    validate();
    const QPointF target = clampScroll(QPointF(horizontal, vertical));
    if (!std::isfinite(duration) || duration <= 0 || !toolkit()) {
        setScrollPosition(target.x(), target.y());
        return;
    }
    scrollStarted_.dispatch();
    animateTo(target, duration);
}

void Scroller::stopScrolling() {
    const bool wasAnimating = animating_;
    if (tween_ && toolkit()) {
        toolkit()->juggler().remove(tween_.get());
    }
    tween_.reset();
    // Cleared before completeScroll(), so the bars count as at rest and a handler that stops the
    // scroll again does not complete it twice.
    animating_ = false;
    if (wasAnimating) {
        completeScroll();
    }
}

// Tells whether a scroller around the object has taken the touch for itself, so that the press
// need not count as a tap. The claim outlasts the release and is reset by the next accepted press;
// the check for a negative id keeps the unset value -1 from matching.
bool Scroller::claimsTouch(const DisplayObject* object, int touchId) {
    for (const Sprite* p = object ? object->parent() : nullptr; p; p = p->parent()) {
        if (auto* scroller = dynamic_cast<const Scroller*>(p)) {
            if (scroller->claimedTouchId_ == touchId && touchId >= 0) {
                return true;
            }
        }
    }
    return false;
}

void Scroller::applyScroll(QPointF position) {
    if (position == scroll_) {
        return;
    }
    scroll_ = position;
    // The content sits on whole points, while scroll_ keeps the fraction so that slow movement is
    // not lost.
    content_->setPosition(-std::round(scroll_.x()), -std::round(scroll_.y()));
    updateScrollBars();
    scrollPositionChanged();
    scrolled_.dispatch();
}

void Scroller::handleTouch(TouchEvent& event) {
    const Touch& touch = event.touch();
    const QPointF local = touch.locationIn(this);
    switch (event.phase()) {
        case TouchPhase::Began: {
            // One finger at a time: further presses are ignored until the first one ends.
            if (touchId_ >= 0 || !isEnabled()) {
                return;
            }
            touchId_ = touch.id;
            claimedTouchId_ = -1;
            if (animating_) {
                // Catching a moving list stops it; that press is no tap.
                claimedTouchId_ = touch.id;
                stopScrolling();
            }
            touchStart_ = local;
            scrollStart_ = scroll_;
            samples_.clear();
            samples_.push_back(Sample{touch.timestamp, local});
            return;
        }
        case TouchPhase::Moved: {
            if (touch.id != touchId_) {
                return;
            }
            const QPointF delta = local - touchStart_;
            if (!dragging_) {
                const bool vertical = canScrollVertically() && std::abs(delta.y()) > kDragThreshold;
                const bool horizontal = canScrollHorizontally() && std::abs(delta.x()) > kDragThreshold;
                if (!vertical && !horizontal) {
                    return;
                }
                dragging_ = true;
                claimedTouchId_ = touch.id;
                // The drag is measured from here rather than from the press, so the content does
                // not jump by the threshold distance.
                touchStart_ = local;
                scrollStart_ = scroll_;
                scrollStarted_.dispatch();
                updateScrollBars();
            }
            // The content follows the finger, so moving down by 10 lowers the vertical scroll by
            // 10.
            QPointF target = scrollStart_ - (local - touchStart_);
            if (!canScrollHorizontally()) {
                target.setX(scroll_.x());
            }
            if (!canScrollVertically()) {
                target.setY(scroll_.y());
            }
            const QPointF clamped = clampScroll(target);
            if (elastic_) {
                // Past an end only a third or so of the excess counts: with a maximum of 200, a
                // target of 230 becomes 209.9.
                target = clamped + (target - clamped) * kElasticResistance;
            } else {
                target = clamped;
            }
            applyScroll(target);
            samples_.push_back(Sample{touch.timestamp, local});
            // Old samples are dropped so that the speed reflects the latest movement, but two are
            // kept because a velocity needs both.
            while (samples_.size() > 2 && samples_.back().time - samples_.front().time > kVelocityWindowMs) {
                samples_.pop_front();
            }
            return;
        }
        case TouchPhase::Ended:
            if (touch.id != touchId_) {
                return;
            }
            touchId_ = -1;
            if (dragging_) {
                samples_.push_back(Sample{touch.timestamp, local});
                finishDrag();
            }
            return;
    }
}

// Decides how a released drag ends. Content stretched past an end springs back, and any throw is
// skipped; otherwise the speed of the last samples decides between a throw and a stop.
void Scroller::finishDrag() {
    dragging_ = false;
    const QPointF clamped = clampScroll(scroll_);
    if (clamped != scroll_) {
        animateTo(clamped, kSpringBackSeconds);
        return;
    }
    QPointF velocity;
    // Trimmed again with the release included: after a long rest only the last move and the
    // release remain, usually at the same spot, which gives a speed near zero.
    while (samples_.size() > 2 && samples_.back().time - samples_.front().time > kVelocityWindowMs) {
        samples_.pop_front();
    }
    if (samples_.size() >= 2) {
        const qint64 span = samples_.back().time - samples_.front().time;
        // Samples with equal timestamps leave the velocity at zero instead of dividing by zero.
        if (span > 0) {
            velocity = (samples_.back().position - samples_.front().position) / double(span);
        }
    }
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed < kSlowestThrow || !toolkit()) {
        completeScroll();
        return;
    }
    // A finger moving up at 1 point per millisecond scrolls 325 further, as far as the range
    // allows.
    const QPointF target = clampScroll(scroll_ - velocity * kThrowReachMs);
    if (target == scroll_) {
        completeScroll();
        return;
    }
    // A speed of 1 takes 0.5 seconds; 0.5 is raised to 0.4 and 3 is cut to 1.2.
    animateTo(target, std::clamp(speed * 0.5, 0.4, 1.2));
}

void Scroller::animateTo(QPointF target, double duration) {
    if (!toolkit()) {
        applyScroll(target);
        completeScroll();
        return;
    }
    // A tween that is replaced does not complete the scroll; only the new one will.
    if (tween_) {
        toolkit()->juggler().remove(tween_.get());
    }
    animating_ = true;
    const QPointF from = scroll_;
    tween_ = toolkit()->juggler().tween(this, duration, Transition::EaseOut);
    tween_->animate([this, from, target](double t) { applyScroll(from + (target - from) * t); }, 0, 1)
        .onComplete([this] {
            // The state is reset before completeScroll(), so a handler may start another scroll
            // without it being undone here.
            tween_.reset();
            animating_ = false;
            completeScroll();
        });
}

// Callers clear the dragging and animating flags first, which lets updateScrollBars() fade the
// bars out before the signal.
void Scroller::completeScroll() {
    updateScrollBars();
    scrollCompleted_.dispatch();
}

void Scroller::leftStage() {
    // The press is forgotten, since a touchId_ left set would block every later press if its end
    // did not arrive here.
    touchId_ = -1;
    dragging_ = false;
    stopScrolling();
}

void Scroller::updateScrollBars() {
    if (scrollBar_.isNone()) {
        return;
    }
    const bool moving = dragging_ || animating_;
    auto place = [&](DisplayObject*& bar, bool vertical) {
        const double view = vertical ? viewSize_.height() : viewSize_.width();
        const double total = vertical ? contentSize_.height() : contentSize_.width();
        const double max = vertical ? maxScroll_.y() : maxScroll_.x();
        if (max <= 0 || view <= 0 || total <= 0) {
            if (bar) {
                bar->setVisible(false);
            }
            return;
        }
        if (!bar) {
            bar = scrollBar_.create();
            // Touches on the bar go to what lies beneath it.
            bar->setTouchable(false);
            addChild(bar);
        }
        // The bar's share of the view matches the view's share of the content: a view of 200 over
        // 800 gives 50, and scrolled by 300 of 600 the bar starts at 75. With content of 4000 the
        // computed 10 is raised to 24.
        const double length = std::max(kShortestBar, view * view / total);
        const double position = vertical ? scroll_.y() : scroll_.x();
        // Clamped so that the bar stays within the view while the content is stretched past an
        // end.
        const double ratio = std::clamp(position / max, 0.0, 1.0);
        const double along = (view - length) * ratio;
        if (vertical) {
            Skin::resize(*bar, kBarThickness, length);
            bar->setPosition(paddingLeft_ + view * 0 + viewSize_.width() - kBarThickness - 2,
                             paddingTop_ + along);
        } else {
            Skin::resize(*bar, length, kBarThickness);
            bar->setPosition(paddingLeft_ + along, paddingTop_ + viewSize_.height() - kBarThickness - 2);
        }
        bar->setVisible(true);
        // At rest the bar stays in place but fully transparent.
        bar->setAlpha(moving ? 1 : 0);
    };
    place(verticalBar_, true);
    place(horizontalBar_, false);
}

void Scroller::draw() {
    const double padW = paddingLeft_ + paddingRight_;
    const double padH = paddingTop_ + paddingBottom_;
    // NaN tells layoutContent() that this dimension is not fixed yet.
    const double fixedW = needsWidth() ? std::nan("") : explicitWidth() - padW;
    const double fixedH = needsHeight() ? std::nan("") : explicitHeight() - padH;
    QSizeF contentSize = layoutContent(fixedW, fixedH);
    saveMeasurements(contentSize.width() + padW, contentSize.height() + padH);
    const QSizeF view(std::max(0.0, actualWidth() - padW), std::max(0.0, actualHeight() - padH));
    // NaN differs from everything, so an unset dimension gets a second layout, now with the actual
    // view size. So does a fixed one that measuring has changed.
    if (view.width() != fixedW || view.height() != fixedH) {
        contentSize = layoutContent(view.width(), view.height());
    }
    viewSize_ = view;
    contentSize_ = contentSize;
    maxScroll_ = QPointF(std::max(0.0, contentSize.width() - view.width()),
                         std::max(0.0, contentSize.height() - view.height()));
    viewPort_->setPosition(paddingLeft_, paddingTop_);
    viewPort_->setClip(QRectF(QPointF(0, 0), view));
    backgroundLayer_.show(background_, actualWidth(), actualHeight());
    // Content that shrank may leave the position beyond the new end. A drag or an animation is
    // left alone, as it may be stretched on purpose and settles by itself.
    if (!dragging_ && !animating_) {
        const QPointF clamped = clampScroll(scroll_);
        if (clamped != scroll_) {
            applyScroll(clamped);
        }
    }
    content_->setPosition(-std::round(scroll_.x()), -std::round(scroll_.y()));
    updateScrollBars();
}

}  // namespace runtime::ui
