#pragma once

#include "runtime/signal/Signal.h"
#include "runtime/ui/ScrollContainer.h"

namespace runtime {
class TextField;
}

// The result step's scroll container: the layer captures with the detailed cost text under them.
// The theme gives its look under this class's kind (NewTheme::FINAL_CONTAINER).
class FinalContainer : public runtime::ui::ScrollContainer {
  public:
    FinalContainer();
    ~FinalContainer() override;
    runtime::ui::StyleKind styleKind() const override { return runtime::ui::styleKindOf<FinalContainer>(); }

    // Puts the cost text on top of the items at y = pos and asks the price model for it.
    void setFinalCost(double pos);
    // Asks for the text again; it keeps its place.
    void updateFinalCost();

    runtime::TextField& costText() { return *costText_; }

  private:
    void onCallback(const QString& command, const QString& reply, const QString& text, double);
    void requestText();

    runtime::TextField* costText_;
    runtime::ScopedConnection callback_;
};
