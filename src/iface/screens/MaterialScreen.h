#pragma once

#include "iface/screens/BaseScreen.h"

class CatalogueList;
class DropDownElement;

// Step 3: the chipboard of the carcass and the fibreboard of the back panel and drawer bottoms.
// Two set pickers choose which set the list shows; choosing a set of one kind clears the other
// picker, and the list's rows then count as that kind. Choosing a row makes it the current
// material of its kind (price, 3D picture, header name); a row whose price cannot be read is not
// offered to the design. Nothing is sent before the user chooses a row.
//
// Built with the first chipboard set on show, or, without any chipboard set, with notice 3 and an
// empty list. While on show it answers the materials tip steps and follows a new catalogue.
class MaterialScreen : public BaseScreen {
  public:
    static inline const QString LIST_STYLE = QStringLiteral("materials list");
    // Room below the list.
    static constexpr double kListBottom = 10;
    enum class Kind { Chipboard, Fibreboard };

    MaterialScreen();
    ~MaterialScreen() override;

    DropDownElement& fibreboardPicker() const { return *fibreboard_; }
    DropDownElement& chipboardPicker() const { return *chipboard_; }
    CatalogueList& materialList() const { return *list_; }
    Kind kind() const { return kind_; }

  protected:
    void changeStrings() override;
    void draw() override;

  private:
    void shown();
    void onTipStep(const QString& step);
    void chipboardSetChosen();
    void fibreboardSetChosen();
    void rowChosen();
    void catalogueReloaded();

    DropDownElement* fibreboard_ = nullptr;
    DropDownElement* chipboard_ = nullptr;
    CatalogueList* list_ = nullptr;
    Kind kind_ = Kind::Chipboard;
    // While the screen sets its pickers itself: their reactions wait.
    bool settingPickers_ = false;
};
