/*
 * Puts up one small alert at a time and arranges its timed closing. The alert is held through a
 * reference that is checked at each use, so a closed or vanished one reads as none.
 */
#include "rovu/controller/SaveConfirmation.h"

#include "rovu/main/Data.h"
#include "runtime/display/Juggler.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Toolkit.h"

SaveConfirmation::SaveConfirmation(runtime::ui::Toolkit* toolkit) : toolkit_(toolkit) {}

void SaveConfirmation::show(const QString& what) {
    if (!toolkit_) {
        return;
    }
    // Closed first, so two confirmations never stand open together.
    if (runtime::ui::Alert* older = alert()) {
        older->close();
    }
    alert_ = runtime::ui::Alert::show(*toolkit_, Data::getString(TITLE_KEY), what,
                                      {Data::getString(QStringLiteral("ok"))}, nullptr, QString(),
                                      /*modal=*/false);
    // The closing holds the alert alone, so it also ends a confirmation whose owner is gone.
    const runtime::ObjectRef<runtime::ui::Alert> shown = alert_;
    toolkit_->juggler().delayCall(
        [shown] {
            // OK or a newer show() may have closed it before the delay ran out.
            if (runtime::ui::Alert* open = shown.get(); open && open->isOpen()) {
                open->close();
            }
        },
        kSeconds);
}

runtime::ui::Alert* SaveConfirmation::alert() const {
    runtime::ui::Alert* alert = alert_.get();
    return alert && alert->isOpen() ? alert : nullptr;
}
