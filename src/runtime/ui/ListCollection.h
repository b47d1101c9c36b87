#pragma once

#include "runtime/signal/Signal.h"

#include <QVariant>
#include <QVariantList>

#include <memory>

namespace runtime::ui {

// The rows of a list, observable: every change is announced with what changed, so the lists
// showing the collection update only what they must. Rows are QVariants: maps of fields
// ({"label": ..., "icon": ...}), or application objects wrapped with QVariant::fromValue.
class ListCollection {
  public:
    ListCollection() = default;
    explicit ListCollection(QVariantList items) : items_(std::move(items)) {}

    int length() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    // An invalid QVariant for an index out of range.
    QVariant at(int index) const;
    int indexOf(const QVariant& item) const { return int(items_.indexOf(item)); }
    const QVariantList& items() const { return items_; }

    void add(const QVariant& item);
    // index is clamped into 0..length.
    void addAt(int index, const QVariant& item);
    // Out-of-range indices change nothing.
    void removeAt(int index);
    void replaceAt(int index, const QVariant& item);
    // The row's content changed in place (a field of an application object).
    void updateAt(int index);
    // Every row at once.
    void reset(QVariantList items);
    void removeAll() { reset({}); }

    Signal<int>& added() { return added_; }
    Signal<int>& removed() { return removed_; }
    Signal<int>& replaced() { return replaced_; }
    Signal<int>& updated() { return updated_; }
    Signal<>& wasReset() { return reset_; }
    // After any of the above.
    Signal<>& changed() { return changed_; }

  private:
    QVariantList items_;
    Signal<int> added_;
    Signal<int> removed_;
    Signal<int> replaced_;
    Signal<int> updated_;
    Signal<> reset_;
    Signal<> changed_;
};

using ListCollectionPtr = std::shared_ptr<ListCollection>;

}  // namespace runtime::ui
