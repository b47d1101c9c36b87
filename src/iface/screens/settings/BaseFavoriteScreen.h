#pragma once

#include "iface/screens/settings/BaseSettingsScreen.h"

class OptionsData;
namespace runtime::ui {
class List;
}

// A settings screen listing the eight favourite slots of the frame's shared slot model: a stored
// slot shows its number and its thumbnail, an empty one the text "empty". When built it asks
// design storage to list the slots afresh ("chek saved data"), which refills the model.
//
// A chosen row (counted from 0) is handed to rowChosen, then the selection is cleared, so the same
// row can be chosen again; the list losing its selection (while it is refilled) does nothing.
class BaseFavoriteScreen : public BaseSettingsScreen {
  public:
    static inline const QString ROW_STYLE = QStringLiteral("open list item fav");

    // The slot model shown; set before the screen is built. Giving the model already held changes
    // nothing.
    OptionsData* options() const { return _options; }
    void setOptions(OptionsData* options);

    // Null before the screen is built.
    runtime::ui::List* slotList() const { return openFileList; }

  protected:
    void initialize() override;
    virtual void rowChosen(int row) = 0;

    runtime::ui::List* openFileList = nullptr;

  private:
    void listChanged();

    OptionsData* _options = nullptr;
};
