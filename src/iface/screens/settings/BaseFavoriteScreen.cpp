#include "iface/screens/settings/BaseFavoriteScreen.h"

#include "iface/OptionsData.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"

void BaseFavoriteScreen::setOptions(OptionsData* options) {
    if (options == _options) {
        return;
    }
    _options = options;
    invalidate(runtime::ui::InvalidData);
}

void BaseFavoriteScreen::initialize() {
    using namespace runtime::ui;
    BaseSettingsScreen::initialize();
    openFileList = new List;
    openFileList->setHorizontalScrollPolicy(ScrollPolicy::Off);
    openFileList->setCustomItemRendererStyleName(ROW_STYLE);
    openFileList->setItemRendererInitializer([](ItemRenderer& renderer) {
        if (auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer)) {
            row->setLabelField(OptionsData::TEXT);
            row->setIconField(OptionsData::THUMBNAIL);
        }
    });
    if (_options) {
        openFileList->setDataProvider(_options->openListData());
    }
    openFileList->setHeight(Data::CONTAINER_HEIGHT);
    panel().addItem(openFileList);
    subscriptions() += openFileList->changed().add([this] { listChanged(); });
    SaveOpenController::savesingal.dispatch(SaveOpenController::OPEN_LOAD_DIALOG, QString(), QImage());
}

void BaseFavoriteScreen::listChanged() {
    const int row = openFileList->selectedIndex();
    if (row < 0) {
        return;
    }
    rowChosen(row);
    openFileList->setSelectedIndex(-1);
}
