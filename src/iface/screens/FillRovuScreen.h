#pragma once

#include "iface/screens/BaseScreen.h"

namespace runtime::ui {
class Button;
}

// Step 4: the four tools that put a partition, a shelf, a hanging rail or a drawer into the
// carcass. A tool acts the moment a finger touches it: the carcass editor then makes the new
// member follow that finger over the stage and places it where the finger is lifted inside a
// board, or drops it outside.
class FillRovuScreen : public BaseScreen {
  public:
    static constexpr double kToolSide = 60;

    FillRovuScreen();
    ~FillRovuScreen() override;

    runtime::ui::Button& partitionTool() const { return *partition_; }
    runtime::ui::Button& shelfTool() const { return *shelf_; }
    runtime::ui::Button& railTool() const { return *rail_; }
    runtime::ui::Button& drawerTool() const { return *drawer_; }

  private:
    void shown();
    runtime::ui::Button* tool(const QString& picture, const QString& command);

    runtime::ui::Button* partition_ = nullptr;
    runtime::ui::Button* shelf_ = nullptr;
    runtime::ui::Button* rail_ = nullptr;
    runtime::ui::Button* drawer_ = nullptr;
};
