/*
 * Stores catalogue rows as variants in the list's data provider and unwraps them again by index,
 * so callers work with shared ListItem pointers.
 */
#include "iface/elements/CatalogueList.h"

#include "iface/theme/VuskItemRenderer.h"
#include "rovu/items/ListItem.h"
#include "runtime/ui/ListCollection.h"

CatalogueList::CatalogueList() {
    setDataProvider(std::make_shared<runtime::ui::ListCollection>());
}

CatalogueList::~CatalogueList() = default;

void CatalogueList::showRows(const CatalogueRows& rows) {
    QVariantList items;
    for (const auto& row : rows) {
        items.append(QVariant::fromValue(row));
    }
    dataProvider()->reset(std::move(items));
}

std::shared_ptr<ListItem> CatalogueList::chosenRow() const {
    return rowAt(selectedIndex());
}

std::shared_ptr<ListItem> CatalogueList::rowAt(int index) const {
    // Covers a negative index and one past the end: with three rows, 0 to 2 are accepted and the
    // rest give null.
    if (index < 0 || index >= dataProvider()->length()) {
        return nullptr;
    }
    return dataProvider()->at(index).value<std::shared_ptr<ListItem>>();
}
