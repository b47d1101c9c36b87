#pragma once

#include "runtime/signal/Signal.h"

#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace runtime::ui {

// One group of a grouped list: a header, its rows and a footer (an invalid QVariant: none).
struct ListGroup {
    QVariant header;
    QVariantList items;
    QVariant footer;
};

// The groups of a grouped list, replaced as a whole; changed() tells the lists showing them.
class GroupedListCollection {
  public:
    GroupedListCollection() = default;
    explicit GroupedListCollection(std::vector<ListGroup> groups) : groups_(std::move(groups)) {}

    int groupCount() const { return int(groups_.size()); }
    int itemCount(int group) const;
    const ListGroup* group(int index) const;
    QVariant item(int group, int index) const;
    const std::vector<ListGroup>& groups() const { return groups_; }

    void reset(std::vector<ListGroup> groups);
    Signal<>& changed() { return changed_; }

  private:
    std::vector<ListGroup> groups_;
    Signal<> changed_;
};

using GroupedListCollectionPtr = std::shared_ptr<GroupedListCollection>;

}  // namespace runtime::ui
