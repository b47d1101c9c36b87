#pragma once

#include "runtime/ui/Control.h"

namespace runtime::ui {

class ScreenNavigator;

// A screen of a navigator: built each time its id is shown and disposed when the navigator leaves
// it. It raises events ("back", "next", "complete", its own) that the navigator leads to other
// screens. Subscriptions kept in subscriptions() end when the navigator leaves the screen.
class Screen : public Control {
  public:
    Screen();
    ~Screen() override;
    StyleKind styleKind() const override { return styleKindOf<Screen>(); }

    const QString& screenId() const { return screenId_; }
    ScreenNavigator* owner() const { return owner_; }

    // Raises an event for the navigator to route.
    void dispatchScreenEvent(const QString& event);
    Signal<const QString&>& screenEvents() { return events_; }
    // Once the screen's entrance (its transition) has completed.
    Signal<>& transitionInComplete() { return transitionInComplete_; }
    ConnectionList& subscriptions() { return subscriptions_; }

  protected:
    // Lays the screen's children out in its size; the base does nothing.
    void draw() override;

  private:
    friend class ScreenNavigator;

    QString screenId_;
    ScreenNavigator* owner_ = nullptr;
    Signal<const QString&> events_;
    Signal<> transitionInComplete_;
    ConnectionList subscriptions_;
};

}  // namespace runtime::ui
