#pragma once

#include "runtime/ui/PanelScreen.h"

#include <QString>

namespace runtime::ui {
class Button;
}

// The common panel of the settings screens: a column of the settings panel titled "Settings",
// with a back button on the left of its header, which raises "complete" (the navigator returns to
// the main settings screen), and a close button on the right, which closes the whole panel. Its
// content is laid out vertically, 10 apart, stretched to the width.
//
// A screen is built anew each time it is shown and reads its texts and values then; it does not
// follow a language change while it is shown. Subclasses build on initialize(), calling this
// class's first.
class BaseSettingsScreen : public runtime::ui::PanelScreen {
  public:
    static inline const QString TITLE = QStringLiteral("Settings");
    static inline const QString SCREEN_STYLE = QStringLiteral("panel screeenr");
    static inline const QString HEADER_STYLE = QStringLiteral("HEADER_MENU_CONTAINER");
    static inline const QString HEADER_BUTTON_STYLE = QStringLiteral("no bg btn");
    static inline const QString COMPLETE = QStringLiteral("complete");
    static constexpr double kGap = 10;

    BaseSettingsScreen();
    ~BaseSettingsScreen() override;

    // The header's buttons; null before the screen is built.
    runtime::ui::Button* backButtonControl() const { return backButton; }
    runtime::ui::Button* closeButtonControl() const { return closeButton_; }

  protected:
    void initialize() override;

    runtime::ui::Button* backButton = nullptr;

  private:
    runtime::ui::Button* closeButton_ = nullptr;
};
