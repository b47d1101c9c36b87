#pragma once

#include "runtime/signal/Signal.h"

// Holds back the carcass editor's quantities while one change sends the editor several commands
// (a typed width redraws, applies the plinth at the new scale and redraws again): while any hold
// lives, the editor only notes that its quantities are due, and it sends them once, as the boards
// stand then, when the outermost hold ends. Holds nest. Without a hold every command sends its
// quantities as it ends.
class QuantityHold {
  public:
    QuantityHold() { ++depth_; }
    ~QuantityHold() {
        if (--depth_ == 0) {
            released_.dispatch();
        }
    }
    QuantityHold(const QuantityHold&) = delete;
    QuantityHold& operator=(const QuantityHold&) = delete;

    static bool held() { return depth_ > 0; }
    // Once each time the outermost hold ends.
    static runtime::Signal<>& released() { return released_; }

  private:
    static inline int depth_ = 0;
    static inline runtime::Signal<> released_;
};
