/*
 * Turns a chosen row into an open request: the row's file is noted, the selection cleared, and
 * NAVIGATE_TO_FIRST dispatched before FILE_SELECTED.
 */
#include "iface/screens/settings/OpenScreen.h"

#include "Signals.h"
#include "iface/OptionsDataSaveOpen.h"
#include "rovu/controller/SaveOpenController.h"
#include "runtime/ui/List.h"

void OpenScreen::initialize() {
    BaseOpenSave::initialize();
    subscriptions() += browserList->changed().add([this] { rowChosen(); });
}

void OpenScreen::rowChosen() {
    const int row = browserList->selectedIndex();
    if (row < 0) {
        return;
    }
    transferVector = {OptionsDataSaveOpen::fileOf(browserList->dataProvider()->at(row))};
    // Cleared only after the row was read; a change to -1 stops at the check above.
    browserList->setSelectedIndex(-1);
    Signals::signalData.dispatch(Signals::NAVIGATE_TO_FIRST, 0, 0);
    SaveOpenController::saveBrowseSignal.dispatch(SaveOpenController::FILE_SELECTED, transferVector);
}
