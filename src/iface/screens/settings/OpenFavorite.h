#pragma once

#include "iface/screens/settings/BaseFavoriteScreen.h"

// Opens the design of the chosen favourite slot. When built it brings the size step forward, which
// the opened design's sizes are replayed to; an empty slot opens nothing.
class OpenFavorite : public BaseFavoriteScreen {
  protected:
    void initialize() override;
    void rowChosen(int row) override;
};
