#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Direction.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

namespace runtime::ui {

// A bar filled in proportion to a value within a range.
class ProgressBar : public Control {
  public:
    ProgressBar();
    StyleKind styleKind() const override { return styleKindOf<ProgressBar>(); }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    void setRange(double minimum, double maximum);
    // Clamped into the range.
    void setValue(double value);
    void setDirection(Direction direction);

    void setBackgroundSkin(const Skin& skin);
    void setFillSkin(const Skin& skin);
    void setPadding(double padding);
    // The fill's size as last drawn (for tests and for layouts that follow the fill).
    QSizeF fillSize() const { return fillSize_; }

  protected:
    void draw() override;

  private:
    double minimum_ = 0;
    double maximum_ = 1;
    double value_ = 0;
    Direction direction_ = Direction::Horizontal;
    Skin background_;
    Skin fill_;
    double padding_ = 0;
    SkinLayer backgroundLayer_;
    SkinLayer fillLayer_;
    QSizeF fillSize_;
};

}  // namespace runtime::ui
