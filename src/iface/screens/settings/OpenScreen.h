#pragma once

#include "iface/screens/settings/BaseOpenSave.h"

// Opens the design file of the chosen row. The size step is brought forward first, so that the
// opened design's sizes are replayed to its screen.
class OpenScreen : public BaseOpenSave {
  protected:
    void initialize() override;

  private:
    void rowChosen();
};
