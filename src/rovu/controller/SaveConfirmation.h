#pragma once

#include "runtime/display/ObjectRef.h"

#include <QString>

namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

// The short word that ends every save: a small alert titled "Saved" (in the current language) with
// what was saved and an OK button. It leaves what lies below it touchable and closes by itself
// after kSeconds on the front tree's clock, also when its owner has gone; a newer confirmation
// takes the place of an older one. Without a toolkit nothing is shown.
class SaveConfirmation {
  public:
    static constexpr double kSeconds = 2.5;
    static inline const QString TITLE_KEY = QStringLiteral("saved");

    explicit SaveConfirmation(runtime::ui::Toolkit* toolkit);

    void show(const QString& what);
    // The confirmation while it is open, else null.
    runtime::ui::Alert* alert() const;

  private:
    runtime::ui::Toolkit* toolkit_;
    runtime::ObjectRef<runtime::ui::Alert> alert_;
};
