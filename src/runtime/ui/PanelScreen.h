#pragma once

#include "runtime/ui/Screen.h"

namespace runtime::ui {

class Panel;

// A screen made of a panel (header and scrolling content) that fills it.
class PanelScreen : public Screen {
  public:
    PanelScreen();
    ~PanelScreen() override;
    StyleKind styleKind() const override { return styleKindOf<PanelScreen>(); }

    Panel& panel() { return *panel_; }

  protected:
    void draw() override;
    void childResized(Control&) override;

  private:
    Panel* panel_;
};

}  // namespace runtime::ui
