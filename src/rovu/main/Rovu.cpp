#include "rovu/main/Rovu.h"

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

void Rovu::startRovu() {
    // Controllers subscribe to their buses in their constructors, so each is created here in the
    // order its listeners must be called. Each joins this list as it is built.
}
