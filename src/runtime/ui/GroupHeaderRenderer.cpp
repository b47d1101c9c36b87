/*
 * Shows one line of group text over a background and sizes itself to the larger of the two. New
 * data goes into the label at once, while skin and padding changes wait for draw(), which measures
 * first and then fits background and label to the resulting size.
 */
#include "runtime/ui/GroupHeaderRenderer.h"

#include "runtime/ui/Label.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace runtime::ui {

GroupHeaderRenderer::GroupHeaderRenderer() : label_(new Label), backgroundLayer_(*this, 0) {
    label_->setTouchable(false);
    addChild(label_);
}

void GroupHeaderRenderer::setData(const QVariant& data) {
    data_ = data;
    label_->setText(text());
    invalidate(InvalidData);
}

QString GroupHeaderRenderer::text() const {
    if (data_.typeId() == QMetaType::QVariantMap) {
        return data_.toMap().value("label").toString();
    }
    return data_.toString();
}

void GroupHeaderRenderer::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void GroupHeaderRenderer::setTextFormat(const TextFormat& format, std::optional<TextFormat> disabled) {
    label_->setTextFormat(format);
    if (disabled) {
        label_->setDisabledTextFormat(*disabled);
    }
}

void GroupHeaderRenderer::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    invalidate(InvalidLayout);
}

void GroupHeaderRenderer::draw() {
    label_->setEnabled(isEnabled());
    // The last pass left the label at the room's width; without clearing it, that width would be
    // measured instead of the text's own.
    label_->clearExplicitWidth();
    const QSizeF natural = background_.naturalSize();
    saveMeasurements(std::max(natural.width(), paddingLeft_ + label_->width() + paddingRight_),
                     std::max(natural.height(), paddingTop_ + label_->height() + paddingBottom_));
    backgroundLayer_.show(background_, actualWidth(), actualHeight());
    const double room = std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_);
    label_->setWidth(room);
    const double innerH = actualHeight() - paddingTop_ - paddingBottom_;
    // Read after the width is set, as the height may depend on it. With a height of 40, paddings
    // of 4 and a label of 20, y is 4 + (32 - 20) / 2 = 10.
    label_->setPosition(paddingLeft_, std::round(paddingTop_ + (innerH - label_->height()) / 2));
}

}  // namespace runtime::ui
