#include "iface/QevContainer.h"

#include <QtDebug>

#include <algorithm>

QevContainer::QevContainer(QString name) : idName(std::move(name)) {}

void QevContainer::addItem(runtime::DisplayObject* visual) {
    if (!visual) {
        return;
    }
    addChild(visual);
    if (visual->parent() == this) {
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
    prune();
    if (!visual || visual->parent() != this) {
        qWarning("NOTHING TO REMOVE IN QEVCONTAINER");
        return;
    }
    removeChild(visual);
    auto it = std::find_if(holder_.begin(), holder_.end(),
                           [visual](const auto& held) { return held.refersTo(visual); });
    if (it == holder_.end()) {
        qWarning("NOTHING TO SLICE IN QEVCONTAINER");
        return;
    }
    holder_.erase(it);
}

void QevContainer::clearAll() {
    removeChildren();
    holder_.clear();
}

std::vector<runtime::DisplayObject*> QevContainer::holder() const {
    std::vector<runtime::DisplayObject*> alive;
    for (const auto& held : holder_) {
        if (runtime::DisplayObject* visual = held.get()) {
            alive.push_back(visual);
        }
    }
    return alive;
}

void QevContainer::remember(runtime::DisplayObject* visual) {
    prune();
    const bool known = std::any_of(holder_.begin(), holder_.end(),
                                   [visual](const auto& held) { return held.refersTo(visual); });
    if (!known) {
        holder_.emplace_back(visual);
    }
}

void QevContainer::prune() {
    // A visual deleted by its owner leaves the layer by itself; its entry goes here.
    std::erase_if(holder_, [](const auto& held) { return !held; });
}
