#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/Skin.h"

#include <Qt>

#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class DisplayObject;
struct Touch;
}  // namespace runtime

namespace runtime::ui {

class Control;
class Toolkit;

// Keyboard use of one tree's controls.
//
// Tab and Shift+Tab move the focus through the focusable controls on show (visible, enabled,
// touchable, on the stage) in reading order: rows from top to bottom, each from left to right.
// While a modal pop-up is open only its controls take part. The focused control takes Space,
// Enter and the arrow keys (Control::keyPressed: a button is pressed, a slider moves by its step).
// Escape closes what was opened last of the things registered to close by it (alerts, callouts,
// picker lists, panels).
//
// The focus indicator (the control's own, or the theme's when it has none) is drawn over the
// focused control at its focus paddings, but only once a key has been used: a touch hides it again
// and moves the focus to the control touched.
class FocusManager {
  public:
    explicit FocusManager(Toolkit& toolkit);
    ~FocusManager();
    FocusManager(const FocusManager&) = delete;
    FocusManager& operator=(const FocusManager&) = delete;

    Control* focus() const { return focus_.get(); }
    // Moves the focus (nullptr: none); the indicator shows only while keys are in use.
    void setFocus(Control* control);
    bool isIndicatorShown() const;

    // A key pressed on the stage; true when it was used. inTextField: an embedded text field has
    // the keyboard, so only Tab, Shift+Tab and Escape are taken, the rest is the field's.
    bool keyPressed(Qt::Key key, Qt::KeyboardModifiers modifiers, bool inTextField = false);

    // The focusable controls on show, in the order Tab visits them.
    std::vector<Control*> focusOrder() const;

    // Registers something Escape closes while owner exists: close() closes it and returns true,
    // or returns false when it is no longer open (it is then forgotten). Registering the same
    // owner again makes it the most recent.
    void addEscapeTarget(const DisplayObject& owner, std::function<bool()> close);

    // Called by the toolkit's validation pass: places the indicator over the focused control.
    void placeIndicator();

    // When the focus moved, by a key or a touch.
    Signal<>& focusChanged() { return focusChanged_; }

  private:
    struct EscapeTarget {
        const DisplayObject* owner;
        std::weak_ptr<const void> alive;
        std::function<bool()> close;
    };

    void moveFocus(bool forward);
    bool inScope(const Control& control) const;
    void touched(const Touch& touch);
    bool closeTopmost();
    void hideIndicator();

    Toolkit& toolkit_;
    ObjectRef<Control> focus_;
    ObjectRef<DisplayObject> indicator_;
    Skin indicatorSkin_;
    std::vector<EscapeTarget> escapeTargets_;
    bool keysInUse_ = false;
    ScopedConnection touches_;
    Signal<> focusChanged_;
};

}  // namespace runtime::ui
