#pragma once

#include "runtime/display/ObjectRef.h"

#include <QString>
#include <QStringList>

namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

// A busy flag for work that waits on something (a server reply, an upload), with an optional modal
// loader alert while it waits. Freeing it closes that alert and, only when the work had one and a
// message is given, opens a result alert with that message (plain text) and an "OK" button (in the
// current language).
// Without a toolkit nothing is shown; the flag still works.
class BusyTrigger {
  public:
    static inline const QString LOADER_STYLE = QStringLiteral("loader alert");
    static constexpr double kLoaderFramesPerSecond = 8;

    explicit BusyTrigger(runtime::ui::Toolkit* toolkit);
    ~BusyTrigger();
    BusyTrigger(const BusyTrigger&) = delete;
    BusyTrigger& operator=(const BusyTrigger&) = delete;

    bool isBussy() const { return busy_; }
    // Marks busy; with useAlert opens the loader alert: no title, message or buttons, the asset
    // store's "loader" frames playing as its icon.
    void setBusy(bool useAlert);
    void free(const QString& title = QString(), const QString& showMessage = QString());

    // The loader alert while it is open, and the last result alert while it is open.
    runtime::ui::Alert* loaderAlert() const { return loader_.get(); }
    runtime::ui::Alert* resultAlert() const { return result_.get(); }

  private:
    void closeLoader();

    runtime::ui::Toolkit* toolkit_;
    bool busy_ = false;
    runtime::ObjectRef<runtime::ui::Alert> loader_;
    runtime::ObjectRef<runtime::ui::Alert> result_;
    // The text key of the result alert's one button.
    static inline const QString OK_KEY = QStringLiteral("ok");
};
