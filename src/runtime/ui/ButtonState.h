#pragma once

namespace runtime::ui {

// The states a button's skins, icons and label formats are chosen by.
enum class ButtonState {
    Up,
    Down,
    Hover,
    Disabled,
    UpSelected,
    DownSelected,
    HoverSelected,
    DisabledSelected,
};

enum class IconPosition { Left, Right, Top, Bottom };

}  // namespace runtime::ui
