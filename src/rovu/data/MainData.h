#pragma once

#include "scheme/SchemeDataHolder.h"

// The main carcass board: partitions stand on top of the plinth band, drawers are checked against
// the door joints, and the carcass quantities are totalled here. Its left edge stays at 0.
class MainData : public SchemeDataHolder {
  public:
    // Notice code of a drawer that crosses a door joint.
    static constexpr int DRAWER_JOINT_NOTICE = 2;

    // Every drawer gets the joint notice when a door joint lies strictly inside its extent, and
    // loses it otherwise; each drawer is decided once.
    void chekErrorsKorpus() override;
    // Sends the carcass quantities to the price model: total member length (mm), chipboard area
    // (mm², plinth front strip included while the plinth is on), drawer bottoms (mm²), rail length
    // (mm).
    void getAllDSP() const;

  protected:
    void findBottom(double posY, double posX, const Element& element) override;
};
