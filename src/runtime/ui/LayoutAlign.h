#pragma once

namespace runtime::ui {

// Where a layout puts its items across the free room; Justify stretches them to fill it.
enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

}  // namespace runtime::ui
