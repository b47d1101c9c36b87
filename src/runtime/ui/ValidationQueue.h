#pragma once

#include "runtime/display/ObjectRef.h"

#include <cstdint>
#include <set>
#include <unordered_map>

namespace runtime::ui {

class Control;

// Controls waiting for their drawing pass. A pass validates parents before their descendants
// (shallower first, and in the order queued among equals), and controls queued during the pass are
// validated in the same pass. Queueing and taking the next are logarithmic, so a rebuild that
// touches hundreds of controls stays linear.
class ValidationQueue {
  public:
    void add(Control& control);
    void validateAll();
    bool isEmpty() const { return order_.empty(); }

  private:
    struct Entry {
        int depth;
        std::uint64_t sequence;
        bool operator<(const Entry& other) const {
            return depth != other.depth ? depth < other.depth : sequence < other.sequence;
        }
    };
    struct Queued {
        ObjectRef<Control> control;
        const Control* address;
    };

    // Entries in the order they are validated, and the control of each; a control is queued once.
    std::set<Entry> order_;
    std::unordered_map<std::uint64_t, Queued> bySequence_;
    std::unordered_map<const Control*, std::uint64_t> byControl_;
    std::uint64_t nextSequence_ = 0;
    bool running_ = false;
};

}  // namespace runtime::ui
