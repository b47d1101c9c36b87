/*
 * Keeps a record of added visuals beside the display tree: a list for the order of adding, and a
 * map from address to list entry for quick lookup. The two change together, through remember and
 * forget, or through clearAll. Visuals may be deleted elsewhere, so entries hold weak references
 * and dead ones are dropped on lookup or in an occasional sweep.
 */
#include "iface/QevContainer.h"

#include <QtDebug>

#include <algorithm>
#include <iterator>

QevContainer::QevContainer(QString name) : idName(std::move(name)) {}

void QevContainer::addItem(runtime::DisplayObject* visual) {
    if (!visual) {
        return;
    }
    addChild(visual);
    if (visual->parent() == this) {
        // The last index is the top, so a visual that was already a child is raised too.
        setChildIndex(visual, numChildren() - 1);
    }
    remember(visual);
}

void QevContainer::addItemAt(runtime::DisplayObject* visual, int index) {
    if (!visual) {
        return;
    }
    if (visual->parent() == this) {
        setChildIndex(visual, index);
    } else {
        addChildAt(visual, index);
    }
    remember(visual);
}

void QevContainer::removeItem(runtime::DisplayObject* visual) {
    if (!visual || visual->parent() != this) {
        qWarning("NOTHING TO REMOVE IN QEVCONTAINER");
        return;
    }
    // Leaves the display tree before the record is checked, so a child that was added without
    // addItem is still removed and just logs the second warning.
    removeChild(visual);
    const auto entry = entryOf(visual);
    if (entry == holder_.end()) {
        qWarning("NOTHING TO SLICE IN QEVCONTAINER");
        return;
    }
    forget(entry);
}

void QevContainer::clearAll() {
    removeChildren();
    holder_.clear();
    index_.clear();
    pruneAt_ = kLeastPruneSize;
}

std::vector<runtime::DisplayObject*> QevContainer::holder() const {
    std::vector<runtime::DisplayObject*> alive;
    for (const Held& held : holder_) {
        if (runtime::DisplayObject* visual = held.visual.get()) {
            alive.push_back(visual);
        }
    }
    return alive;
}

void QevContainer::remember(runtime::DisplayObject* visual) {
    if (entryOf(visual) != holder_.end()) {
        return;
    }
    // The plain address is stored beside the reference because forget needs it as the map key
    // after the visual has died.
    holder_.push_back(Held{visual, visual});
    index_.emplace(visual, std::prev(holder_.end()));
    pruneNowAndThen();
}

QevContainer::Entries::iterator QevContainer::entryOf(const runtime::DisplayObject* visual) {
    const auto found = index_.find(visual);
    if (found == index_.end()) {
        return holder_.end();
    }
    if (found->second->visual.refersTo(visual)) {
        return found->second;
    }
    // A visual deleted by its owner left the layer by itself; another took its address.
    forget(found->second);
    return holder_.end();
}

void QevContainer::forget(Entries::iterator entry) {
    // The key is read from the list node, so the map entry goes first.
    index_.erase(entry->address);
    holder_.erase(entry);
}

void QevContainer::pruneNowAndThen() {
    if (holder_.size() < pruneAt_) {
        return;
    }
    for (auto entry = holder_.begin(); entry != holder_.end();) {
        // Taken beforehand, since forget invalidates the current iterator.
        const auto next = std::next(entry);
        if (!entry->visual) {
            forget(entry);
        }
        entry = next;
    }
    // Doubling spreads the cost of a sweep over many additions: 100 survivors put the next one at
    // 200 entries, 10 survivors at the minimum of 64.
    pruneAt_ = std::max(kLeastPruneSize, 2 * holder_.size());
}
