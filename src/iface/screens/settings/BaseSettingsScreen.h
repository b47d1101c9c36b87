#pragma once

#include "runtime/ui/PanelScreen.h"

#include <QString>

namespace runtime::ui {
class Button;
}

// The common panel of the settings screens: a column of the settings panel titled "Settings" (or
// a title of the screen's own), with a back button on the left of its header, which raises
// "complete" (the navigator returns to the main settings screen), and a close button on the right,
// which closes the whole panel. Its content is laid out vertically, 10 apart, stretched to the
// width.
//
// A screen is built anew each time it is shown and reads its texts and values then; a language
// changed while it is shown re-reads its title and runs changeStrings. Subclasses build on
// initialize(), calling this class's first.
class BaseSettingsScreen : public runtime::ui::PanelScreen {
  public:
    // The text key of the panel's title.
    static inline const QString TITLE_KEY = QStringLiteral("settings");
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
    // The title, read now and again on every language change.
    void setTitleKey(const QString& key);
    // After the title was read again on a language change; for screens with more texts.
    virtual void changeStrings() {}

    runtime::ui::Button* backButton = nullptr;

  private:
    QString titleKey_ = TITLE_KEY;
    runtime::ui::Button* closeButton_ = nullptr;
};
