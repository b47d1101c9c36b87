#pragma once

#include "runtime/display/ObjectRef.h"

#include <vector>

namespace runtime::ui {

class Control;

// Controls waiting for their drawing pass. A pass validates parents before their descendants, and
// controls queued during the pass are validated in the same pass.
class ValidationQueue {
  public:
    void add(Control& control);
    void validateAll();
    bool isEmpty() const { return entries_.empty(); }

  private:
    struct Entry {
        ObjectRef<Control> control;
        int depth;
    };
    std::vector<Entry> entries_;
    bool running_ = false;
};

}  // namespace runtime::ui
