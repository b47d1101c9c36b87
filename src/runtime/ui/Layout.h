#pragma once

#include "runtime/signal/Signal.h"

#include <QSizeF>

#include <vector>

namespace runtime {
class DisplayObject;
}

namespace runtime::ui {

// Positions (and, for controls, sizes) the items of a container.
class Layout {
  public:
    virtual ~Layout();

    // Lays the items out in a box of the given size, NaN on a side the container measures, and
    // returns the size the items need, paddings included.
    virtual QSizeF layout(const std::vector<DisplayObject*>& items, double width, double height) = 0;

    void setGap(double gap);
    void setPadding(double padding);
    void setPaddings(double top, double right, double bottom, double left);
    double gap() const { return gap_; }
    double paddingTop() const { return paddingTop_; }
    double paddingRight() const { return paddingRight_; }
    double paddingBottom() const { return paddingBottom_; }
    double paddingLeft() const { return paddingLeft_; }

    // A setting changed: the containers using the layout lay out again.
    Signal<>& changed() { return changed_; }

  protected:
    void notifyChanged() { changed_.dispatch(); }
    // Sizes a control item; other display objects keep their size.
    static void resizeItem(DisplayObject& item, double width, double height);

    double gap_ = 0;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;

  private:
    Signal<> changed_;
};

}  // namespace runtime::ui
