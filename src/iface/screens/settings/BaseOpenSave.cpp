/*
 * Builds the file list that the open and save screens share, with room above it for a subclass's
 * own controls. The list is bound to the model before storage is asked to list the folder.
 */
#include "iface/screens/settings/BaseOpenSave.h"

#include "iface/OptionsDataSaveOpen.h"
#include "rovu/controller/SaveOpenController.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"

void BaseOpenSave::setOptions(OptionsDataSaveOpen* options) {
    if (options == _options) {
        return;
    }
    _options = options;
    invalidate(runtime::ui::InvalidData);
}

void BaseOpenSave::initialize() {
    using namespace runtime::ui;
    BaseSettingsScreen::initialize();
    // Panel items stack in the order they are added, so this has to precede the list. An override
    // can use panel(), but browserList isn't created yet at this point.
    addAboveList();
    browserList = new List;
    browserList->addStyleName(LIST_STYLE);
    browserList->setItemRendererInitializer([](ItemRenderer& renderer) {
        if (auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer)) {
            row->setLabelField(OptionsDataSaveOpen::FILE_NAME);
            row->setAccessoryField(OptionsDataSaveOpen::ACCESSORY);
        }
    });
    if (_options) {
        browserList->setDataProvider(_options->browseListData());
    }
    panel().addItem(browserList);
    SaveOpenController::saveBrowseSignal.dispatch(SaveOpenController::GET_OPEN_DIR, {});
}
