#include "runtime/ui/DefaultItemRenderer.h"

#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"

#include <QVariantMap>

#include <cmath>

namespace runtime::ui {

namespace {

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
    setToggle(false);
    setHorizontalAlign(Qt::AlignLeft);
}

DefaultItemRenderer::~DefaultItemRenderer() {
    // The accessory belongs to the row's data, not to the renderer.
    if (DisplayObject* accessory = accessory_.get(); accessory && accessory->parent() == this) {
        removeChild(accessory);
    }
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
        if (iconFunction_) {
            icon = iconFunction_(data());
        } else {
            const QVariant value = field(data(), iconField_);
            if (value.canConvert<TexturePtr>()) {
                if (TexturePtr texture = value.value<TexturePtr>()) {
                    icon = Skin::stretched(texture).withSize(iconWidth_, iconHeight_);
                }
            }
        }
        setDefaultIcon(icon);
        DisplayObject* next = nullptr;
        if (accessoryFunction_) {
            next = accessoryFunction_(data());
        } else {
            const QVariant value = field(data(), accessoryField_);
            if (value.canConvert<DisplayObject*>()) {
                next = value.value<DisplayObject*>();
            }
        }
        if (next != accessory_.get() || !accessory_) {
            if (DisplayObject* old = accessory_.get(); old && old->parent() == this) {
                removeChild(old);
            }
            accessory_ = next;
            if (next) {
                addChild(next);
            }
        }
    }
    DisplayObject* accessory = accessory_.get();
    if (!accessory || accessory->parent() != this) {
        setReservedRoom(0, 0);
        ToggleButton::draw();
        return;
    }
    const double w = accessory->width();
    const double h = accessory->height();
    // At the right edge, with the label giving way to it; or, where the label would have to give
    // way, under the label.
    setReservedRoom(w + accessoryGap_, 0);
    ToggleButton::draw();
    const bool below = accessoryPlacement_ == AccessoryPlacement::RightOrBelow && labelShortened();
    if (below) {
        setReservedRoom(0, h + accessoryGap_);
        ToggleButton::draw();
        accessory->setPosition(std::round(labelField().x()),
                               std::round(labelField().y() + labelField().height() + accessoryGap_));
    } else {
        accessory->setPosition(std::round(actualWidth() - w - accessoryGap_),
                               std::round((actualHeight() - h) / 2));
    }
    setChildIndex(accessory, numChildren() - 1);
}

}  // namespace runtime::ui
