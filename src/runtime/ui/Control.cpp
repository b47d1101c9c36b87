/*
 * Gives controls their deferred drawing, sizing and stage life cycle. Setters store a value and
 * call invalidate(), which collects flags and queues the control with the toolkit; validate()
 * later runs the subclass's draw(), which reports its measured size through saveMeasurements().
 * Reading the width, height or bounds validates first, so callers see current sizes. Drawing waits
 * for the first arrival on a stage with a toolkit, when theme styles and initialize() are applied
 * once. Size changes go through setActualSize(), which tells listeners and the nearest control
 * above.
 */
#include "runtime/ui/Control.h"

#include "runtime/ui/Theme.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runtime::ui {

namespace {

// Marks a size nobody has set. NaN equals nothing, itself included, so it is tested with isnan(),
// and the first setWidth() or setHeight() never looks like a repeat.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

bool usable(double v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace

Control::Control()
    : explicitWidth_(kNone), explicitHeight_(kNone), maxWidth_(kInfinite), maxHeight_(kInfinite) {}

Control::~Control() = default;

double Control::width() const {
    // Asked from inside draw(), validate() returns at once and this yields the size as it stands
    // at that moment.
    const_cast<Control*>(this)->validate();
    return actualWidth_ * std::abs(scaleX());
}

double Control::height() const {
    const_cast<Control*>(this)->validate();
    return actualHeight_ * std::abs(scaleY());
}

void Control::setWidth(double width) {
    if (!usable(width) || scaleX() == 0) {
        return;
    }
    // Callers give the size as scaled, while the control stores it in its own units: 200 at a
    // scale of 2 or -2 is kept as 100. A scale of 0 was turned away above because of this
    // division.
    const double local = width / std::abs(scaleX());
    if (local == explicitWidth_) {
        return;
    }
    explicitWidth_ = local;
    // Takes effect before the next draw, and the minimum and maximum are not applied to it.
    setActualSize(local, actualHeight_);
    invalidate(InvalidSize);
}

void Control::setHeight(double height) {
    if (!usable(height) || scaleY() == 0) {
        return;
    }
    const double local = height / std::abs(scaleY());
    if (local == explicitHeight_) {
        return;
    }
    explicitHeight_ = local;
    setActualSize(actualWidth_, local);
    invalidate(InvalidSize);
}

void Control::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void Control::clearExplicitWidth() {
    if (!std::isnan(explicitWidth_)) {
        explicitWidth_ = kNone;
        invalidate(InvalidSize);
    }
}

void Control::clearExplicitHeight() {
    if (!std::isnan(explicitHeight_)) {
        explicitHeight_ = kNone;
        invalidate(InvalidSize);
    }
}

void Control::setMinWidth(double value) {
    if (usable(value) && value != explicitMinWidth_) {
        // Kept apart from minWidth_, which saveMeasurements() recomputes from this value and the
        // measured minimum on each pass.
        explicitMinWidth_ = value;
        minWidth_ = value;
        invalidate(InvalidSize);
    }
}

void Control::setMinHeight(double value) {
    if (usable(value) && value != explicitMinHeight_) {
        explicitMinHeight_ = value;
        minHeight_ = value;
        invalidate(InvalidSize);
    }
}

void Control::setMaxWidth(double value) {
    // Infinity is accepted here, unlike in the other size setters, because it means no limit.
    if (!std::isnan(value) && value >= 0 && value != maxWidth_) {
        maxWidth_ = value;
        invalidate(InvalidSize);
    }
}

void Control::setMaxHeight(double value) {
    if (!std::isnan(value) && value >= 0 && value != maxHeight_) {
        maxHeight_ = value;
        invalidate(InvalidSize);
    }
}

// touchArea() reads these afresh on each call, so no redraw is requested.
void Control::setMinTouchSize(double width, double height) {
    minTouchWidth_ = usable(width) ? width : 0;
    minTouchHeight_ = usable(height) ? height : 0;
}

void Control::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        invalidate(InvalidState);
    }
}

void Control::invalidate(unsigned flags) {
    pending_ |= flags;
    queue();
}

void Control::queue() {
    // Off the stage the flags just pile up in pending_; addedToStage() calls this again to queue
    // them.
    if (Toolkit* kit = toolkit(); kit && initialized_ && isOnStage() && pending_ != 0) {
        kit->queueValidation(*this);
    }
}

void Control::validate() {
    // The validating_ test stops recursion when draw() asks for the control's own width, height or
    // bounds.
    if (!initialized_ || validating_ || pending_ == 0) {
        return;
    }
    validating_ = true;
    draw();
    // What draw() itself marked dirty again belongs to the next pass; what it dealt with is done.
    pending_ = 0;
    validating_ = false;
}

bool Control::needsWidth() const {
    return std::isnan(explicitWidth_);
}

bool Control::needsHeight() const {
    return std::isnan(explicitHeight_);
}

// Settles the final size from what draw() measured and returns whether it changed. An unusable
// measurement counts as 0.
bool Control::saveMeasurements(double width, double height, double minWidth, double minHeight) {
    if (!usable(width)) {
        width = 0;
    }
    if (!usable(height)) {
        height = 0;
    }
    minWidth_ = std::max(explicitMinWidth_, usable(minWidth) ? minWidth : 0);
    minHeight_ = std::max(explicitMinHeight_, usable(minHeight) ? minHeight : 0);
    double w = needsWidth() ? width : explicitWidth_;
    double h = needsHeight() ? height : explicitHeight_;
    if (needsWidth()) {
        // Limits apply to measured sizes only. The minimum beats a smaller maximum: with a minimum
        // of 50 and a maximum of 30 the width becomes 50, and std::clamp still gets ordered
        // bounds.
        w = std::clamp(w, minWidth_, std::max(minWidth_, maxWidth_));
    }
    if (needsHeight()) {
        h = std::clamp(h, minHeight_, std::max(minHeight_, maxHeight_));
    }
    const bool changed = w != actualWidth_ || h != actualHeight_;
    setActualSize(w, h);
    return changed;
}

void Control::setActualSize(double width, double height) {
    // Stopping here when nothing changed keeps a parent and child from notifying each other
    // endlessly.
    if (width == actualWidth_ && height == actualHeight_) {
        return;
    }
    // Must come before the assignments: boundingRect() is built from these fields, and Qt needs to
    // hear of a geometry change beforehand.
    areaWillChange();
    actualWidth_ = width;
    actualHeight_ = height;
    resized_.dispatch();
    notifyAncestorOfResize();
}

// Climbs past plain sprites to the nearest control and stops there; controls further up hear of it
// only if that one changes size too.
void Control::notifyAncestorOfResize() {
    for (Sprite* p = parent(); p; p = p->parent()) {
        if (auto* control = dynamic_cast<Control*>(p)) {
            // A control in the middle of its own draw() is already laying out its children and
            // needs no notice.
            if (!control->validating_) {
                control->childResized(*this);
            }
            return;
        }
    }
}

void Control::setFocusPaddings(double top, double right, double bottom, double left) {
    for (double* v : {&top, &right, &bottom, &left}) {
        if (!std::isfinite(*v)) {
            *v = 0;
        }
    }
    // QMarginsF takes left first, unlike this method's parameters.
    focusPaddings_ = QMarginsF(left, top, right, bottom);
}

QRectF Control::boundingRect() const {
    return QRectF(0, 0, actualWidth_, actualHeight_);
}

QRectF Control::getBounds(const DisplayObject* targetSpace) const {
    const_cast<Control*>(this)->validate();
    return transformTo(targetSpace).mapRect(boundingRect());
}

// Grows a small control evenly on both sides for touches only: 20 wide with a minimum of 44
// reaches from -12 to 32, while boundingRect() stays 20 wide.
QRectF Control::touchArea() const {
    QRectF area = boundingRect();
    if (area.width() < minTouchWidth_) {
        area.adjust(-(minTouchWidth_ - area.width()) / 2, 0, (minTouchWidth_ - area.width()) / 2, 0);
    }
    if (area.height() < minTouchHeight_) {
        area.adjust(0, -(minTouchHeight_ - area.height()) / 2, 0, (minTouchHeight_ - area.height()) / 2);
    }
    return area;
}

bool Control::hitsOwnArea(QPointF local) const {
    return hitsEmptyArea_ && touchArea().contains(local);
}

void Control::addedToStage() {
    if (!initialized_) {
        Toolkit* toolkit = Toolkit::of(this);
        // With no toolkit the control stays uninitialised, and the next arrival on a stage tries
        // again.
        if (!toolkit) {
            return;
        }
        toolkit_ = toolkit;
        initialized_ = true;
        // The theme goes before initialize(), so a subclass finds its styled values already in
        // place there.
        if (const Theme* theme = toolkit->theme(); theme && themeStyled_) {
            theme->applyStyles(*this);
        }
        initialize();
        // The first draw treats everything as changed, whatever was flagged before.
        pending_ = InvalidAll;
    }
    enteredStage();
    queue();
}

void Control::removedFromStage() {
    // Mirrors addedToStage(), where a control that was never initialised got no enteredStage()
    // either.
    if (initialized_) {
        leftStage();
    }
}

QVariant Control::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Qt can send the added notice while the child is still being constructed.
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
        childrenChanged();
    } else if (change == ItemVisibleHasChanged && initialized_) {
        // Containers that leave hidden items out must make room for one that appears, and close
        // the gap of one that goes.
        notifyAncestorOfResize();
    }
    return Sprite::itemChange(change, value);
}

}  // namespace runtime::ui
