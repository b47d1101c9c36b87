#pragma once

namespace runtime {
class DisplayObject;
}

// What the interface frame asks of the background positioning panel it hosts: while the panel is
// shown below the header, the tabs, the step screens and the header bar are hidden.
class HostedPositioner {
  public:
    virtual ~HostedPositioner() = default;

    // Puts the picture back to its defaults (centred, unscaled).
    virtual void reset() = 0;
    // The panel to add and remove; the positioner keeps it.
    virtual runtime::DisplayObject* container() = 0;
};
