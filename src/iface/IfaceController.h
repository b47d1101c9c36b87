#pragma once

#include "runtime/display/ObjectRef.h"

class IfaceMain;

// Creates the interface frame once and hands it to the 2D layer stack, which puts it in its
// interface layer above the drawing. The layer stack's tree owns the frame from then on.
class IfaceController {
  public:
    IfaceController();
    ~IfaceController();
    IfaceController(const IfaceController&) = delete;
    IfaceController& operator=(const IfaceController&) = delete;

    // Null once the tree holding the frame is gone.
    IfaceMain* frame() const { return frame_.get(); }

  private:
    runtime::ObjectRef<IfaceMain> frame_;
};
