/*
 * Shows the cost text inside the scrolling result step. The text is not worked out here:
 * requestText sends a request on callbackSignal, and the answer comes back over the same signal to
 * onCallback, which sets it and has the layout measured again.
 */
#include "iface/elements/FinalContainer.h"

#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/LayoutGroup.h"

FinalContainer::FinalContainer() : costText_(new runtime::TextField(400, 400)) {
    runtime::TextFormat format;
    format.font = QStringLiteral("Verdana");
    format.size = Data::FONT_SIZE;
    format.color = Qt::black;
    format.horizontalAlign = Qt::AlignLeft;
    format.verticalAlign = Qt::AlignTop;
    costText_->setFormat(format);
    costText_->setAutoSize(runtime::TextAutoSize::Both);
    costText_->setX(20);
    // Subscribed first, so the price model's reply finds the text before the request returns.
    callback_ = CostSignals::callbackSignal.add(this, &FinalContainer::onCallback);
}

FinalContainer::~FinalContainer() {
    if (!costText_->parent()) {
        delete costText_;
    }
}

void FinalContainer::setFinalCost(double pos) {
    // On a repeated call the text is taken out first, so it is added anew instead of standing
    // among the items twice.
    if (costText_->parent()) {
        removeItem(costText_);
    }
    addItem(costText_);
    costText_->setY(pos);
    requestText();
}

void FinalContainer::updateFinalCost() {
    requestText();
}

void FinalContainer::requestText() {
    CostSignals::callbackSignal.dispatch(CostSignals::GET_FINAL_STRING, CostSignals::UPDATE_IN_FINAL,
                                         QString(), 0);
}

void FinalContainer::onCallback(const QString& command, const QString&, const QString& text, double) {
    // Requests and answers share this signal, the container's own GET_FINAL_STRING included, so
    // every other command is passed over.
    if (command != CostSignals::UPDATE_IN_FINAL) {
        return;
    }
    costText_->setText(text);
    // The items do not tell the container when a text grows: measure the scroll extent again.
    contentGroup().invalidate(runtime::ui::InvalidLayout | runtime::ui::InvalidSize);
    invalidate(runtime::ui::InvalidLayout);
}
