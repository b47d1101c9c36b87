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
    auto it =
        std::find_if(holder_.begin(), holder_.end(), [visual](const Entry& e) { return e.visual == visual; });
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
    for (const Entry& e : holder_) {
        if (!e.alive.expired()) {
            alive.push_back(e.visual);
        }
    }
    return alive;
}

void QevContainer::remember(runtime::DisplayObject* visual) {
    prune();
    const bool known =
        std::any_of(holder_.begin(), holder_.end(), [visual](const Entry& e) { return e.visual == visual; });
    if (!known) {
        holder_.push_back({visual, visual->lifeToken()});
    }
}

void QevContainer::prune() {
    // A visual deleted by its owner leaves the layer by itself; its entry goes here.
    holder_.erase(
        std::remove_if(holder_.begin(), holder_.end(), [](const Entry& e) { return e.alive.expired(); }),
        holder_.end());
}
