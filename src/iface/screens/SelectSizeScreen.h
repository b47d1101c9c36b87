#pragma once

#include "iface/screens/BaseScreen.h"

#include <functional>

class HoryzontalGroup;
namespace runtime::ui {
class Label;
class LayoutGroup;
class ToggleButton;
}  // namespace runtime::ui

// Step 1: the carcass's width, height and depth, the plinth and the two side extensions with
// their width and corner shape. Every change goes out as commands to the carcass editor and the
// built-in controller; while it is on show the screen also follows the values a design being
// opened sends, and the extension switches the built-in controller turns off on a redraw.
//
// Each editor takes only sizes the drawing can hold: widths, depths and side extensions from
// kMinSize to their maximum, a height that holds the plinth and kMinSize above it, a plinth that
// leaves kMinSize of the carcass above it. A size typed outside its limits is refused by its editor
// (shown in the theme's error look with the limits, the design kept as it is), so the fields and
// the design never disagree once a field is left.
class SelectSizeScreen : public BaseScreen {
  public:
    static constexpr int kMinSize = 100;
    static constexpr int kMaxSize = 8000;
    static constexpr int kMaxDepth = 2000;
    static constexpr int kMaxPlinth = 500;
    static constexpr int kMaxExtension = 800;

    SelectSizeScreen();
    ~SelectSizeScreen() override;

    HoryzontalGroup& widthEditor() const { return *width_; }
    HoryzontalGroup& heightEditor() const { return *height_; }
    HoryzontalGroup& depthEditor() const { return *depth_; }
    HoryzontalGroup& plinthEditor() const { return *plinth_; }
    HoryzontalGroup& leftEditor() const { return *left_; }
    HoryzontalGroup& rightEditor() const { return *right_; }
    runtime::ui::ToggleButton& plinthToggle() const { return *plinthToggle_; }
    runtime::ui::ToggleButton& leftToggle() const { return *leftToggle_; }
    runtime::ui::ToggleButton& rightToggle() const { return *rightToggle_; }
    runtime::ui::ToggleButton& leftCornerToggle() const { return *leftCorner_; }
    runtime::ui::ToggleButton& rightCornerToggle() const { return *rightCorner_; }

  protected:
    void draw() override;

  private:
    void build();
    void shown();
    void onBuildIn(const QString& command, bool flag);
    void onSizes(const QString& command, const QString& value);

    // The reactions to the user's changes.
    void widthChanged();
    void heightChanged();
    void depthChanged();
    void plinthChanged();
    void plinthToggled();
    void leftToggled();
    void rightToggled();
    void leftCornerToggled();
    void rightCornerToggled();
    void leftChanged();
    void rightChanged();

    void redraw(int width, int height);
    // The height's lower limit follows the plinth, the plinth's upper limit the height.
    void updateLimits();
    int shownWidth() const;
    int shownHeight() const;
    // Sets a toggle and runs its reaction also when the state stays.
    static void force(runtime::ui::ToggleButton& toggle, bool on, const std::function<void()>& reaction);

    HoryzontalGroup* width_ = nullptr;
    HoryzontalGroup* height_ = nullptr;
    HoryzontalGroup* depth_ = nullptr;
    HoryzontalGroup* plinth_ = nullptr;
    HoryzontalGroup* left_ = nullptr;
    HoryzontalGroup* right_ = nullptr;
    runtime::ui::ToggleButton* plinthToggle_ = nullptr;
    runtime::ui::ToggleButton* leftToggle_ = nullptr;
    runtime::ui::ToggleButton* rightToggle_ = nullptr;
    runtime::ui::ToggleButton* leftCorner_ = nullptr;
    runtime::ui::ToggleButton* rightCorner_ = nullptr;
    bool sizeTipAsked_ = false;
};
