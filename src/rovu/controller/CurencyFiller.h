#pragma once

#include <QString>

#include <vector>

namespace runtime::ui {
class PickerList;
}

// The fixed list of currencies a user can choose, in its fixed order: five general rows, then the
// countries in alphabetical order of their labels. A currency is only a label: its symbol is printed
// after amounts and its id names it to the gallery server; nothing is ever converted. The table is
// the same in every interface language.
//
// A row in a picker is a map with the fields below; "icon" holds the flag (a runtime::TexturePtr)
// taken from the asset store when the picker is filled. The caller styles the picker, takes its
// label from "text" and its icon from "icon", and clears the selection after filling.
class CurencyFiller {
  public:
    // The fields of a picker row.
    static inline const QString ID = QStringLiteral("id_coutries");
    static inline const QString TEXT = QStringLiteral("text");
    static inline const QString SYMBOL = QStringLiteral("curencySymbol");
    static inline const QString ICON = QStringLiteral("icon");

    // One row of the table; flag names the asset store's picture.
    struct Currency {
        const char* id;
        const char* label;
        const char* symbol;
        const char* flag;
    };
    static const std::vector<Currency>& table();

    // Gives the picker a fresh collection of every row in table order, each with its flag as the
    // asset store holds it now, so every picker owns its rows. Only after the assets are loaded.
    static void fillList(runtime::ui::PickerList& picker);
};
