#pragma once

#include "runtime/display/Touch.h"

namespace runtime {

// A touch as an object's listener sees it while it bubbles from the target up to the root.
class TouchEvent {
  public:
    explicit TouchEvent(const Touch& touch) : touch_(touch) {}

    const Touch& touch() const { return touch_; }
    TouchPhase phase() const { return touch_.phase; }
    DisplayObject* target() const { return touch_.target; }
    // The object whose listener is running.
    DisplayObject* currentTarget() const { return currentTarget_; }
    QPointF locationIn(const DisplayObject* space) const { return touch_.locationIn(space); }

    // No further objects up the tree hear of this phase (stage listeners still do).
    void stopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

  private:
    friend class TouchDispatcher;

    const Touch& touch_;
    DisplayObject* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace runtime
