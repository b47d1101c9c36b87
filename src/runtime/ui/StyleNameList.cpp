/*
 * Keeps a control's style names in order without duplicates, and dispatches changed() only when
 * the list really changed.
 */
#include "runtime/ui/StyleNameList.h"

namespace runtime::ui {

void StyleNameList::add(const QString& name) {
    if (name.isEmpty() || names_.contains(name)) {
        return;
    }
    names_.append(name);
    changed_.dispatch();
}

void StyleNameList::remove(const QString& name) {
    if (names_.removeAll(name) > 0) {
        changed_.dispatch();
    }
}

}  // namespace runtime::ui
