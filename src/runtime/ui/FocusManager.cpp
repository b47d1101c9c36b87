/*
 * Decides which control of one tree has the keyboard focus, and draws the indicator over it while
 * keys are in use. Keys enter through keyPressed(): Tab moves along an order gathered afresh from
 * the tree, Escape runs the latest registered closer, and other keys go to the focused control.
 * Touches enter through touched(), which turns the indicator off and may move the focus. Both ways
 * share focus_ and keysInUse_, and placeIndicator() derives the indicator from these, so it can be
 * called again at any time. Controls and the indicator are held by ObjectRef, since either may be
 * deleted elsewhere.
 */
#include "runtime/ui/FocusManager.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Theme.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>

namespace runtime::ui {

namespace {

// Shown: it and its ancestors visible and not transparent, touches reaching it.
bool onShow(const DisplayObject& object) {
    if (!object.isOnStage()) {
        return false;
    }
    for (const DisplayObject* node = &object; node; node = node->parent()) {
        if (!node->visible() || !node->touchable() || node->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

// Asked again whenever the focus is used, not only when it is given: a focused control can later
// be disabled or hidden, and then gets no keys and no indicator while it stays in focus_.
bool takesFocus(const Control& control) {
    return control.isFocusable() && control.isEnabled() && control.isInitialized() && onShow(control);
}

void collect(DisplayObject& node, std::vector<Control*>& found) {
    if (!node.visible() || !node.touchable() || node.alpha() <= 0) {
        // A hidden, untouchable or fully transparent node ends the descent, so its whole subtree
        // is left out.
        return;
    }
    if (auto* control = dynamic_cast<Control*>(&node)) {
        if (control->isFocusable() && control->isEnabled() && control->isInitialized()) {
            found.push_back(control);
        }
    }
    // The descent goes on below a control that was itself collected, so focusable controls nested
    // in it are found too.
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        for (DisplayObject* child : sprite->children()) {
            collect(*child, found);
        }
    }
}

// Reading order: rows from top to bottom, a row being the controls whose middle lies within the
// height of the row's first (topmost) control, each row from left to right.
void sortInReadingOrder(std::vector<Control*>& controls) {
    std::vector<std::pair<Control*, QRectF>> placed;
    placed.reserve(controls.size());
    for (Control* control : controls) {
        placed.emplace_back(control, control->getBounds(nullptr));
    }
    // The stable sort keeps tree order for controls with equal tops.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.second.top() < b.second.top(); });
    controls.clear();
    std::size_t start = 0;
    while (start < placed.size()) {
        // A at y 0 to 40 and x 100, B at y 10 to 30 and x 0, C at y 30 to 70: B's middle, 20, is
        // above A's bottom of 40, so both form a row, while C's middle, 50, starts the next. The
        // order is B, A, C. The reference points into placed, and the sort below may put another
        // control there, so it is read only before that sort.
        const QRectF& first = placed[start].second;
        std::size_t end = start + 1;
        while (end < placed.size() && placed[end].second.center().y() < first.bottom()) {
            ++end;
        }
        std::stable_sort(placed.begin() + long(start), placed.begin() + long(end),
                         [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
        for (std::size_t i = start; i < end; ++i) {
            controls.push_back(placed[i].first);
        }
        start = end;
    }
}

// Scrolls every scroller the control lies in so that it comes into view.
void scrollIntoView(Control& control) {
    for (Sprite* node = control.parent(); node; node = node->parent()) {
        auto* scroller = dynamic_cast<Scroller*>(node);
        if (!scroller) {
            continue;
        }
        // The scroller's own area stands for its view (its paddings are small).
        const QRectF box = control.getBounds(scroller);
        double x = scroller->horizontalScrollPosition();
        double y = scroller->verticalScrollPosition();
        // The box is relative to the scroller's visible area, so what sticks out is the distance
        // to scroll. In a view 200 high scrolled to 100, a box from 230 to 270 moves the position
        // to 170.
        if (box.bottom() > scroller->actualHeight()) {
            y += box.bottom() - scroller->actualHeight();
        }
        if (box.top() < 0) {
            y += box.top();
        }
        if (box.right() > scroller->actualWidth()) {
            x += box.right() - scroller->actualWidth();
        }
        if (box.left() < 0) {
            x += box.left();
        }
        // The inner max keeps the upper limit from falling below 0, as std::clamp requires when
        // there is nothing to scroll.
        x = std::clamp(x, 0.0, std::max(0.0, scroller->maxHorizontalScrollPosition()));
        y = std::clamp(y, 0.0, std::max(0.0, scroller->maxVerticalScrollPosition()));
        if (x != scroller->horizontalScrollPosition() || y != scroller->verticalScrollPosition()) {
            scroller->setScrollPosition(x, y);
        }
    }
}

}  // namespace

FocusManager::FocusManager(Toolkit& toolkit) : toolkit_(toolkit) {
    // The callback captures this, so the connection is kept in touches_ and ends with the manager.
    touches_ = toolkit_.touches().stageTouches().add([this](const Touch& touch) { touched(touch); });
}

FocusManager::~FocusManager() {
    // The indicator may at this point be a child of some control or have no parent. If it was
    // already deleted along with its control, the reference is empty.
    if (DisplayObject* indicator = indicator_.get()) {
        indicator->dispose();
    }
}

// Does not check whether the control can take the focus; keyPressed() and placeIndicator() do so
// on use. Setting the focus it already has does nothing and dispatches no signal.
void FocusManager::setFocus(Control* control) {
    if (focus_.refersTo(control) || (!control && !focus_)) {
        return;
    }
    Control* previous = focus_.get();
    // Stored before the two calls below, so focusLost() and focusGained() both see the new focus.
    focus_ = control;
    if (previous) {
        previous->focusLost();
    }
    if (control) {
        control->focusGained();
    }
    placeIndicator();
    focusChanged_.dispatch();
}

bool FocusManager::isIndicatorShown() const {
    DisplayObject* indicator = indicator_.get();
    return indicator && indicator->parent() && keysInUse_;
}

std::vector<Control*> FocusManager::focusOrder() const {
    // An open modal pop-up replaces the root as the starting point, so controls outside it are not
    // visited.
    DisplayObject* scope = toolkit_.popUps().topModalPopUp();
    std::vector<Control*> found;
    collect(scope ? *scope : static_cast<DisplayObject&>(toolkit_.root()), found);
    sortInReadingOrder(found);
    return found;
}

bool FocusManager::keyPressed(Qt::Key key, Qt::KeyboardModifiers modifiers, bool inTextField) {
    // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; both move
    // backwards. Tab and Escape are handled before inTextField is looked at, so they work from
    // within a text field too.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        keysInUse_ = true;
        moveFocus(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (key == Qt::Key_Escape) {
        return closeTopmost();
    }
    Control* control = focus_.get();
    if (inTextField || !control || !takesFocus(*control) || !inScope(*control)) {
        return false;
    }
    keysInUse_ = true;
    const bool used = control->keyPressed(key);
    // The key may have resized, disabled or hidden the control, so the indicator is worked out
    // again.
    placeIndicator();
    return used;
}

void FocusManager::moveFocus(bool forward) {
    const std::vector<Control*> order = focusOrder();
    if (order.empty()) {
        setFocus(nullptr);
        return;
    }
    const auto at = std::find(order.begin(), order.end(), focus_.get());
    const long count = long(order.size());
    long next = 0;
    // The focus is not in the order when there is none, or when its control is hidden, disabled or
    // outside the modal pop-up. Tab then starts at the first control and Shift+Tab at the last.
    if (at == order.end()) {
        next = forward ? 0 : count - 1;
    } else {
        // Adding count - 1 steps back without going negative. With four controls, back from index
        // 0 is (0 + 3) % 4 = 3, and forward from 3 is (3 + 1) % 4 = 0.
        next = ((at - order.begin()) + (forward ? 1 : count - 1)) % count;
    }
    Control* control = order[std::size_t(next)];
    setFocus(control);
    scrollIntoView(*control);
    // Needed even after setFocus(), which returns early when the control already had the focus,
    // for example after a touch that hid the indicator.
    placeIndicator();
}

void FocusManager::touched(const Touch& touch) {
    if (touch.phase != TouchPhase::Began) {
        return;
    }
    // Cleared before setFocus(), whose call to placeIndicator() would otherwise show the indicator
    // on the touched control.
    keysInUse_ = false;
    for (DisplayObject* node = touch.target; node; node = node->parent()) {
        if (auto* control = dynamic_cast<Control*>(node); control && control->isFocusable()) {
            if (takesFocus(*control)) {
                setFocus(control);
            }
            // The nearest focusable control ends the search even if it cannot take the focus now:
            // touching a disabled button does not hand the focus to a control around it. A touch
            // that meets no focusable control leaves the focus where it was.
            break;
        }
    }
    hideIndicator();
}

void FocusManager::addEscapeTarget(const DisplayObject& owner, std::function<bool()> close) {
    // Removing the old entry first keeps one per owner and moves a repeated registration to the
    // end, where closeTopmost() looks first.
    std::erase_if(escapeTargets_, [&owner](const EscapeTarget& t) { return t.owner == &owner; });
    escapeTargets_.push_back(EscapeTarget{&owner, owner.lifeToken(), std::move(close)});
}

bool FocusManager::closeTopmost() {
    while (!escapeTargets_.empty()) {
        // A copy, because close() may change the list and invalidate a reference into it. If an
        // alert registered after a picker was already closed by its button, its close() returns
        // false, it is dropped, and the same Escape goes on to the picker.
        EscapeTarget target = escapeTargets_.back();
        if (!target.alive.expired() && target.close && target.close()) {
            return true;
        }
        // Closed in another way, or gone: forgotten. (The list may have changed during close().)
        std::erase_if(escapeTargets_, [&target](const EscapeTarget& t) { return t.owner == target.owner; });
    }
    return false;
}

bool FocusManager::inScope(const Control& control) const {
    // Below an open modal pop-up nothing takes keys.
    const DisplayObject* scope = toolkit_.popUps().topModalPopUp();
    const auto* container = dynamic_cast<const Sprite*>(scope);
    return !scope || scope == &control || (container && container->contains(&control));
}

void FocusManager::placeIndicator() {
    Control* control = focus_.get();
    if (!keysInUse_ || !control || !takesFocus(*control) || !inScope(*control)) {
        hideIndicator();
        return;
    }
    Skin skin = control->focusIndicatorSkin();
    QMarginsF paddings = control->focusPaddings();
    // Skin and paddings are replaced together: the control's own paddings do not apply to the
    // theme's picture.
    if (skin.isNone()) {
        if (const Theme* theme = toolkit_.theme()) {
            skin = theme->focusIndicator();
            paddings = theme->focusPaddings();
        }
    }
    if (skin.isNone()) {
        hideIndicator();
        return;
    }
    DisplayObject* indicator = indicator_.get();
    // The same object is reused from control to control; a new one is made only when the skin
    // differs or the old one was deleted with its control.
    if (!indicator || !(skin == indicatorSkin_)) {
        hideIndicator();
        if (indicator) {
            indicator->dispose();
        }
        indicator = skin.create();
        indicator->setTouchable(false);
        indicator->setName(QStringLiteral("focus indicator"));
        indicator_ = indicator;
        indicatorSkin_ = skin;
    }
    // Kept as the control's last child so that it is drawn over the rest, and moved only when
    // something was added after it.
    if (indicator->parent() != control) {
        control->addChild(indicator);
    } else if (control->getChildIndex(indicator) != control->numChildren() - 1) {
        control->setChildIndex(indicator, control->numChildren() - 1);
    }
    indicator->setPosition(paddings.left(), paddings.top());
    // Paddings of -2 on a 100 by 40 control give position (-2, -2) and size 104 by 44. Paddings
    // larger than the control give size 0, not a negative one.
    Skin::resize(*indicator, std::max(0.0, control->actualWidth() - paddings.left() - paddings.right()),
                 std::max(0.0, control->actualHeight() - paddings.top() - paddings.bottom()));
    indicator->setVisible(true);
}

void FocusManager::hideIndicator() {
    if (DisplayObject* indicator = indicator_.get(); indicator && indicator->parent()) {
        // Only detached, not disposed, so that placeIndicator() can attach the same object again.
        indicator->removeFromParent(false);
    }
}

}  // namespace runtime::ui
