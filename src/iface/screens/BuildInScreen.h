#pragma once

#include "iface/screens/BaseScreen.h"

namespace runtime::ui {
class ToggleButton;
}

// Step 2: which sides of the carcass stand against a wall, the ceiling or the floor (left, right,
// top, bottom, back wall). Any change of a toggle, by the user or when the screen is brought in
// line with the design once shown, writes all five flags of Data and sends all five states to the
// built-in controller. A side that has a side extension cannot be built in.
class BuildInScreen : public BaseScreen {
  public:
    static constexpr double kIconSide = 60;

    BuildInScreen();
    ~BuildInScreen() override;

    runtime::ui::ToggleButton& leftToggle() const { return *left_; }
    runtime::ui::ToggleButton& rightToggle() const { return *right_; }
    runtime::ui::ToggleButton& upToggle() const { return *up_; }
    runtime::ui::ToggleButton& downToggle() const { return *down_; }
    runtime::ui::ToggleButton& backToggle() const { return *back_; }

  private:
    void shown();
    void toggled();

    runtime::ui::ToggleButton* left_ = nullptr;
    runtime::ui::ToggleButton* right_ = nullptr;
    runtime::ui::ToggleButton* up_ = nullptr;
    runtime::ui::ToggleButton* down_ = nullptr;
    runtime::ui::ToggleButton* back_ = nullptr;
};
