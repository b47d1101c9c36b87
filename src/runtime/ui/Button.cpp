/*
 * Draws a labelled, optionally iconed button and turns touches and keys into its press, release
 * and trigger signals. Setters store what they are given and invalidate; the label field, the
 * layers and the positions are brought up to date later, in draw(). Touch handling follows one
 * finger at a time through touchId_ and down_, and currentState() turns these, with the enabled
 * and selected flags, into the state that draw() uses to pick skin, icon and text format. Drawing
 * measures first, then shrinks whatever does not fit, and places everything last, so its steps
 * depend on their order.
 */
#include "runtime/ui/Button.h"

#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/Scroller.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace runtime::ui {

namespace {

// The number under which the skins, icons and formats for a state are stored and looked up.
int id(ButtonState state) {
    return int(state);
}

}  // namespace

Button::Button(const QString& label)
    : label_(label), skinLayer_(*this, 0), iconLayer_(*this, -1), labelField_(new TextField(0, 0, label)) {
    // The label takes no touches of its own, so a tap on the text counts as a tap on the button.
    labelField_->setTouchable(false);
    labelField_->setAutoSize(TextAutoSize::Both);
    labelField_->setWordWrap(false);
    addChild(labelField_);
    onTouch().add(this, &Button::handleTouch);
    setFocusable(true);
}

Button::~Button() = default;

void Button::setLabel(const QString& label) {
    if (label != label_) {
        label_ = label;
        invalidate(InvalidData);
    }
}

void Button::setDefaultSkin(const Skin& skin) {
    skins_.setDefault(skin);
    invalidate(InvalidSkin);
}

void Button::setSkinForState(ButtonState state, const Skin& skin) {
    skins_.set(id(state), skin);
    invalidate(InvalidSkin);
}

void Button::setDefaultIcon(const Skin& icon) {
    // Setting the icon that is already the default keeps the objects made for it; only a different
    // one, or the first, drops them.
    const Skin* before = icons_.resolve({});
    if (!before || !(*before == icon)) {
        replacingIcon();
    }
    icons_.setDefault(icon);
    invalidate(InvalidSkin);
}

void Button::setIconForState(ButtonState state, const Skin& icon) {
    // Compares only with an icon registered for this very state. Where there is none yet, the icon
    // counts as new and the made objects are dropped.
    const Skin* before = icons_.has(id(state)) ? icons_.resolve({id(state)}) : nullptr;
    if (!before || !(*before == icon)) {
        replacingIcon();
    }
    icons_.set(id(state), icon);
    invalidate(InvalidSkin);
}

void Button::replacingIcon() {
    // Icons are often pictures of their own (a row's thumbnail, a preview): the objects made for
    // the icons so far are dropped, so a replaced picture is let go rather than kept for a look the
    // button no longer shows. The next drawing makes what it shows again.
    iconLayer_.clear();
}

void Button::setLabelFormat(const TextFormat& format) {
    formats_.setDefault(format);
    invalidate(InvalidStyles);
}

void Button::setLabelFormatForState(ButtonState state, const TextFormat& format) {
    formats_.set(id(state), format);
    invalidate(InvalidStyles);
}

void Button::setIconPosition(IconPosition position) {
    iconPosition_ = position;
    invalidate(InvalidLayout);
}

void Button::setIconAtEdge(bool atEdge) {
    iconAtEdge_ = atEdge;
    invalidate(InvalidLayout);
}

void Button::setGap(double gap) {
    // NaN and infinity become 0, as they would spoil every width and position computed from the
    // gap. A negative gap is kept and makes icon and label overlap.
    gap_ = std::isfinite(gap) ? gap : 0;
    invalidate(InvalidLayout);
}

void Button::setPadding(double padding) {
    setPaddings(padding, padding, padding, padding);
}

void Button::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    invalidate(InvalidLayout);
}

void Button::setHorizontalAlign(Qt::Alignment align) {
    // Only the horizontal bits are kept. When neither left nor right is among them, draw() centres
    // the content.
    horizontalAlign_ = align & Qt::AlignHorizontal_Mask;
    invalidate(InvalidLayout);
}

void Button::setVerticalAlign(Qt::Alignment align) {
    verticalAlign_ = align & Qt::AlignVertical_Mask;
    invalidate(InvalidLayout);
}

// Disabled wins over down, and selection picks the variant within each: a selected button disabled
// while held reports DisabledSelected, not DownSelected.
ButtonState Button::currentState() const {
    const bool selected = showsSelected();
    if (!isEnabled()) {
        return selected ? ButtonState::DisabledSelected : ButtonState::Disabled;
    }
    if (down_) {
        return selected ? ButtonState::DownSelected : ButtonState::Down;
    }
    return selected ? ButtonState::UpSelected : ButtonState::Up;
}

// Walks from the touched object up towards this button. A Control met on the way, the target
// itself included, owns the touch; plain display objects such as pictures leave it to the button.
// An event without a target is not the button's.
bool Button::isOwnTouch(const TouchEvent& event) const {
    const DisplayObject* target = event.target();
    if (target == this) {
        return true;
    }
    // A nested control (a row's accessory button) handles its own touches.
    for (const DisplayObject* p = target; p && p != this; p = p->parent()) {
        if (dynamic_cast<const Control*>(p)) {
            return false;
        }
    }
    return target != nullptr;
}

void Button::handleTouch(TouchEvent& event) {
    const Touch& touch = event.touch();
    if (event.phase() == TouchPhase::Began) {
        // A touchId_ of 0 or more means a finger is already being followed, so a second one is
        // ignored until the first ends; -1 means none.
        if (!isEnabled() || touchId_ >= 0 || !isOwnTouch(event)) {
            return;
        }
        touchId_ = touch.id;
        down_ = true;
        invalidate(InvalidState);
        pressed_.dispatch();
        return;
    }
    if (touch.id != touchId_) {
        return;
    }
    const bool cancelled = Scroller::claimsTouch(this, touch.id);
    const bool inside = hitsOwnArea(touch.locationIn(this));
    if (event.phase() == TouchPhase::Moved) {
        // Sliding off the button shows it up again and sliding back shows it down, while the same
        // touch stays followed.
        const bool down = inside && !cancelled;
        if (down != down_) {
            down_ = down;
            invalidate(InvalidState);
        }
        // Once a scroller has claimed the touch it is forgotten here, so its later moves and its
        // end neither release nor trigger the button, even if the finger comes back over it.
        if (cancelled) {
            touchId_ = -1;
        }
        return;
    }
    // The touch state is cleared before the signals go out, so listeners find the button already
    // up. The release is sent wherever the finger ended, the trigger only when it ended inside;
    // isEnabled() is read after the release, so a listener that disables the button there also
    // stops the trigger.
    touchId_ = -1;
    down_ = false;
    invalidate(InvalidState);
    released_.dispatch();
    if (inside && !cancelled && isEnabled()) {
        trigger();
    }
}

void Button::trigger() {
    triggered_.dispatch();
}

bool Button::keyPressed(Qt::Key key) {
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    // A tap; pressed() stays for touches, whose finger may go on dragging.
    if (isEnabled()) {
        trigger();
    }
    // The key counts as handled even when the button is disabled and nothing was triggered.
    return true;
}

// Forgets a touch in progress without sending any signal. A touchId_ left over would make
// handleTouch() refuse every new touch once the button is back on a stage.
void Button::leftStage() {
    touchId_ = -1;
    if (down_) {
        down_ = false;
        invalidate(InvalidState);
    }
}

void Button::setIconOnly(bool iconOnly) {
    if (iconOnly != iconOnly_) {
        iconOnly_ = iconOnly;
        invalidate(InvalidLayout);
    }
}

// Looks at the default icon only; an icon set just for some state does not count here, though
// draw() shows it in that state.
bool Button::hasIcon() const {
    const Skin* icon = icons_.resolve({});
    return icon && !icon->isNone();
}

// Called by draw() only when the label is wider than the room, so the natural width divided by is
// above zero. The new size is in proportion and rounded down, but not below the smallest scale:
// size 16 with 130 wide text in a room of 100 gives 12.3, so 12, unless the limit is higher.
void Button::fitLabel(double room, double roomHeight) {
    TextFormat smaller = labelField_->format();
    const double natural = labelField_->width();
    smaller.size = std::max(smaller.size * kSmallestLabelScale, std::floor(smaller.size * room / natural));
    labelField_->setFormat(smaller);
    if (labelField_->width() <= room) {
        return;
    }
    // Two lines at the smaller size, where the height allows them (or the button grows to them).
    const QFontMetricsF metrics(labelField_->font());
    // One line's spacing and the second line's own height.
    const double twoLines = std::ceil(metrics.lineSpacing() + metrics.height());
    labelField_->setWordWrap(true);
    labelField_->setAutoSize(TextAutoSize::None);
    // A button that measures its own height can always take two lines. One of fixed height needs
    // the room for them, with half a unit of tolerance for rounding.
    const bool heightAllows = needsHeight() || twoLines <= roomHeight + 0.5;
    labelField_->setSize(room, heightAllows ? twoLines : std::ceil(metrics.lineSpacing()));
    if (!heightAllows) {
        labelField_->setWordWrap(false);
    }
    labelField_->setElided(true);
    // Can be asked only once the ellipsis is on and the box has its size. Text that fits whole
    // gives up the fixed box, so the height draw() reads back is that of its real lines.
    if (heightAllows && !labelField_->isShortened()) {
        // As tall as the lines it takes.
        labelField_->setAutoSize(TextAutoSize::Vertical);
    }
}

void Button::setReservedRoom(double right, double bottom) {
    // Cleaned before the comparison: NaN differs from everything, itself included, and would
    // invalidate the layout on every call.
    right = std::isfinite(right) ? std::max(0.0, right) : 0;
    bottom = std::isfinite(bottom) ? std::max(0.0, bottom) : 0;
    if (right != reservedRight_ || bottom != reservedBottom_) {
        reservedRight_ = right;
        reservedBottom_ = bottom;
        invalidate(InvalidLayout);
    }
}

void Button::draw() {
    const ButtonState state = currentState();
    const Skin* skin = forState(skins_, state);
    const Skin* icon = forState(icons_, state);
    const TextFormat* format = forState(formats_, state);

    if (format) {
        labelField_->setFormat(*format);
    }
    // Undoes the wrapping, ellipsis and fixed box an earlier fitLabel() may have left, so that the
    // sizes read below are those of the text on one line.
    labelField_->setWordWrap(false);
    labelField_->setElided(false);
    labelField_->setAutoSize(TextAutoSize::Both);
    labelField_->setText(label_);

    QSizeF iconSize = icon ? icon->naturalSize() : QSizeF();
    const bool hasIcon = icon && !icon->isNone();
    // An icon-only button keeps its label for whoever reads it, and shows the icon alone.
    const bool hasLabel = !label_.isEmpty() && !(iconOnly_ && hasIcon);
    labelField_->setVisible(hasLabel);
    double labelW = hasLabel ? labelField_->width() : 0;
    double labelH = hasLabel ? labelField_->height() : 0;
    const double gap = hasIcon && hasLabel ? gap_ : 0;
    const bool horizontal = iconPosition_ == IconPosition::Left || iconPosition_ == IconPosition::Right;
    const double contentW = horizontal ? iconSize.width() + gap + labelW : std::max(iconSize.width(), labelW);
    double contentH = horizontal ? std::max(iconSize.height(), labelH) : iconSize.height() + gap + labelH;

    double paddingLeft = paddingLeft_;
    double paddingRight = paddingRight_ + reservedRight_;
    const double paddingBottom = paddingBottom_ + reservedBottom_;
    const QSizeF skinSize = skin ? skin->naturalSize() : QSizeF();
    const double measuredW = std::max(skinSize.width(), paddingLeft + contentW + paddingRight);
    // Saved before actualWidth() is read, since a button without a width of its own takes the
    // measured one. The later calls pass the same measuredW, so shrinking the icon or label
    // changes the measured height but never the width.
    saveMeasurements(measuredW, std::max(skinSize.height(), paddingTop_ + contentH + paddingBottom));
    const double w = actualWidth();
    // An icon wider than the button (a row's picture in a narrower list, a tab's picture in a
    // narrow strip) may take most of the side paddings; wider still, it is drawn smaller, whole, its
    // proportions kept.
    const double iconWidthRoom = w - (paddingLeft_ + paddingRight_) * kSmallestPaddingShare - reservedRight_;
    if (hasIcon && iconWidthRoom > 0 && iconSize.width() > iconWidthRoom) {
        // Both sides shrink by the same factor: a 120 by 60 icon in a room of 90 becomes 90 by 45.
        // The content height has to be worked out again after it.
        iconSize *= iconWidthRoom / iconSize.width();
        contentH = horizontal ? std::max(iconSize.height(), labelH) : iconSize.height() + gap + labelH;
        saveMeasurements(measuredW, std::max(skinSize.height(), paddingTop_ + contentH + paddingBottom));
    }

    // A label wider than its room gives way: narrower side paddings, smaller type, then two lines,
    // and only then an ellipsis at the end of what fits.
    const double iconRoom = horizontal ? iconSize.width() + gap : 0;
    double room = std::max(0.0, w - paddingLeft - paddingRight - iconRoom);
    const bool tight = hasLabel && labelW > room;
    if (tight) {
        const double squeezable = (paddingLeft_ + paddingRight_) * (1 - kSmallestPaddingShare);
        // Takes no more than the label lacks. Each side gives in proportion to its padding, so
        // with 30 left and 10 right a squeeze of 20 takes 15 and 5. Reserved room is never
        // squeezed.
        const double squeeze = std::min(labelW - room, squeezable);
        const double sides = paddingLeft_ + paddingRight_;
        if (sides > 0) {
            paddingLeft -= squeeze * paddingLeft_ / sides;
            paddingRight -= squeeze * paddingRight_ / sides;
        }
        room = std::max(0.0, w - paddingLeft - paddingRight - iconRoom);
    }
    // Tested again with the wider room: if the paddings gave enough, the label keeps its size.
    if (tight && labelW > room) {
        // The height left for the label alone; an icon above or below it takes its share, one
        // beside it does not.
        const double roomH =
            actualHeight() - paddingTop_ - paddingBottom - (horizontal ? 0 : iconSize.height() + gap);
        fitLabel(room, roomH);
        labelW = labelField_->width();
        labelH = labelField_->height();
        contentH = horizontal ? std::max(iconSize.height(), labelH) : iconSize.height() + gap + labelH;
        // A button that measures its own height grows to the lines of its label.
        saveMeasurements(measuredW, std::max(skinSize.height(), paddingTop_ + contentH + paddingBottom));
    }
    // Read only after the last saveMeasurements(), so that it includes the lines the label grew
    // to.
    const double h = actualHeight();

    skinLayer_.show(skin ? *skin : Skin(), w, h);
    DisplayObject* iconObject =
        iconLayer_.show(hasIcon ? *icon : Skin(), iconSize.width(), iconSize.height());

    // Worked out anew, as icon and label may both be smaller now than when contentW was measured.
    const double shownContentW =
        horizontal ? iconSize.width() + gap + labelW : std::max(iconSize.width(), labelW);

    // Left edge of the content between the paddings as squeezed. With a width of 200, paddings of
    // 10 and content of 100, 80 is free: left gives 10, centre 50, right 90. Content wider than
    // its room makes the free space negative, and centring lets it stick out equally on both
    // sides.
    auto alignedX = [&](double contentWidth) {
        const double free = w - paddingLeft - paddingRight - contentWidth;
        if (horizontalAlign_ & Qt::AlignLeft) {
            return paddingLeft;
        }
        if (horizontalAlign_ & Qt::AlignRight) {
            return paddingLeft + free;
        }
        return paddingLeft + free / 2;
    };
    auto alignedY = [&](double contentHeight) {
        const double free = h - paddingTop_ - paddingBottom - contentHeight;
        if (verticalAlign_ & Qt::AlignTop) {
            return paddingTop_;
        }
        if (verticalAlign_ & Qt::AlignBottom) {
            return paddingTop_ + free;
        }
        return paddingTop_ + free / 2;
    };
    const double x0 = alignedX(shownContentW);
    const double y0 = alignedY(contentH);
    double iconX = 0;
    double iconY = 0;
    double labelX = 0;
    double labelY = 0;
    // Icon and label form one block at x0, y0. They follow each other along one axis and are
    // centred on the other: beside a 24 high icon, a 16 high label starts 4 lower.
    switch (iconPosition_) {
        case IconPosition::Left:
            iconX = x0;
            labelX = x0 + iconSize.width() + gap;
            iconY = y0 + (contentH - iconSize.height()) / 2;
            labelY = y0 + (contentH - labelH) / 2;
            break;
        case IconPosition::Right:
            labelX = x0;
            iconX = x0 + labelW + gap;
            iconY = y0 + (contentH - iconSize.height()) / 2;
            labelY = y0 + (contentH - labelH) / 2;
            break;
        case IconPosition::Top:
            iconY = y0;
            labelY = y0 + iconSize.height() + gap;
            iconX = x0 + (shownContentW - iconSize.width()) / 2;
            labelX = x0 + (shownContentW - labelW) / 2;
            break;
        case IconPosition::Bottom:
            labelY = y0;
            iconY = y0 + labelH + gap;
            iconX = x0 + (shownContentW - iconSize.width()) / 2;
            labelX = x0 + (shownContentW - labelW) / 2;
            break;
    }
    // Moves the icon alone to the padding edge; the label stays where the block put it. The right
    // edge keeps clear of the reserved room, which is part of paddingRight.
    if (iconAtEdge_ && hasIcon && iconPosition_ == IconPosition::Right) {
        iconX = w - paddingRight - iconSize.width();
    } else if (iconAtEdge_ && hasIcon && iconPosition_ == IconPosition::Left) {
        iconX = paddingLeft;
    }
    if (iconObject) {
        // Centring can give fractions; positions are rounded to whole units.
        iconObject->setPosition(std::round(iconX), std::round(iconY));
    }
    labelField_->setPosition(std::round(labelX), std::round(labelY));
    // Keeps the label last among the children, and so in front of the skin and icon.
    setChildIndex(labelField_, numChildren() - 1);
}

}  // namespace runtime::ui
