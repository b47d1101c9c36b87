#pragma once

#include "runtime/display/ObjectRef.h"

namespace runtime {
class Sprite;
}

namespace runtime::ui {
class Alert;
class BaseTheme;
class Button;
class Callout;
class Label;
class ScreenNavigator;
class Slider;
class TabBar;
class Toolkit;
}  // namespace runtime::ui

namespace gallery {

using runtime::Sprite;
using runtime::ui::Alert;
using runtime::ui::BaseTheme;
using runtime::ui::Button;
using runtime::ui::Callout;
using runtime::ui::Label;
using runtime::ui::ScreenNavigator;
using runtime::ui::Slider;
using runtime::ui::TabBar;
using runtime::ui::Toolkit;

// Every control of the toolkit on one tablet-sized screen, in the base theme: a header, a grouped
// settings list, a column of buttons, choices and inputs, a navigator with a list and a panel
// switched by a tab bar. The toolkit gallery program shows it; its screenshot test draws it.
class ToolkitGallery {
  public:
    // Builds into the toolkit's root, sized to its stage.
    ToolkitGallery(Toolkit& toolkit, const BaseTheme& theme);
    ~ToolkitGallery();
    ToolkitGallery(const ToolkitGallery&) = delete;
    ToolkitGallery& operator=(const ToolkitGallery&) = delete;

    // The callout that explains the header's info button.
    Callout* openCallout();
    Alert* showAlert();

    Button& infoButton() { return *info_; }
    Button& alertButton() { return *alertButton_; }
    TabBar& tabs() { return *tabs_; }
    ScreenNavigator& navigator() { return *navigator_; }

  private:
    void buildHeader();
    void buildSettings();
    void buildControls();
    void buildNavigator();

    Toolkit& toolkit_;
    const BaseTheme& theme_;
    Sprite* layer_;
    Button* info_ = nullptr;
    Button* alertButton_ = nullptr;
    Slider* slider_ = nullptr;
    Label* sliderValue_ = nullptr;
    TabBar* tabs_ = nullptr;
    ScreenNavigator* navigator_ = nullptr;
    runtime::ObjectRef<Callout> callout_;
};

}  // namespace gallery
