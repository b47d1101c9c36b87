/*
 * Keeps the queued controls sorted by depth and then by sequence number, and validates them one by
 * one. Three containers describe the same entries: the order, the control behind each sequence
 * number, and the number of each address. add() and validateAll() have to keep them in step.
 */
#include "runtime/ui/ValidationQueue.h"

#include "runtime/ui/Control.h"

namespace runtime::ui {

namespace {

int depthOf(const DisplayObject& object) {
    int depth = 0;
    for (const Sprite* p = object.parent(); p; p = p->parent()) {
        ++depth;
    }
    return depth;
}

// A runaway chain of invalidations must end a pass, not hang the frame.
constexpr int kMostValidationsPerPass = 100000;

}  // namespace

void ValidationQueue::add(Control& control) {
    const auto known = byControl_.find(&control);
    if (known != byControl_.end()) {
        // Still queued, unless a control that was deleted left its address to this one.
        if (bySequence_.at(known->second).control.refersTo(&control)) {
            return;
        }
        byControl_.erase(known);
    }
    // The depth is measured now; moving the control in the tree later does not reorder its entry.
    const Entry entry{depthOf(control), nextSequence_++};
    order_.insert(entry);
    bySequence_.emplace(entry.sequence, Queued{&control, &control});
    byControl_.emplace(&control, entry.sequence);
}

void ValidationQueue::validateAll() {
    // A nested call returns at once, as the outer loop also takes what was queued meanwhile.
    if (running_) {
        return;
    }
    running_ = true;
    int budget = kMostValidationsPerPass;
    while (!order_.empty() && budget-- > 0) {
        const Entry entry = *order_.begin();
        order_.erase(order_.begin());
        const auto it = bySequence_.find(entry.sequence);
        const Queued queued = it->second;
        bySequence_.erase(it);
        const auto known = byControl_.find(queued.address);
        // The address may already belong to a newer entry, which must stay.
        if (known != byControl_.end() && known->second == entry.sequence) {
            byControl_.erase(known);
        }
        Control* control = queued.control.get();
        if (control && control->isOnStage()) {
            // The entry is gone by now, so a control that invalidates itself here can be queued
            // again.
            control->validate();
        }
    }
    running_ = false;
}

}  // namespace runtime::ui
