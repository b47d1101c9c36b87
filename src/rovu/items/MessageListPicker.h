#pragma once

#include "runtime/ui/PickerList.h"

// The header's notice list: a picker whose button is the warning sign alone, and whose drop-down
// shows each notice's name beside its icon, wide enough to read whatever the button's size.
//
// Rows are maps with a "label" (the notice's name) and an "icon" (its texture).
class MessageListPicker : public runtime::ui::PickerList {
  public:
    static inline const QString kLabelField = QStringLiteral("label");
    static inline const QString kIconField = QStringLiteral("icon");
    // The drop-down's width in points.
    static constexpr double kDropDownWidth = 320;
    // Rows in view at a time; more scroll.
    static constexpr int kMostRowsInView = 5;

    MessageListPicker();
    ~MessageListPicker() override;

  protected:
    void initialize() override;
    void draw() override;

  private:
    runtime::ScopedConnection opened_;
};
