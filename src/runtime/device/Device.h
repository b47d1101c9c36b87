#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

class QWidget;

namespace runtime {

// What the application asks of the device: where its files live, the screen density, the system
// language and the activate/deactivate events. On the desktop the window emulates a device.
class Device {
  public:
    // The application's own storage folder: $ROVU_STORAGE_DIR, else the platform's app-data folder.
    static QString storageDirectory();
    // The user's documents folder: $ROVU_DOCUMENTS_DIR, else the platform's documents folder.
    static QString documentsDirectory();

    // The system language as a bare code: "ru" for "ru_RU" or "ru-RU", lower case; "en" when unknown.
    static QString languageCode();
    static QString bareLanguageCode(const QString& localeName);

    // Screen density in dots per inch (set from the window's emulation options).
    static int dpi() { return dpi_; }
    static void setDpi(int dpi);
    // true when the application comes back, false when it goes to the background (hidden or
    // suspended; a window that only lost the focus stays active).
    static Signal<bool>& activation();
    // Forwards the Qt application's state changes to activation(); call once after the
    // application object exists.
    static void watchApplicationState();
    // The device's back key, pressed while the window has the focus; on the desktop Escape stands
    // in for it. Each press is announced once, whether or not a text field has the focus.
    static Signal<>& backKey();
    // Starts announcing back-key presses made in this window (each window once).
    static void watchBackKey(QWidget& window);

  private:
    static int dpi_;
};

}  // namespace runtime
