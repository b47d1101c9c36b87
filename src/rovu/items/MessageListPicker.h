#pragma once

#include "runtime/ui/PickerList.h"
#include "runtime/ui/Skin.h"

// The header's notice list: a picker whose button is the warning sign alone, and whose drop-down
// is wide enough to read the notices whatever the button's size. The theme's "message list" look
// builds the rows from maps with the fields NewTheme::MESSAGE_NAME_FIELD and MESSAGE_IMAGE_FIELD,
// and limits how many are in view at a time.
class MessageListPicker : public runtime::ui::PickerList {
  public:
    // The drop-down's width in points.
    static constexpr double kDropDownWidth = 320;

    // icon: the button's warning sign, from the theme of whoever puts the list into the header.
    explicit MessageListPicker(runtime::ui::Skin icon);
    ~MessageListPicker() override;

  protected:
    void initialize() override;

  private:
    const runtime::ui::Skin icon_;
    runtime::ScopedConnection opened_;
};
