#include "rovu/main/Rovu.h"

#include "rovu/controller/CostController.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"

Rovu::Rovu() {
    // The theme is created here, before anything else, once it exists.
}

void Rovu::startNew(std::shared_ptr<runtime::AssetManager> loaded) {
    if (!Data::mobileMode()) {
        runtime::Device::setDpi(120);
    }
    assets = std::move(loaded);
    startRovu();
}

Rovu::~Rovu() = default;

void Rovu::startRovu() {
    // Controllers subscribe to their buses in their constructors, so each is created here in the
    // order its listeners must be called.
    costController_ = std::make_unique<CostController>();
    stateController_ = std::make_unique<StateController>();

    // Blueprint or interior mode, as stored.
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), Data::TILE);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), Data::TILE);
}
