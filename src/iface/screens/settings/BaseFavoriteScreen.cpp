/*
 * Binds a slot list to the shared model inside the settings panel and turns each valid selection
 * into one call of the subclass's rowChosen. The model has to be set before initialize() runs,
 * because that is where the list receives its data provider. The request to list the slots goes
 * out last, once the list is bound and listened to.
 */
#include "iface/screens/settings/BaseFavoriteScreen.h"

#include "iface/OptionsData.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/Skin.h"

#include <QColor>

namespace {

const QColor kEmptySlotColor(0xE8, 0xE8, 0xE4);

}  // namespace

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
            // The 2 to 1 thumbnail fills the column's width; an empty slot shows a blank box of the
            // same size, so every row of the list is as high as one with a thumbnail.
            row->setIconFunction([](const QVariant& slot) {
                // Two less than the column, while the height is half the full column: a TABS_WIDTH
                // of 300 gives 298 by 150. Dividing by 2.0 keeps the half for an odd width.
                const double width = Data::TABS_WIDTH - 2;
                const double height = Data::TABS_WIDTH / 2.0;
                const runtime::TexturePtr thumbnail = OptionsData::thumbnailOf(slot);
                return thumbnail ? Skin::stretched(thumbnail).withSize(width, height)
                                 : Skin::flat(kEmptySlotColor, width, height);
            });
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
    // Runs after rowChosen, so an override must leave this screen and its list alive. If clearing
    // raises changed again, the nested call reads -1 and stops at the check above.
    openFileList->setSelectedIndex(-1);
}
