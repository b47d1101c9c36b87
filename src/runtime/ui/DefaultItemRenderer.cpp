/*
 * Turns one row's data into what a toggle button can show, and feeds the button's taps back into
 * the row's selection. The setters only store a value and invalidate; draw() reads the data when
 * InvalidData is set, then lays out label, icon and accessory on each pass. The button knows
 * nothing of text icons or accessories: it is given a transparent icon of the text's size and a
 * reserved strip, and the real objects are placed there after ToggleButton::draw() has run.
 * Selection is held by the ItemRenderer side, and selectionChanged() copies it to the button side.
 */
#include "runtime/ui/DefaultItemRenderer.h"

#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"

#include <QVariantMap>

#include <cmath>

namespace runtime::ui {

namespace {

// An invalid QVariant stands for "no such field": the name is empty, the row is not a QVariantMap,
// or the key is missing. With the row {"label": "Home"}, the name "label" gives "Home" and "title"
// gives an invalid value. Setting a field name to an empty string therefore switches that field
// off.
QVariant field(const QVariant& data, const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    if (data.typeId() == QMetaType::QVariantMap) {
        return data.toMap().value(name);
    }
    return {};
}

}  // namespace

DefaultItemRenderer::DefaultItemRenderer() {
    // The button must not flip its own selected state on a tap; trigger() changes the row's
    // selection instead.
    setToggle(false);
    setHorizontalAlign(Qt::AlignLeft);
}

DefaultItemRenderer::~DefaultItemRenderer() {
    // The accessory belongs to the row's data, not to the renderer; its own labels are the row's.
    if (DisplayObject* accessory = accessory_.get();
        accessory && accessory != accessoryLabel_ && accessory->parent() == this) {
        // Child items are destroyed with their parent, so the accessory is detached first to
        // outlive the row.
        removeChild(accessory);
    }
    for (TextField* label : {iconLabel_, accessoryLabel_}) {
        if (label && label->parent() != this) {
            delete label;
        }
    }
}

// Makes the label on first need and stores it through the reference, so later data reuses the same
// object. It sizes itself to its text without wrapping, because its width and height are used as
// the icon's or the accessory's size. Touches pass it by and reach the row.
TextField& DefaultItemRenderer::madeLabel(TextField*& label) {
    if (!label) {
        label = new TextField(0, 0, QString());
        label->setTouchable(false);
        label->setAutoSize(TextAutoSize::Both);
        label->setWordWrap(false);
    }
    return *label;
}

void DefaultItemRenderer::setIconLabelFormat(const TextFormat& format) {
    // Formats are looked up for the current state on every pass of draw(), so InvalidStyles is
    // enough and the row's data is not read again.
    iconLabelFormats_.setDefault(format);
    invalidate(InvalidStyles);
}

void DefaultItemRenderer::setIconLabelFormatForState(ButtonState state, const TextFormat& format) {
    iconLabelFormats_.set(int(state), format);
    invalidate(InvalidStyles);
}

void DefaultItemRenderer::setAccessoryLabelFormat(const TextFormat& format) {
    accessoryLabelFormats_.setDefault(format);
    invalidate(InvalidStyles);
}

void DefaultItemRenderer::setAccessoryLabelFormatForState(ButtonState state, const TextFormat& format) {
    accessoryLabelFormats_.set(int(state), format);
    invalidate(InvalidStyles);
}

void DefaultItemRenderer::setLabelField(const QString& f) {
    labelField_ = f;
    invalidate(InvalidData);
}

void DefaultItemRenderer::setIconField(const QString& f) {
    iconField_ = f;
    invalidate(InvalidData);
}

void DefaultItemRenderer::setAccessoryField(const QString& f) {
    accessoryField_ = f;
    invalidate(InvalidData);
}

void DefaultItemRenderer::setLabelFunction(std::function<QString(const QVariant&)> function) {
    labelFunction_ = std::move(function);
    invalidate(InvalidData);
}

void DefaultItemRenderer::setIconFunction(std::function<Skin(const QVariant&)> function) {
    iconFunction_ = std::move(function);
    invalidate(InvalidData);
}

void DefaultItemRenderer::setAccessoryFunction(std::function<DisplayObject*(const QVariant&)> function) {
    accessoryFunction_ = std::move(function);
    invalidate(InvalidData);
}

void DefaultItemRenderer::setIconSize(double width, double height) {
    iconWidth_ = width;
    iconHeight_ = height;
    // The size is built into the icon's skin while the data is read, so a new size needs the data
    // pass. The accessory's gap and placement are read on every pass and need no more than a
    // layout flag.
    invalidate(InvalidData);
}

void DefaultItemRenderer::setAccessoryGap(double gap) {
    accessoryGap_ = gap;
    invalidate(InvalidLayout);
}

void DefaultItemRenderer::setAccessoryPlacement(AccessoryPlacement placement) {
    if (placement != accessoryPlacement_) {
        accessoryPlacement_ = placement;
        invalidate(InvalidLayout);
    }
}

// The function wins over the field, and the field over a row that is itself a string. A field that
// is present but empty gives an empty label, not the fallback; a map without the field also gives
// an empty one.
QString DefaultItemRenderer::itemLabel() const {
    if (labelFunction_) {
        return labelFunction_(data());
    }
    const QVariant value = field(data(), labelField_);
    if (value.isValid()) {
        return value.toString();
    }
    return data().typeId() == QMetaType::QString ? data().toString() : QString();
}

void DefaultItemRenderer::itemChanged() {
    invalidate(InvalidData);
}

void DefaultItemRenderer::selectionChanged() {
    // The button side follows the row's selection, without a second announcement.
    syncing_ = true;
    ToggleButton::setSelected(ItemRenderer::isSelected());
    syncing_ = false;
}

void DefaultItemRenderer::trigger() {
    // Calls Button's version directly, passing over ToggleButton. A row not yet selected becomes
    // selected; one that already is keeps its state and only dispatches chosenAgain().
    Button::trigger();
    if (!ItemRenderer::isSelected()) {
        ItemRenderer::setSelected(true);
    } else {
        chosenAgain().dispatch(*this);
    }
}

void DefaultItemRenderer::draw() {
    if (isInvalid(InvalidData)) {
        setLabel(itemLabel());
        Skin icon;
        // Cleared on each reading of the data, so a text icon from the previous item cannot remain
        // when this one has a picture, a function's skin or nothing.
        iconText_.clear();
        if (iconFunction_) {
            icon = iconFunction_(data());
        } else {
            const QVariant value = field(data(), iconField_);
            if (value.typeId() == QMetaType::QString) {
                // A text icon: its label is drawn where the icon goes (drawIconLabel).
                iconText_ = value.toString();
            } else if (value.canConvert<TexturePtr>()) {
                if (TexturePtr texture = value.value<TexturePtr>()) {
                    icon = Skin::stretched(texture).withSize(iconWidth_, iconHeight_);
                }
            }
        }
        // Must come before drawIconLabel(), which replaces this icon with a placeholder when the
        // row has a text icon.
        setDefaultIcon(icon);
        DisplayObject* next = nullptr;
        if (accessoryFunction_) {
            next = accessoryFunction_(data());
        } else {
            const QVariant value = field(data(), accessoryField_);
            if (value.typeId() == QMetaType::QString) {
                // An empty text counts as no accessory, so no room or gap is kept for it.
                if (!value.toString().isEmpty()) {
                    next = &madeLabel(accessoryLabel_);
                    accessoryLabel_->setText(value.toString());
                }
            } else if (value.canConvert<DisplayObject*>()) {
                next = value.value<DisplayObject*>();
            }
        }
        if (next != accessory_.get() || !accessory_) {
            // The old accessory may have been given to another parent in the meantime; it is
            // removed only while it is still this row's child.
            if (DisplayObject* old = accessory_.get(); old && old->parent() == this) {
                removeChild(old);
            }
            accessory_ = next;
            if (next) {
                addChild(next);
            }
        }
    }
    const ButtonState state = currentState();
    // The format has to be set before width() and height() are read below, since it changes the
    // label's measured size.
    if (accessoryLabel_ && accessory_.refersTo(accessoryLabel_)) {
        if (const TextFormat* format = forState(accessoryLabelFormats_, state)) {
            accessoryLabel_->setFormat(*format);
        }
    }
    drawIconLabel(state);
    DisplayObject* accessory = accessory_.get();
    // An accessory that is gone or now sits under another parent takes no room. The reserve is
    // reset to zero because an earlier pass may have left one.
    if (!accessory || accessory->parent() != this) {
        setReservedRoom(0, 0);
        ToggleButton::draw();
        placeIconLabel();
        return;
    }
    const double w = accessory->width();
    const double h = accessory->height();
    // At the right edge, with the label giving way to it; or, where the label could not give way
    // without an ellipsis, under the label.
    setReservedRoom(w + accessoryGap_, 0);
    // This first pass lays the label out beside the accessory, which is how isShortened() can tell
    // whether it fits there. With an accessory 40 wide and a gap of 8, 48 is reserved; in a row
    // 300 wide the accessory then goes to x = 300 - 40 - 8 = 252.
    ToggleButton::draw();
    const bool below = accessoryPlacement_ == AccessoryPlacement::Below ||
                       (accessoryPlacement_ == AccessoryPlacement::RightOrBelow && labelField().isShortened());
    if (below) {
        // The sideways reserve is given back and height is reserved instead, so the button must be
        // drawn again before the label's position is read. A label at y 10 with height 20 and a
        // gap of 8 puts the accessory at y 38.
        setReservedRoom(0, h + accessoryGap_);
        ToggleButton::draw();
        accessory->setPosition(std::round(labelField().x()),
                               std::round(labelField().y() + labelField().height() + accessoryGap_));
    } else {
        accessory->setPosition(std::round(actualWidth() - w - accessoryGap_),
                               std::round((actualHeight() - h) / 2));
    }
    setChildIndex(accessory, numChildren() - 1);
    placeIconLabel();
}

// Runs before the button is drawn, so that the button lays out its content with the placeholder
// icon in it; placeIconLabel() follows once the icon has its position.
void DefaultItemRenderer::drawIconLabel(ButtonState state) {
    if (iconText_.isEmpty()) {
        if (iconLabel_ && iconLabel_->parent() == this) {
            removeChild(iconLabel_);
        }
        return;
    }
    TextField& label = madeLabel(iconLabel_);
    if (const TextFormat* format = forState(iconLabelFormats_, state)) {
        label.setFormat(*format);
    }
    label.setText(iconText_);
    if (label.parent() != this) {
        addChild(&label);
    }
    // The button keeps room for an icon of the label's size; the label is laid where it lands.
    const Skin room = Skin::flat(Qt::transparent, label.width(), label.height());
    const Skin* current = forState(icons(), state);
    // The placeholder is set only when the current state's icon differs from it, so a redraw with
    // the same text and format does not replace an equal icon.
    if (!current || !(*current == room)) {
        setDefaultIcon(room);
    }
}

void DefaultItemRenderer::placeIconLabel() {
    if (iconLabel_ && iconLabel_->parent() == this) {
        if (DisplayObject* icon = iconObject()) {
            iconLabel_->setPosition(icon->x(), icon->y());
        }
        // Moved to the end of the children so that it is drawn over the button's own parts.
        setChildIndex(iconLabel_, numChildren() - 1);
    }
}

}  // namespace runtime::ui
