#pragma once

#include <typeindex>
#include <typeinfo>

namespace runtime::ui {

// The key under which the theme keeps the looks of one control kind. Every toolkit class names its
// own kind, so a ToggleButton is not a Button to the theme; an application subclass keeps the kind
// of the class it extends unless it names another.
using StyleKind = std::type_index;

template <class T>
StyleKind styleKindOf() {
    return std::type_index(typeid(T));
}

}  // namespace runtime::ui
