/*
 * Edits are stored first, then announced by a specific signal and last by the general one, so
 * listeners already read the new rows.
 */
#include "runtime/ui/ListCollection.h"

#include <algorithm>

namespace runtime::ui {

QVariant ListCollection::at(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : QVariant();
}

void ListCollection::add(const QVariant& item) {
    addAt(length(), item);
}

void ListCollection::addAt(int index, const QVariant& item) {
    // The clamped index is also the one announced: with three rows, 9 inserts at 3 and listeners
    // receive 3.
    index = std::clamp(index, 0, length());
    items_.insert(index, item);
    added_.dispatch(index);
    changed_.dispatch();
}

void ListCollection::removeAt(int index) {
    if (index < 0 || index >= length()) {
        return;
    }
    items_.removeAt(index);
    // By now this index names the row that followed the removed one, or equals length() if the
    // last row went.
    removed_.dispatch(index);
    changed_.dispatch();
}

void ListCollection::replaceAt(int index, const QVariant& item) {
    if (index < 0 || index >= length()) {
        return;
    }
    items_[index] = item;
    replaced_.dispatch(index);
    changed_.dispatch();
}

void ListCollection::updateAt(int index) {
    if (index < 0 || index >= length()) {
        return;
    }
    updated_.dispatch(index);
    changed_.dispatch();
}

void ListCollection::reset(QVariantList items) {
    items_ = std::move(items);
    reset_.dispatch();
    changed_.dispatch();
}

}  // namespace runtime::ui
