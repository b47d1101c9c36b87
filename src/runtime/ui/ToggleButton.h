#pragma once

#include "runtime/ui/Button.h"

namespace runtime::ui {

// A button with a selected state. changed() announces real changes only, made by a tap or in code;
// setting the state it already has is silent.
class ToggleButton : public Button {
  public:
    explicit ToggleButton(const QString& label = QString());
    StyleKind styleKind() const override { return styleKindOf<ToggleButton>(); }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // Whether a tap flips the state (on by default); tab bars turn it off and select by themselves.
    bool isToggle() const { return toggle_; }
    void setToggle(bool toggle) { toggle_ = toggle; }

    Signal<>& changed() { return changed_; }

  protected:
    void trigger() override;
    bool showsSelected() const override { return selected_; }

  private:
    bool selected_ = false;
    bool toggle_ = true;
    Signal<> changed_;
};

}  // namespace runtime::ui
