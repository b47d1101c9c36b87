#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

namespace runtime::ui {
class Button;
}

// Puts the settings button into the header bar and keeps the settings file's "tips" entry in step
// with the tips callout. The button opens the settings panel; the settings themselves are shown
// and changed on the settings screens, and design storage writes the file.
//
// Every "change tips" sets the tips flag and has the settings file written, whatever the flag was
// before: the file may hold another value than the flag (the settings screen writes its own), and
// a choice the user made must survive the next start.
class SettingController {
  public:
    // Subscribes to the storage bus and hands the button to the frame ("add middle").
    SettingController();
    ~SettingController();
    SettingController(const SettingController&) = delete;
    SettingController& operator=(const SettingController&) = delete;

    runtime::ui::Button* settingsButton() const { return button_.get(); }

  private:
    void onSave(const QString& command, const QString& value, const QImage&);

    runtime::ObjectRef<runtime::ui::Button> button_;
    runtime::ConnectionList connections_;
};
