/*
 * Shows tips in one callout at a time, all filled from a single content group. Commands on
 * tipSignal show a single tip, start one of two chains or answer a chain's request for an anchor.
 * A chain goes round: its callout closes, the handler dispatches the next step, a screen answers
 * with a control, and the next callout opens after a pause. That loop hangs on calloutClosed_, so
 * closing a tip without moving its chain on means dropping this connection first.
 */
#include "rovu/controller/TipController.h"

#include "iface/newtheme/NewTheme.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/display/Juggler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

TipController::TipController(runtime::Juggler* juggler) : juggler_(juggler) {
    using namespace runtime::ui;
    materials_.name = QStringLiteral("material");
    // Two steps make three tips: set0 opens the chain and the steps bring set1 and set2. The four
    // doors steps lead up to set4 likewise.
    materials_.steps = {MATERIAL_2_GET, MATERIAL_3_GET};
    doors_.name = QStringLiteral("doors");
    doors_.steps = {DOORS_2_GET, DOORS_3_GET, DOORS_4_GET, DOORS_5_GET};

    auto column = std::make_shared<VerticalLayout>();
    column->setPaddings(5, 0, 5, 0);
    column->setGap(10);
    column->setHorizontalAlign(HorizontalAlign::Center);
    group_ = new LayoutGroup;
    group_->setLayout(column);
    label_ = new Label;
    label_->addStyleName(NewTheme::TIP_LABEL);
    label_->setWordWrap(true);
    label_->setMinWidth(80);
    label_->setMaxWidth(180);
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(5);
    buttons_ = new LayoutGroup;
    buttons_->setLayout(row);
    // The captions are read for each tip, in the language of that moment.
    noTips_ = new Button;
    next_ = new Button;
    noTips_->addStyleName(NewTheme::BUTTON_3D_BIG);
    next_->addStyleName(NewTheme::BUTTON_3D_BIG);
    buttons_->addChild(noTips_);
    buttons_->addChild(next_);
    group_->addChild(label_);
    group_->addChild(buttons_);
    connections_ += noTips_->triggered().add([this] { switchTipsOff(); });
    connections_ += next_->triggered().add([this] { closeTip(); });
    connections_ += tipSignal.add([this](const QString& command, runtime::DisplayObject* anchor,
                                         const QString&, const QString&) { onTip(command, anchor); });
}

// Closing the open tip with the closed handler still connected would dispatch a chain's next step
// during destruction, so the handler goes first. The group is deleted here only when it has no
// parent.
TipController::~TipController() {
    cancelPending(materials_);
    cancelPending(doors_);
    calloutClosed_.disconnect();
    closeTip();
    if (!group_->parent()) {
        delete group_;
    }
}

runtime::ui::Callout* TipController::openCallout() const {
    return callout_ && callout_->isOpen() ? callout_.get() : nullptr;
}

QString TipController::tipText() const {
    return label_->text();
}

void TipController::onTip(const QString& command, runtime::DisplayObject* anchor) {
    if (command == DRAG_FILL) {
        showTip(anchor, Data::getTip(QStringLiteral("drag")), nullptr);
    } else if (command == FIRST_MOUNT) {
        // firstMount_ is spent only while tips are on, so a mount met with tips off leaves the tip
        // for a later one.
        if (firstMount_ && enableTips) {
            firstMount_ = false;
            showTip(anchor, Data::getTip(QStringLiteral("move")), nullptr);
        }
    } else if (command == SIZE_SELECT) {
        showTip(anchor, Data::getTip(QStringLiteral("size")), nullptr);
    } else if (command == BUILD_IN) {
        showTip(anchor, Data::getTip(QStringLiteral("buildin")), nullptr);
    } else if (command == MATERIAL_START_TIP) {
        startChain(materials_, anchor);
    } else if (command == MATERIAL_SET) {
        chainAnswered(materials_, anchor);
    } else if (command == DOORS_START_TIP) {
        startChain(doors_, anchor);
    } else if (command == DOORS_SET) {
        chainAnswered(doors_, anchor);
    }
}

// A null chain means a single tip, whose closing leads to nothing further. The early returns come
// before the old tip is closed, so a call that cannot show anything leaves an open tip alone.
void TipController::showTip(runtime::DisplayObject* anchor, const QString& text, Chain* chain) {
    if (!enableTips || !anchor) {
        return;
    }
    runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(anchor);
    if (!toolkit) {
        return;
    }
    // One tip at a time: the one before goes without moving its chain on.
    calloutClosed_.disconnect();
    closeTip();
    label_->setText(text);
    noTips_->setLabel(Data::getString(QStringLiteral("notips")));
    next_->setLabel(Data::getString(QStringLiteral("next")));
    // The content is shared by every tip's callout.
    group_->removeChildren();
    group_->addChild(label_);
    group_->addChild(buttons_);
    auto* callout = new runtime::ui::Callout;
    callout_ = callout;
    // A callout that disposed of its content would leave group_ dangling for the next tip.
    callout->setDisposeContent(false);
    callout->setContent(group_);
    callout->setOrigin(anchor);
    toolkit->popUps().addPopUp(callout, true, false);
    callout->validate();
    if (chain) {
        calloutClosed_ = callout->closed().add([this, chain] { chainClosed(*chain); });
    }
}

void TipController::closeTip() {
    if (runtime::ui::Callout* open = openCallout()) {
        open->close();
    }
}

void TipController::switchTipsOff() {
    // The flag must fall before the close: in a chain, closing dispatches the next step, and the
    // answer may lead back to showTip, which then returns without a new callout.
    enableTips = false;
    closeTip();
    SaveOpenController::savesingal.dispatch(SaveOpenController::CHANGE_TIPS, QStringLiteral("false"),
                                            QImage());
}

void TipController::startChain(Chain& chain, runtime::DisplayObject* anchor) {
    // A chain that starts ends whatever the other one was waiting to show.
    cancelPending(materials_);
    cancelPending(doors_);
    chain.counter = 0;
    showTip(anchor, Data::getComplexTip(chain.name, QStringLiteral("set0")), &chain);
}

// In the materials chain, closing set0 finds counter 0, dispatches the first step and leaves
// counter 1. Closing set2 finds counter 2, the number of steps, and ends the chain. Without an
// answer the counter still moves, but no further tip opens.
void TipController::chainClosed(Chain& chain) {
    if (chain.counter < chain.steps.size()) {
        const QString step = chain.steps.at(chain.counter);
        gettipSignal.dispatch(step);
        ++chain.counter;
    } else {
        calloutClosed_.disconnect();
        chain.counter = 0;
    }
}

void TipController::chainAnswered(Chain& chain, runtime::DisplayObject* anchor) {
    calloutClosed_.disconnect();
    cancelPending(chain);
    if (!anchor) {
        return;
    }
    // The answer comes inside the step's dispatch, before the counter moves on.
    const QString text = Data::getComplexTip(chain.name, QStringLiteral("set%1").arg(chain.counter + 1));
    // The text is captured ready-made, since the counter has moved on by the time a delayed call
    // runs. The chain can be captured by reference because it is a member and the destructor
    // cancels waiting calls.
    auto show = [this, &chain, anchor = runtime::ObjectRef<runtime::DisplayObject>(anchor), text] {
        chain.pending.reset();
        // The screen may have gone in the pause.
        if (!anchor || !anchor->isOnStage()) {
            return;
        }
        showTip(anchor.get(), text, &chain);
    };
    if (!juggler_) {
        show();
        return;
    }
    // The kept handle lets a newer answer, a chain start or the destructor cancel the waiting tip.
    chain.pending = juggler_->delayCall(show, kStepDelay, this);
}

void TipController::cancelPending(Chain& chain) {
    if (chain.pending) {
        chain.pending->cancel();
        chain.pending.reset();
    }
}
