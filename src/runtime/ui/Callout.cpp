/*
 * Shows a content object in a bubble beside an origin and takes it down again on an outside touch,
 * an escape or a call to close(). Setters record a value and mark the control dirty; draw() then
 * measures, picks a side, moves the callout and places the arrow in one pass. Reaching the stage
 * opens it: enteredStage() raises the open flag and starts listening to stage touches. Content and
 * origin sit in ObjectRefs and are fetched and null-checked at each use.
 */
#include "runtime/ui/Callout.h"

#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

Callout::Callout() : backgroundLayer_(*this, 0), arrowLayer_(*this, -1) {}

// Content the callout does not own is detached first, since a graphics item deletes its remaining
// children. The parent check leaves alone content that has since moved elsewhere.
Callout::~Callout() {
    if (DisplayObject* content = content_.get(); content && !disposeContent_ && content->parent() == this) {
        removeChild(content);
    }
}

Callout* Callout::show(Toolkit& toolkit, DisplayObject* content, DisplayObject* origin, bool modal) {
    auto* callout = new Callout;
    callout->setContent(content);
    callout->setOrigin(origin);
    toolkit.popUps().addPopUp(callout, modal, false);
    // The handler holds an ObjectRef because it may be called after the callout is gone. It
    // returns false when there was nothing to close.
    toolkit.focus().addEscapeTarget(*callout, [ref = ObjectRef<Callout>(callout)] {
        Callout* open = ref.get();
        if (!open || !open->isOpen()) {
            return false;
        }
        open->close();
        return true;
    });
    // Draws at once, so the caller gets a callout already sized and placed. This has to follow
    // addPopUp(): validate() returns early until the control has reached a stage with a toolkit.
    callout->validate();
    return callout;
}

void Callout::setContent(DisplayObject* content) {
    // Without this check, setting the same object again would remove it, and perhaps dispose of
    // it, just before adding it back.
    if (content == content_.get()) {
        return;
    }
    if (DisplayObject* old = content_.get(); old && old->parent() == this) {
        removeChild(old, disposeContent_);
    }
    content_ = content;
    if (content) {
        addChild(content);
    }
    invalidate(InvalidData);
}

void Callout::setOrigin(DisplayObject* origin) {
    origin_ = origin;
    invalidate(InvalidLayout);
}

void Callout::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void Callout::setArrowSkins(const Skin& top, const Skin& bottom, const Skin& left, const Skin& right) {
    arrows_[0] = top;
    arrows_[1] = bottom;
    arrows_[2] = left;
    arrows_[3] = right;
    invalidate(InvalidSkin);
}

void Callout::setPadding(double padding) {
    // A NaN or infinite padding would spread into the sizes and positions draw() computes, so it
    // counts as 0.
    padding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

void Callout::setStagePadding(double padding) {
    stagePadding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

// Reached when a control inside the content changes size, except during the callout's own draw(),
// which is already using the new size.
void Callout::childResized(Control&) {
    invalidate(InvalidLayout);
}

void Callout::enteredStage() {
    open_ = true;
    if (toolkit()) {
        stageListener_ = toolkit()->touches().stageTouches().add([this](const Touch& t) { stageTouch(t); });
    }
}

// open_ stays raised, so a callout taken off the stage by other means can still be closed and
// report it.
void Callout::leftStage() {
    stageListener_.disconnect();
}

void Callout::stageTouch(const Touch& touch) {
    if (!open_ || !closeOnTouchOutside_ || touch.phase != TouchPhase::Began) {
        return;
    }
    const DisplayObject* target = touch.target;
    // A touch that hit nothing has a null target, passes both this test and the origin test, and
    // so closes the callout.
    if (target && (target == this || contains(target))) {
        return;
    }
    // The origin handles its own touches (a picker's button closes its pop-up itself).
    if (const DisplayObject* origin = origin_.get(); target && origin) {
        if (target == origin) {
            return;
        }
        if (auto* sprite = dynamic_cast<const Sprite*>(origin); sprite && sprite->contains(target)) {
            return;
        }
    }
    close();
}

void Callout::close(bool dispose) {
    if (!open_) {
        return;
    }
    // Lowered before anything is taken apart, so a nested close() returns at the top and closed()
    // fires once per opening.
    open_ = false;
    stageListener_.disconnect();
    // Borrowed content leaves before the callout can be deleted, and so outlives it.
    if (DisplayObject* content = content_.get(); content && !disposeContent_) {
        removeChild(content);
        content_.reset();
    }
    if (toolkit() && toolkit()->popUps().isPopUp(this)) {
        toolkit()->popUps().removePopUp(this, dispose);
    } else if (dispose && toolkit()) {
        toolkit()->disposeLater(this);
    } else {
        removeFromParent(false);
    }
    // The signal is a member, so the callout must still exist here; that is why disposal is put
    // off rather than done on the spot.
    closed_.dispatch();
}

void Callout::draw() {
    DisplayObject* content = content_.get();
    const double contentW = content ? content->width() : 0;
    const double contentH = content ? content->height() : 0;
    const QSizeF natural = background_.naturalSize();
    // The larger of the skin and the padded content wins: content 100 wide with padding 10 over a
    // skin 80 wide measures 120. An explicit size still overrides this, hence the sizes are read
    // back below.
    saveMeasurements(std::max(natural.width(), contentW + 2 * padding_),
                     std::max(natural.height(), contentH + 2 * padding_));
    const double w = actualWidth();
    const double h = actualHeight();
    backgroundLayer_.show(background_, w, h);
    if (content) {
        content->setPosition(padding_, padding_);
    }
    if (!toolkit()) {
        return;
    }
    const QSizeF stage = toolkit()->popUpArea().size();
    // Without an origin on the stage, the callout points at an empty rectangle in the stage's
    // centre.
    QRectF anchor(stage.width() / 2, stage.height() / 2, 0, 0);
    if (const DisplayObject* origin = origin_.get(); origin && origin->isOnStage()) {
        anchor = origin->getBounds(nullptr);
    }
    const QSizeF arrowV = arrows_[0].naturalSize();  // the top arrow: its height is the gap
    const QSizeF arrowH = arrows_[2].naturalSize();
    // Free room on each side after the arrow and stage padding. With a stage 600 high, padding 8,
    // an anchor ending at 300 and an arrow 12 high, 280 is left below, and a callout exactly 280
    // high still fits.
    const double below = stage.height() - stagePadding_ - anchor.bottom() - arrowV.height();
    const double above = anchor.top() - stagePadding_ - arrowV.height();
    const double right = stage.width() - stagePadding_ - anchor.right() - arrowH.width();
    const double left = anchor.left() - stagePadding_ - arrowH.width();
    if (below >= h) {
        position_ = CalloutPosition::Below;
    } else if (above >= h) {
        position_ = CalloutPosition::Above;
    } else if (right >= w) {
        position_ = CalloutPosition::Right;
    } else if (left >= w) {
        position_ = CalloutPosition::Left;
    } else {
        // When no side fits, only above and below are compared, and a tie goes below. The clamping
        // further down may then push the callout over its origin.
        position_ = below >= above ? CalloutPosition::Below : CalloutPosition::Above;
    }
    const bool vertical = position_ == CalloutPosition::Below || position_ == CalloutPosition::Above;
    // The outer max keeps the upper limit from falling under the lower one, as std::clamp
    // requires. A callout 400 wide on a stage 320 wide with padding 8 gives -88, raised to 8, so
    // it starts at the left padding and runs off the right.
    const double maxX = std::max(stagePadding_, stage.width() - stagePadding_ - w);
    const double maxY = std::max(stagePadding_, stage.height() - stagePadding_ - h);
    double x = 0;
    double y = 0;
    if (vertical) {
        x = std::clamp(anchor.center().x() - w / 2, stagePadding_, maxX);
        y = position_ == CalloutPosition::Below ? anchor.bottom() + arrowV.height()
                                                : anchor.top() - arrowV.height() - h;
        y = std::clamp(y, stagePadding_, maxY);
    } else {
        y = std::clamp(anchor.center().y() - h / 2, stagePadding_, maxY);
        x = position_ == CalloutPosition::Right ? anchor.right() + arrowH.width()
                                                : anchor.left() - arrowH.width() - w;
        x = std::clamp(x, stagePadding_, maxX);
    }
    // The pop-up layer sits at the stage's origin, so stage points are parent points.
    setPosition(std::round(x), std::round(y));

    // The indexes follow the order in setArrowSkins(); a callout below its origin wears the arrow
    // of its top edge.
    const Skin& arrow = arrows_[int(position_ == CalloutPosition::Below   ? 0
                                    : position_ == CalloutPosition::Above ? 1
                                    : position_ == CalloutPosition::Right ? 2
                                                                          : 3)];
    const QSizeF size = arrow.naturalSize();
    DisplayObject* shown = arrowLayer_.show(arrow, size.width(), size.height());
    if (shown) {
        const double corner = std::min(w, h) / 4;
        if (vertical) {
            // Aims at the anchor's centre even when the callout was pushed sideways, but stays
            // clear of the corners. With the anchor at 20, x 8, a 100 by 80 callout and an arrow
            // 16 wide, the aim is 4 and the corner limit 20, so the arrow sits at 20.
            const double ax =
                std::clamp(anchor.center().x() - x - size.width() / 2, corner, w - corner - size.width());
            // The 1 lets the arrow overlap the body by one unit, so no gap shows between them.
            shown->setPosition(std::round(ax),
                               position_ == CalloutPosition::Below ? -size.height() + 1 : h - 1);
        } else {
            const double ay =
                std::clamp(anchor.center().y() - y - size.height() / 2, corner, h - corner - size.height());
            shown->setPosition(position_ == CalloutPosition::Right ? -size.width() + 1 : w - 1,
                               std::round(ay));
        }
    }
}

}  // namespace runtime::ui
