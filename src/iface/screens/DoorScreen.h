#pragma once

#include <vector>
#include "iface/screens/BaseScreen.h"

class CatalogueList;
class DropDownElement;
namespace runtime::ui {
class Button;
class LayoutGroup;
class PickerList;
class Slider;
}  // namespace runtime::ui

// Step 5: mounting two to four sliding doors, the two tools that split a door into panels, the
// profile and the door infill from the catalogue, and a slider per door that moves it sideways.
//
// Two set pickers choose which set the list shows: infills or profiles, the other picker cleared.
// A chosen infill becomes the brush that door panels take when touched, and its name the header's;
// a chosen profile is priced and shown on every door. A chosen profile set becomes the design's: its
// multipliers and add-on go to the price model.
//
// Showing the step changes nothing of the design: each visit starts with the first infill set on
// show (the brush marked when it is among its rows), the design's door count in the count picker,
// the design's profile set in the profile picker, and every door at its home offset: the first door
// 4 points right of its place, the last 4 points left, the others on it. Choosing an infill set, an
// infill, a profile, a split tool or the reset button sends every door home again; choosing a
// profile set does not.
class DoorScreen : public BaseScreen {
  public:
    static inline const QString COUNT_STYLE = QStringLiteral("materila list p");
    static inline const QString BLUE_BUTTON_STYLE = QStringLiteral("blue btn");
    static inline const QString LIST_STYLE = QStringLiteral("list mat doors");
    static inline const QString THUMB_STYLE = QStringLiteral("my slider thumb");
    static inline const QString TRACK_STYLE = QStringLiteral("my slider trac");
    static constexpr double kToolSide = 50;
    static constexpr double kColumnMargin = 10;
    static constexpr double kColumnGap = 5;
    // How far the outer doors stand in from the carcass sides at home.
    static constexpr double kOuterDoorHome = 4;
    enum class Kind { Infill, Profile };

    DoorScreen();
    ~DoorScreen() override;

    runtime::ui::PickerList& countPicker() const { return *count_; }
    runtime::ui::Button& mountButton() const { return *mount_; }
    runtime::ui::Button& verticalSplitTool() const { return *vertical_; }
    runtime::ui::Button& horizontalSplitTool() const { return *horizontal_; }
    DropDownElement& profilePicker() const { return *profile_; }
    DropDownElement& infillPicker() const { return *infill_; }
    CatalogueList& materialList() const { return *list_; }
    Kind kind() const { return kind_; }
    // The slider column over the drawing: a slider per door, in door order, then the reset button
    // (nothing without doors).
    runtime::ui::LayoutGroup& sliderColumn() const { return *column_; }
    const std::vector<runtime::ui::Slider*>& doorSliders() const { return sliders_; }
    runtime::ui::Button* resetButton() const { return reset_; }

  protected:
    void changeStrings() override;
    void draw() override;

  private:
    void build();
    void shown();
    void onTipStep(const QString& step);

    void countChosen();
    void mountPressed();
    void infillSetChosen();
    void profileSetChosen();
    // The profile picker's set in the list; false when the picker shows none.
    bool showProfileSet();
    void rowChosen();
    void catalogueReloaded();

    void buildSliderColumn();
    void resetSliders();
    void showBrush();

    runtime::ui::PickerList* count_ = nullptr;
    runtime::ui::LayoutGroup* countRow_ = nullptr;
    runtime::ui::Button* mount_ = nullptr;
    runtime::ui::Button* vertical_ = nullptr;
    runtime::ui::Button* horizontal_ = nullptr;
    DropDownElement* profile_ = nullptr;
    DropDownElement* infill_ = nullptr;
    CatalogueList* list_ = nullptr;
    runtime::ui::LayoutGroup* column_ = nullptr;
    std::vector<runtime::ui::Slider*> sliders_;
    runtime::ui::Button* reset_ = nullptr;
    Kind kind_ = Kind::Infill;
    // While the screen sets its pickers itself: their reactions wait.
    bool settingPickers_ = false;
};
