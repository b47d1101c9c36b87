#pragma once

#include "rovu/main/Data.h"
#include "runtime/ui/List.h"

#include <memory>

class ListItem;

// The list of one material set: its catalogue rows drawn as thumbnails, one of them chosen by a
// tap. Showing other rows drops the choice (changed() then tells of it, when there was one), and a
// tap on the chosen row is silent, so a listener of changed() hears each new choice once.
class CatalogueList : public runtime::ui::List {
  public:
    CatalogueList();
    ~CatalogueList() override;

    void showRows(const CatalogueRows& rows);
    // The chosen row, or null.
    std::shared_ptr<ListItem> chosenRow() const;
    std::shared_ptr<ListItem> rowAt(int index) const;
};
