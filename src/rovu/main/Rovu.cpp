#include "rovu/main/Rovu.h"

#include "Signals.h"
#include "iface/IfaceController.h"
#include "iface/newtheme/NewTheme.h"
#include "iface/theme/NetworkThumbnailLoader.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/BuildInController.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/DataController.h"
#include "rovu/controller/DoorDataController.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/MessegeController.h"
#include "rovu/controller/PrintController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/SettingController.h"
#include "rovu/controller/StateController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Visualizator.h"
#include "rovu/native/ImageUploader.h"
#include "rovu/network/NetworkController.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"
#include "runtime/ui/Toolkit.h"

Rovu::Rovu(runtime::Analytics& analytics) : analytics_(analytics) {
    // Before anything else: nothing may read the shared icons until the theme exists.
    Data::SCALE_THEME = Data::SCALE_FACTOR;
    theme = NewThemeRoot::install<NewTheme>(toolkit);
}

void Rovu::startNew(std::shared_ptr<runtime::AssetManager> loaded) {
    if (!Data::mobileMode()) {
        runtime::Device::setDpi(120);
    }
    assets = std::move(loaded);
    startRovu();
}

Rovu::~Rovu() {
    // Thumbnail loads still running end with the program's root, not at the program's exit.
    VuskItemRenderer::setDefaultLoader(nullptr);
}

void Rovu::startRovu() {
    // The background picture first.
    Signals::backFonSignal.dispatch(Signals::SET_START_FON, QString(), 0, 0, nullptr);

    // Controllers subscribe to their buses in their constructors, so each is created here in the
    // order its listeners must be called. Design storage comes first, so it records the first
    // design drawing. It exists in every mode: a desktop has its documents folder too, and the
    // settings, favourites, named files and pictures the settings panel offers need it.
    saveOpenController_ = std::make_unique<SaveOpenController>(analytics_, toolkit);
    visualizator_ = addNew<Visualizator>();
    ifaceController_ = std::make_unique<IfaceController>();
    // The editors follow the stage's touches and the tips pause on its clock, both the toolkit's.
    if (toolkit) {
        dataController_ = std::make_unique<DataController>(toolkit->touches());
    }
    buildInController_ = std::make_unique<BuildInController>();
    if (toolkit) {
        doorDataController_ = std::make_unique<DoorDataController>(toolkit->touches());
    }
    settingController_ = std::make_unique<SettingController>();
    costController_ = std::make_unique<CostController>();
    headerController_ = std::make_unique<HeaderController>();
    stateController_ = std::make_unique<StateController>();
    messegeController_ = std::make_unique<MessegeController>(toolkit);
    printController_ = std::make_unique<PrintController>(toolkit);
    localParserController_ = std::make_unique<LocalParserController>(analytics_);
    imageUploader_ = std::make_unique<ImageUploader>(toolkit);
    // The banner size follows the screen; only a mobile free edition shows banners.
    if (Data::mobileMode() && Data::promode == "free") {
        AdControllerBase::adSignal.dispatch(AdControllerBase::SET_SIZES);
    }
    // The server client, then the first catalogue load (from the server, or the folders in local mode).
    networkController_ = std::make_unique<NetworkController>(toolkit);
    // Catalogue rows load their thumbnails over the same web requests.
    VuskItemRenderer::setDefaultLoader(std::make_shared<NetworkThumbnailLoader>());
    LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);
    tipController_ = std::make_unique<TipController>(toolkit ? &toolkit->juggler() : nullptr);

    // The first carcass.
    if (Data::USING_COCOL) {
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, Data::COCOL_DEFAULT, 0);
    }
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, Data::DEFAULT_WIDHT, Data::DEFAULT_HEIGHT);

    // Blueprint or interior mode, as stored.
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), Data::TILE);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), Data::TILE);
    Signals::backFonSignal.dispatch(Data::TILE ? Signals::SET_SCHEME_ON : Signals::SET_SCHEME_OFF, QString(),
                                    0, 0, nullptr);
}
