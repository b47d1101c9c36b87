/*
 * Titles the favourites list for saving and turns a chosen row into a snapshot request that
 * carries the slot number: row 0 asks for slot 1.
 */
#include "iface/screens/settings/SaveFavorite.h"

#include "rovu/main/Data.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Panel.h"

void SaveFavorite::initialize() {
    BaseFavoriteScreen::initialize();
    setTitleKey(QStringLiteral("save"));
}

void SaveFavorite::rowChosen(int row) {
    // Rows count from 0, slots from 1.
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::GET_SNAP_SHOOT, nullptr, QPointF(0, 0), row + 1,
                                              0);
}
