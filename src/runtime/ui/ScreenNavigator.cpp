/*
 * Swaps screens built by the factories of its entries, with an optional fade or slide between
 * them. showScreen() makes the new screen active at once and keeps the old one in leaving_ while a
 * tween runs; finishTransition() then lets it go and announces the end. Events of the active
 * screen go through route(), which may call showScreen() again.
 */
#include "runtime/ui/ScreenNavigator.h"

#include "runtime/display/Juggler.h"
#include "runtime/ui/Screen.h"
#include "runtime/ui/Toolkit.h"

#include <cmath>

namespace runtime::ui {

ScreenNavigator::ScreenNavigator() {
    setHitsEmptyArea(false);
}

// The tween's callbacks capture this, so it must leave the juggler before the navigator is gone.
ScreenNavigator::~ScreenNavigator() {
    if (transition_ && toolkit()) {
        toolkit()->juggler().remove(transition_.get());
    }
}

// An entry without an id or a factory is ignored. A known id gets the new entry, whose routes
// apply at once even to a screen already on show.
void ScreenNavigator::addScreen(const QString& id, ScreenEntry entry) {
    if (!id.isEmpty() && entry.factory) {
        entries_[id] = std::move(entry);
    }
}

void ScreenNavigator::removeScreen(const QString& id) {
    if (id == activeId_) {
        clearScreen();
    }
    entries_.erase(id);
}

void ScreenNavigator::setTransition(Transition transition, double seconds) {
    transitionKind_ = transition;
    transitionSeconds_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void ScreenNavigator::leave(Screen* screen) {
    if (!screen) {
        return;
    }
    // The screen stops hearing its buses now, even though it may stay in view a moment longer.
    screen->subscriptions().clear();
    screen->owner_ = nullptr;
    // The call may come from within the screen's own event, so with a toolkit the disposal is
    // deferred.
    if (toolkit()) {
        toolkit()->disposeLater(screen);
    } else {
        screen->dispose();
    }
}

// Also runs when nothing was animated, so both completion signals fire either way. The transition
// is reset first, so handlers already see isTransitioning() as false.
void ScreenNavigator::finishTransition() {
    transition_.reset();
    if (leaving_) {
        Screen* old = leaving_;
        leaving_ = nullptr;
        leave(old);
    }
    if (active_) {
        active_->setAlpha(1);
        active_->setX(0);
        active_->transitionInComplete().dispatch();
    }
    transitionComplete_.dispatch(activeId_);
}

Screen* ScreenNavigator::showScreen(const QString& id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        return nullptr;
    }
    // A transition still running is cut short: its outgoing screen leaves now, and its incoming
    // one becomes the previous screen below.
    if (transition_) {
        toolkit()->juggler().remove(transition_.get());
        transition_.reset();
        if (leaving_) {
            leave(leaving_);
            leaving_ = nullptr;
        }
    }
    Screen* screen = it->second.factory();
    if (!screen) {
        return nullptr;
    }
    Screen* previous = active_;
    // From here the old screen's events are no longer routed, although it may stay visible during
    // the transition.
    activeEvents_.disconnect();
    screen->screenId_ = id;
    screen->owner_ = this;
    activeId_ = id;
    active_ = screen;
    activeEvents_ = screen->screenEvents().add([this](const QString& event) { route(event); });
    // A dimension that was not set explicitly takes the stage's, or 0 without a toolkit.
    const double w = needsWidth() ? (toolkit() ? toolkit()->stageSize().width() : 0) : explicitWidth();
    const double h = needsHeight() ? (toolkit() ? toolkit()->stageSize().height() : 0) : explicitHeight();
    screen->setSize(w, h);
    addChild(screen);
    invalidate(InvalidLayout);
    changed_.dispatch(id);

    // The first screen has nothing to replace, so it appears without animation, and its completion
    // signals fire before this call returns.
    const bool animate =
        transitionKind_ != Transition::None && transitionSeconds_ > 0 && toolkit() && previous;
    if (!animate) {
        leave(previous);
        finishTransition();
        return screen;
    }
    leaving_ = previous;
    if (transitionKind_ == Transition::Fade) {
        screen->setAlpha(0);
    } else {
        screen->setX(w);
    }
    transition_ = toolkit()->juggler().tween(this, transitionSeconds_, runtime::Transition::EaseOut);
    transition_->animate(
        [this, w](double t) {
            if (!active_) {
                return;
            }
            if (transitionKind_ == Transition::Fade) {
                active_->setAlpha(t);
            } else {
                // At width 400 and t 0.25, the new screen is at 300 and the old one at -100, so
                // they move edge to edge.
                active_->setX(std::round(w * (1 - t)));
                if (leaving_) {
                    leaving_->setX(std::round(-w * t));
                }
            }
        },
        0, 1);
    transition_->onComplete([this] { finishTransition(); });
    return screen;
}

// Both screens of a running transition leave at once, without animation. The cleared signal fires
// even if no screen was on show.
void ScreenNavigator::clearScreen() {
    if (transition_ && toolkit()) {
        toolkit()->juggler().remove(transition_.get());
        transition_.reset();
    }
    activeEvents_.disconnect();
    leave(leaving_);
    leaving_ = nullptr;
    leave(active_);
    active_ = nullptr;
    activeId_.clear();
    invalidate(InvalidLayout);
    cleared_.dispatch();
}

// A handler takes precedence over a route for the same event; an event with neither is ignored.
void ScreenNavigator::route(const QString& event) {
    auto it = entries_.find(activeId_);
    if (it == entries_.end()) {
        return;
    }
    const ScreenEntry& entry = it->second;
    if (auto handler = entry.handlers.find(event); handler != entry.handlers.end() && handler->second) {
        // A copy: the handler may replace the entries.
        auto call = handler->second;
        call();
        return;
    }
    if (auto target = entry.routes.find(event); target != entry.routes.end()) {
        // Copied because listeners called during showScreen() may change the entries.
        const QString id = target->second;
        showScreen(id);
    }
}

void ScreenNavigator::draw() {
    double w = needsWidth() ? 0 : explicitWidth();
    double h = needsHeight() ? 0 : explicitHeight();
    if (active_ && (needsWidth() || needsHeight())) {
        w = needsWidth() ? active_->width() : w;
        h = needsHeight() ? active_->height() : h;
    }
    saveMeasurements(w, h);
    // The screen follows the navigator's size only if both dimensions are set; otherwise the
    // navigator measures itself from the screen.
    if (active_ && !needsWidth() && !needsHeight()) {
        active_->setSize(actualWidth(), actualHeight());
    }
}

}  // namespace runtime::ui
