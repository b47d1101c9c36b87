#pragma once

#include "rovu/outline/OutlineElement.h"
#include "runtime/display/Quad.h"
#include "scheme/StoreRecord.h"
#include "utils/display/OwnedDisplay.h"

#include <QString>

#include <memory>
#include <vector>

// The dimension lines of one board: a horizontal bar above it with one tick per vertical member (the
// widths of the bays) and a vertical bar left of it with one tick per horizontal member (the heights
// of the bays; rails and drawers are measured on the carcass's right side). Ticks are pooled: the
// pools grow and shrink to the number of records and existing ticks are re-placed, since the board
// refreshes them at every finger move. A bar that was never set up ignores every update.
class Outliner {
  public:
    static constexpr int DELTA_Y = -16;  // y of the horizontal bar
    static constexpr int DELTA_X = -40;  // x of the vertical bar
    static constexpr double BAR_THICKNESS = 2;

    Outliner() = default;
    // Takes whatever is left out of the layers.
    ~Outliner();
    Outliner(const Outliner&) = delete;
    Outliner& operator=(const Outliner&) = delete;

    // Sets up the bars that are on for a board of wid by hei points, handing objects to the layer
    // stack with eventADD and taking them out with eventRemove. A bar that is off keeps what it had.
    void clearInitOutliner(double wid, double hei, bool horyz, bool vert, const QString& eventADD,
                           const QString& eventRemove);
    // Brings the ticks of one bar in line with store records: true for the vertical store (the
    // horizontal bar), false for the horizontal store. data is sorted by recorded position in place
    // (stable: equal positions keep their order).
    void updateDataLen(Store& data, bool horyzOutliner);
    void hideAll();
    // Shows both bars and every tick; labels follow their rule (the first and zero distances stay
    // hidden).
    void showAll();
    // Moves the horizontal bar by delta along x (a door's bar to its door).
    void setDelataPosition(double delta);
    // Takes both bars and every tick out of the layers and disposes them; the bars are off afterwards.
    void disposeOutliner();

    bool horizontalOn() const { return horizontalOn_; }
    bool verticalOn() const { return verticalOn_; }
    runtime::Quad* horizontalBar() const { return horizontalBar_.get(); }
    runtime::Quad* verticalBar() const { return verticalBar_.get(); }
    // The ticks of the horizontal bar (true) or of the vertical bar (false), in record order.
    const std::vector<std::unique_ptr<OutlineElement>>& ticks(bool horyzOutliner) const {
        return horyzOutliner ? horizontalPool_ : verticalPool_;
    }

  private:
    using Pool = std::vector<std::unique_ptr<OutlineElement>>;

    void rebuildBar(OwnedDisplay<runtime::Quad>& bar, Pool& pool, double width, double height, double x,
                    double y);
    void removeBar(OwnedDisplay<runtime::Quad>& bar);
    static void clearPool(Pool& pool);

    OwnedDisplay<runtime::Quad> horizontalBar_;
    OwnedDisplay<runtime::Quad> verticalBar_;
    bool horizontalOn_ = false;
    bool verticalOn_ = false;
    bool hidden_ = false;
    QString eventAdd_;
    QString eventRemove_;
    Pool horizontalPool_;
    Pool verticalPool_;
};
