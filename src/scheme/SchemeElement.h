#pragma once

// One straight member of a layout board. The layout-board engine fills this class in; the start-up
// already sizes its drag handle.
class SchemeElement {
  public:
    // Width of a member's invisible drag handle, in points; set from the screen density at start.
    static inline double DRAGVIUSAL_WID = 20;
};
