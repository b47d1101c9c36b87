#pragma once

#include "runtime/display/Quad.h"
#include "runtime/ui/Label.h"
#include "utils/display/OwnedDisplay.h"

#include <QString>

// One tick of a dimension bar with its label: the distance in millimetres from the previous member.
// The label takes the theme's look for dimension numbers when it reaches the stage.
// It hands its label and then its tick to the 2D layer stack when it is made, with the add command
// of its bar, and takes them out with the remove command when it is cleared.
class OutlineElement {
  public:
    // The theme's LABEL_WHITE, named here so the dimension lines need not include the interface.
    static inline const QString NUMBER_STYLE = QStringLiteral("whitele label");
    // Side of a new tick; a placed tick is 2 points thick along its bar.
    static constexpr double TICK_SIZE = 8;
    static constexpr double TICK_THICKNESS = 2;
    // The label's box, wide enough for five digits, the number centred in it.
    static constexpr double LABEL_WIDTH = 60;
    static constexpr double LABEL_HEIGHT = 20;
    // How far right of the carcass the numbers of rails and drawers are centred.
    static constexpr double RIGHT_NUMBER_CENTRE = 24;

    OutlineElement(QString eventAdd, QString eventRemove);
    // Clears the tick when that has not been done.
    ~OutlineElement();
    OutlineElement(const OutlineElement&) = delete;
    OutlineElement& operator=(const OutlineElement&) = delete;

    // val: the measured distance in points; pos: the member's position. The label shows val in
    // millimetres, and stays hidden for the first record and for a distance that rounds to 0.
    // Special members (rails and drawers) are measured on the carcass's right side.
    void update(double val, double pos, bool horyzOutliner, bool isFirstElement = false,
                bool isSpecial = false);
    // Takes the label and the tick out of their layer and disposes both.
    void clearOutliner();
    void hide();
    // Shows the tick, and the label where the label rule allows it.
    void show();

    runtime::Quad* tick() const { return tick_.get(); }
    runtime::ui::Label* label() const { return label_.get(); }
    QString text() const;
    // Whether the label is drawn (the tick shown and the rule allowing it).
    bool labelShown() const;

  private:
    void applyVisibility();

    QString eventAdd_;
    QString eventRemove_;
    OwnedDisplay<runtime::ui::Label> label_;
    OwnedDisplay<runtime::Quad> tick_;
    bool labelWanted_ = false;
    bool shown_ = true;
};
