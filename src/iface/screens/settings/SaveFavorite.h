#pragma once

#include "iface/screens/settings/BaseFavoriteScreen.h"

// Saves the design into the chosen favourite slot: the 3D view renders the slot's thumbnail and
// has design storage write it, then the slots are listed again and this list shows the new
// thumbnail.
class SaveFavorite : public BaseFavoriteScreen {
  protected:
    void initialize() override;
    void rowChosen(int row) override;
};
