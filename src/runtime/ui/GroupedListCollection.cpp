/*
 * Holds the groups and answers lookups by index, giving zero, null or an invalid value for a place
 * that does not exist.
 */
#include "runtime/ui/GroupedListCollection.h"

namespace runtime::ui {

int GroupedListCollection::itemCount(int group) const {
    const ListGroup* g = this->group(group);
    return g ? int(g->items.size()) : 0;
}

const ListGroup* GroupedListCollection::group(int index) const {
    return index >= 0 && index < int(groups_.size()) ? &groups_[std::size_t(index)] : nullptr;
}

QVariant GroupedListCollection::item(int group, int index) const {
    const ListGroup* g = this->group(group);
    return g && index >= 0 && index < g->items.size() ? g->items[index] : QVariant();
}

// Replaces all groups before announcing it; pointers got from group() earlier no longer hold.
void GroupedListCollection::reset(std::vector<ListGroup> groups) {
    groups_ = std::move(groups);
    changed_.dispatch();
}

}  // namespace runtime::ui
