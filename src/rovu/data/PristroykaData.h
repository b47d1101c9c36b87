#pragma once

#include "scheme/SchemeDataHolder.h"

// The board of a side extension: an open shelf unit against the left or right carcass side, with a
// top, a bottom, a back panel and shelves in square or rounded style (the style outlives clearing).
// The extension is on while the board holds its frame; a board that is off takes no members.
class PristroykaData : public SchemeDataHolder {
  public:
    // On while the board holds its frame.
    bool isOn() const { return !verticalStore().empty() || !horyzontalStore().empty(); }
    bool rounded() const { return isRound; }

    // Horizontal members, top and bottom boards included.
    int getPolkiNumber() const;
    // Styles every horizontal member in the board's style and sends the extension's area (mm²):
    // its boards, shelves and drawers, and the back panel when it holds any board.
    void getPristroykaCost(bool isLeft);
    void setRound(bool isLeft);
    void setKvadra(bool flag = false);
    // true takes every member's 2D objects out of the content layer, false puts them back.
    void hide(bool hidden);
};
