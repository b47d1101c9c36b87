#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

// The banner ads' bus and its commands. Screens ask for banners on adSignal; the base itself shows
// nothing, so an edition without ads can stand on it. AdController does the work.
class AdControllerBase {
  public:
    AdControllerBase() = default;
    virtual ~AdControllerBase() = default;
    AdControllerBase(const AdControllerBase&) = delete;
    AdControllerBase& operator=(const AdControllerBase&) = delete;

    // Argument: the command.
    static inline runtime::Signal<QString> adSignal;

    // The application root at start, in mobile mode and the free edition: choose the banner size.
    static inline const QString SET_SIZES = QStringLiteral("set sizes");
    // A banner for a while (the doors step).
    static inline const QString SHOW_BANNER = QStringLiteral("show banner");
    // A smart banner for a while (the filling and result steps).
    static inline const QString SHOW_SMART = QStringLiteral("show smart banner");
    // A smart banner with no time limit (the web gallery opens) ...
    static inline const QString SHOW_FOREVER_SMART = QStringLiteral("show logn smart");
    // ... and its hide, some time after the gallery closes.
    static inline const QString HIDE_FOREVER_SMART = QStringLiteral("hide long smart");

    // Starts the ads; nothing in the base.
    virtual void initlize() {}

  protected:
    // The size code of the ordinary banner, set by SET_SIZES.
    int size = 0;
};
