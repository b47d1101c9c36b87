/*
 * A choice between two axes, horizontal and vertical.
 */
#pragma once

namespace runtime::ui {

enum class Direction { Horizontal, Vertical };

}  // namespace runtime::ui
