/*
 * Starts a check's content at the left instead of centred.
 */
#include "runtime/ui/Check.h"

namespace runtime::ui {

Check::Check(const QString& label) : ToggleButton(label) {
    setHorizontalAlign(Qt::AlignLeft);
}

}  // namespace runtime::ui
