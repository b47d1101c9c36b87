#include "runtime/ui/ValidationQueue.h"

#include "runtime/ui/Control.h"

#include <algorithm>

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
    for (const Entry& entry : entries_) {
        if (entry.control.refersTo(&control)) {
            return;
        }
    }
    entries_.push_back(Entry{&control, depthOf(control)});
}

void ValidationQueue::validateAll() {
    if (running_) {
        return;
    }
    running_ = true;
    int budget = kMostValidationsPerPass;
    while (!entries_.empty() && budget-- > 0) {
        auto shallowest = std::min_element(entries_.begin(), entries_.end(),
                                           [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
        const Entry entry = *shallowest;
        entries_.erase(shallowest);
        if (Control* control = entry.control.get(); control && control->isOnStage()) {
            control->validate();
        }
    }
    running_ = false;
}

}  // namespace runtime::ui
