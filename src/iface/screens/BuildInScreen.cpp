/*
 * Shows five toggles for the built-in sides, the four outer sides in two rows and the back wall on
 * its own below. Their starting states come from the flags in Data, and a change of any one runs
 * the same handler, which passes the whole set on to Data and to the listeners of the built-in
 * signal. The end of the transition in also triggers the screen's tip.
 */
#include "iface/screens/BuildInScreen.h"

#include "iface/newtheme/ControlShadow.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ToggleButton.h"

using B = BuildInSizeSignals;

BuildInScreen::BuildInScreen() {
    initializeHeader(QStringLiteral("buildin"));
    auto toggle = [](const runtime::TexturePtr& icon, bool on) {
        runtime::ui::ToggleButton* made = checkToggle(NewThemeRoot::icon(icon, kIconSide, kIconSide));
        made->setSelected(on);
        // Replaces the shadow set by checkToggle, passing 0.5 where that passes 1.
        made->setDropShadow(controlShadow(0.5, kCheckSkinCorner));
        return made;
    };
    left_ = toggle(NewThemeRoot::leftEmb, Data::BUILD_IN_LEFT);
    right_ = toggle(NewThemeRoot::rigthEmb, Data::BUILD_IN_RIGHT);
    up_ = toggle(NewThemeRoot::upEmb, Data::BUILD_IN_UP);
    down_ = toggle(NewThemeRoot::downEmb, Data::BUILD_IN_DOWN);
    // This back_ is the back wall's toggle and hides the base class's private member of the same
    // name; the header's button is reached through backButton().
    back_ = toggle(NewThemeRoot::backEmb, Data::USE_IN_BACK);

    runtime::ui::LayoutGroup& content = *contentGroup();
    content.addChild(row({left_, right_}));
    content.addChild(row({up_, down_}));
    content.addChild(back_);

    // Subscribed only after the starting states are set, so building the screen sends nothing.
    for (runtime::ui::ToggleButton* side : {left_, right_, up_, down_, back_}) {
        subscriptions() += side->changed().add([this] { toggled(); });
    }
    subscriptions() += transitionInComplete().add([this] { shown(); });
}

BuildInScreen::~BuildInScreen() = default;

void BuildInScreen::shown() {
    back_->setSelected(Data::USE_IN_BACK);
    up_->setSelected(Data::BUILD_IN_UP);
    down_->setSelected(Data::BUILD_IN_DOWN);
    left_->setEnabled(!Data::BUILD_LEFT_PRYSTROYKA);
    right_->setEnabled(!Data::BUILD_RIGHT_PRISTROYKA);
    left_->setSelected(Data::BUILD_IN_LEFT);
    right_->setSelected(Data::BUILD_IN_RIGHT);
    // The tip is anchored to back_, which needs its final place before the dispatch.
    layOutNow();
    TipController::tipSignal.dispatch(TipController::BUILD_IN, back_, QStringLiteral("buildin"), QString());
}

void BuildInScreen::toggled() {
    // All five flags are written before the first dispatch, so a listener reading Data during any
    // of the signals finds the complete new set. Switching on the left side alone still sends five
    // messages, four of them repeating unchanged states.
    Data::USE_IN_BACK = back_->isSelected();
    Data::BUILD_IN_LEFT = left_->isSelected();
    Data::BUILD_IN_RIGHT = right_->isSelected();
    Data::BUILD_IN_DOWN = down_->isSelected();
    Data::BUILD_IN_UP = up_->isSelected();
    B::biildinSignal.dispatch(B::CHANGE_DOWN, down_->isSelected());
    B::biildinSignal.dispatch(B::CHANGE_UP, up_->isSelected());
    B::biildinSignal.dispatch(B::CHANGE_LEFT, left_->isSelected());
    B::biildinSignal.dispatch(B::CHANGE_RIGHT, right_->isSelected());
    B::biildinSignal.dispatch(B::CHANGE_BACK, back_->isSelected());
}
