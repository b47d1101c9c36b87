#pragma once

#include "runtime/ui/LayoutGroup.h"

#include <QString>

#include <vector>

struct CatalogueSet;
namespace runtime::ui {
class Label;
class PickerList;
}  // namespace runtime::ui

// A labelled set chooser: a caption and a picker side by side, each half the width, or, where a half
// is too narrow for its text, the caption above the picker, each the full width. The picker's
// list opens centred on the stage. Its rows are material sets, shown by their titles; a profile
// set's row also carries its multipliers and add-on as texts ("door_multy", "rovu_multy",
// "consta_add").
class DropDownElement : public runtime::ui::LayoutGroup {
  public:
    static inline const QString LABEL_STYLE = QStringLiteral("picekr header lablel");
    static inline const QString TITLE_FIELD = QStringLiteral("title");
    static constexpr double kGap = 8;

    explicit DropDownElement(const QString& label);
    ~DropDownElement() override;

    // Sets the caption.
    void setStrings(const QString& label);
    const runtime::ui::Label& label() const { return *label_; }

    // Gives the picker these sets as its rows; the picker then shows the first one (without a
    // change to hear, when it showed the first one already).
    void setSets(const std::vector<CatalogueSet>& sets);

    runtime::ui::PickerList* const picker;

  protected:
    void draw() override;

  private:
    void arrange(bool sideBySide);

    runtime::ui::Label* label_;
    bool sideBySide_ = true;
};
