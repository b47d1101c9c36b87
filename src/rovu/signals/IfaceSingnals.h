#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QString>

// The bus of the interface frame: header widgets, the settings navigator and the overlay panels.
class IfaceSingnals {
  public:
    IfaceSingnals() = delete;

    // Command, then the widget or panel (not owning; null where unused).
    static inline runtime::Signal<QString, runtime::DisplayObject*> ifaceSignal;

    // Header bar.
    static inline const QString ADD_ERROR_CONTROLLER = QStringLiteral("add errror controller");
    static inline const QString ADD_MIDDLE_RIGHT = QStringLiteral("add middle");
    static inline const QString ADD_COST_CONTROLLER = QStringLiteral("add cost controller");
    static inline const QString ADD_PICKER = QStringLiteral("add picker ");
    static inline const QString REMOVE_PICKER = QStringLiteral("REMove picker");

    // Settings navigator.
    static inline const QString SHOW_SETTINGS = QStringLiteral("open  settings ");
    static inline const QString CLOSE_SETTINGS = QStringLiteral("close settings ");

    // Overlay panels.
    static inline const QString ADD_GALLERY_PANEL = QStringLiteral("add g pannel");
    static inline const QString REMOVE_GALLERY_PANEL = QStringLiteral("remove gall panel");
    static inline const QString START_POSITIONER = QStringLiteral("start positionser");
    static inline const QString FINISH_POSITIONER = QStringLiteral("end positioner");
    // The sign-in panel is shown, and taken away again (signed in or not); whoever waits for a
    // sign-in stops waiting when it closes.
    static inline const QString SHOW_SIGN_IN = QStringLiteral("show sign in");
    static inline const QString CLOSE_SIGN_IN = QStringLiteral("close sign in");
};
