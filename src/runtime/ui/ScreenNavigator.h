#pragma once

#include "runtime/ui/Control.h"

#include <functional>
#include <map>
#include <memory>

namespace runtime {
class Tween;
}

namespace runtime::ui {

class Screen;

// What a navigator knows of one screen id: how to build the screen, and where its events lead
// (to another id, or to a function).
struct ScreenEntry {
    std::function<Screen*()> factory;
    std::map<QString, QString> routes;
    std::map<QString, std::function<void()>> handlers;
};

// Shows one screen at a time, by id. Each show builds a fresh screen from its entry; the screen
// left behind stops listening at once and is disposed when the transition ends. Screen events are
// routed by the entry of the screen on show. changed() fires when a new screen is on show,
// transitionComplete() once its entrance has ended (also with no transition).
class ScreenNavigator : public Control {
  public:
    enum class Transition { None, Fade, Slide };

    ScreenNavigator();
    ~ScreenNavigator() override;
    StyleKind styleKind() const override { return styleKindOf<ScreenNavigator>(); }

    void addScreen(const QString& id, ScreenEntry entry);
    void removeScreen(const QString& id);
    bool hasScreen(const QString& id) const { return entries_.count(id) > 0; }

    // Returns the new screen (nullptr for an unknown id, which changes nothing).
    Screen* showScreen(const QString& id);
    void clearScreen();
    const QString& activeScreenId() const { return activeId_; }
    Screen* activeScreen() const { return active_; }

    void setTransition(Transition transition, double seconds = 0.25);
    bool isTransitioning() const { return transition_ != nullptr; }

    Signal<const QString&>& changed() { return changed_; }
    Signal<const QString&>& transitionComplete() { return transitionComplete_; }
    Signal<>& cleared() { return cleared_; }

  protected:
    void draw() override;

  private:
    void route(const QString& event);
    void leave(Screen* screen);
    void finishTransition();

    std::map<QString, ScreenEntry> entries_;
    QString activeId_;
    Screen* active_ = nullptr;
    Screen* leaving_ = nullptr;
    ScopedConnection activeEvents_;
    Transition transitionKind_ = Transition::None;
    double transitionSeconds_ = 0.25;
    std::shared_ptr<Tween> transition_;
    Signal<const QString&> changed_;
    Signal<const QString&> transitionComplete_;
    Signal<> cleared_;
};

}  // namespace runtime::ui
