#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace runtime::ui {
class Button;
class Label;
}  // namespace runtime::ui

// The header's total: a button labelled with the total and the theme's down arrow (down_ico of
// NewThemeRoot, on the right), which opens a callout with the short breakdown. The label inside the
// callout is kept for every opening.
class TotalButton {
  public:
    // breakdown recomputes and returns the lines to show when the button is triggered.
    explicit TotalButton(std::function<QStringList()> breakdown);
    ~TotalButton();
    TotalButton(const TotalButton&) = delete;
    TotalButton& operator=(const TotalButton&) = delete;

    static constexpr double kCalloutMargin = 16;

    runtime::ui::Button* totalSummButton() const { return button_.get(); }
    runtime::ui::Label* korpusTxt() const { return label_.get(); }

    void setTotal(const QString& total);
    // Opens the breakdown callout (when the button is on a stage with a toolkit).
    void open();

  private:
    std::function<QStringList()> breakdown_;
    runtime::ObjectRef<runtime::ui::Button> button_;
    runtime::ObjectRef<runtime::ui::Label> label_;
    runtime::ScopedConnection triggered_;
};
