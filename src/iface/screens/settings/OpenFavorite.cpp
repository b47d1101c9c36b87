#include "iface/screens/settings/OpenFavorite.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/ui/Panel.h"

void OpenFavorite::initialize() {
    BaseFavoriteScreen::initialize();
    setTitleKey(QStringLiteral("open_fav"));
    Signals::signalData.dispatch(Signals::NAVIGATE_TO_FIRST, 0, 0);
}

void OpenFavorite::rowChosen(int row) {
    // Design storage keeps the slots in listing order: row i is slot i + 1.
    SaveOpenController::savesingal.dispatch(SaveOpenController::OPEN_DATA, QString::number(row), QImage());
}
