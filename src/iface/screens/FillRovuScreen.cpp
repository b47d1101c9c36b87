#include "iface/screens/FillRovuScreen.h"

#include "Signals.h"
#include "iface/newtheme/ControlShadow.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/TipController.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollContainer.h"

FillRovuScreen::FillRovuScreen() {
    initializeHeader(QStringLiteral("internal"));
    panel()->setHasElasticEdges(false);
    partition_ = tool(QStringLiteral("vert"), Signals::DATA_ADD_VERTICAL);
    shelf_ = tool(QStringLiteral("goriz"), Signals::DATA_ADD_HORYZONTAL);
    rail_ = tool(QStringLiteral("shtanga"), Signals::DATA_ADD_VESHALKA);
    drawer_ = tool(QStringLiteral("box"), Signals::DATA_ADD_YACHIK);
    subscriptions() += transitionInComplete().add([this] { shown(); });
}

FillRovuScreen::~FillRovuScreen() = default;

runtime::ui::Button* FillRovuScreen::tool(const QString& picture, const QString& command) {
    auto* button = new runtime::ui::Button;
    button->setDefaultIcon(pictureIcon(picture, kToolSide));
    button->setDropShadow(controlShadow(0.5));
    // Armed by a finger that then drags the member: nothing for the keyboard to do with it.
    button->setFocusable(false);
    // On the touch's beginning, so the finger that touched the tool goes on to place the member.
    subscriptions() += button->pressed().add([command] { Signals::signalData.dispatch(command, 0, 0); });
    contentGroup()->addChild(button);
    return button;
}

void FillRovuScreen::shown() {
    AdControllerBase::adSignal.dispatch(AdControllerBase::SHOW_SMART);
    TipController::tipSignal.dispatch(TipController::DRAG_FILL, partition_, QStringLiteral("drag"),
                                      QString());
}
