/*
 * Maintains two dimension bars and a pool of ticks for each. clearInitOutliner must come first: it
 * stores the layer commands, switches bars on and rebuilds them with empty pools. updateDataLen
 * then matches a pool's size to the records, sorts them and hands each tick its distance. The
 * hidden state outlives rebuilding, so new bars and ticks appear only when the outliner is shown.
 */
#include "rovu/outline/Outliner.h"

#include "rovu/signals/VisualSignals.h"
#include "scheme/SchemeElement.h"

#include <algorithm>
#include <cmath>

namespace {

// These two kinds are measured in a chain of their own in updateDataLen.
bool special(const SchemeElement& member) {
    return member.element() == QLatin1String("veshalka") || member.element() == QLatin1String("yachik");
}

// A zero, negative or non-finite length falls back to the thickness, giving a 2 by 2 square.
double barLength(double length) {
    return std::isfinite(length) && length > 0 ? length : Outliner::BAR_THICKNESS;
}

}  // namespace

Outliner::~Outliner() {
    disposeOutliner();
}

void Outliner::clearInitOutliner(double wid, double hei, bool horyz, bool vert, const QString& eventADD,
                                 const QString& eventRemove) {
    // Both flags and both commands are replaced even when a bar is off; only its display objects
    // stay as they were.
    horizontalOn_ = horyz;
    verticalOn_ = vert;
    eventAdd_ = eventADD;
    eventRemove_ = eventRemove;
    if (horyz) {
        rebuildBar(horizontalBar_, horizontalPool_, barLength(wid), BAR_THICKNESS, 0, DELTA_Y);
    }
    if (vert) {
        rebuildBar(verticalBar_, verticalPool_, BAR_THICKNESS, barLength(hei), DELTA_X, 0);
    }
}

void Outliner::rebuildBar(OwnedDisplay<runtime::Quad>& bar, Pool& pool, double width, double height, double x,
                          double y) {
    // Old ticks go out with the old bar, so the next updateDataLen fills the pool from nothing.
    clearPool(pool);
    removeBar(bar);
    auto* made = new runtime::Quad(width, height, QColor(0xFF, 0xFF, 0xFF));
    made->setPosition(x, y);
    made->setVisible(!hidden_);
    bar.reset(made, VisualSignals::remover(eventRemove_));
    VisualSignals::signalVisual.dispatch(eventAdd_, made);
}

void Outliner::removeBar(OwnedDisplay<runtime::Quad>& bar) {
    // A bar that was never made is skipped.
    if (runtime::Quad* existing = bar.get()) {
        VisualSignals::signalVisual.dispatch(eventRemove_, existing);
    }
    bar.dispose();
}

void Outliner::clearPool(Pool& pool) {
    // Cleared from a moved-out pool, so a listener reached from a layer command never sees it half
    // emptied.
    Pool gone = std::move(pool);
    // Makes the pool's emptiness explicit after the move, before any tick dispatches its removal.
    pool.clear();
    for (auto& tick : gone) {
        tick->clearOutliner();
    }
}

void Outliner::updateDataLen(Store& data, bool horyzOutliner) {
    // A bar that is off returns before the sort, so data keeps its order.
    if (!(horyzOutliner ? horizontalOn_ : verticalOn_)) {
        return;
    }
    Pool& pool = horyzOutliner ? horizontalPool_ : verticalPool_;
    while (pool.size() < data.size()) {
        auto tick = std::make_unique<OutlineElement>(eventAdd_, eventRemove_);
        // A new tick starts out shown, so it has to be told when the outliner is hidden.
        if (hidden_) {
            tick->hide();
        }
        pool.push_back(std::move(tick));
    }
    if (pool.size() > data.size()) {
        // With 5 ticks and 3 records, the first 2 go. Which ones leave does not matter, as the
        // rest are placed again below. They are erased from the pool before being cleared, so
        // listeners find it already at its new size.
        const auto surplus = static_cast<std::ptrdiff_t>(pool.size() - data.size());
        Pool gone(std::make_move_iterator(pool.begin()), std::make_move_iterator(pool.begin() + surplus));
        pool.erase(pool.begin(), pool.begin() + surplus);
        for (auto& tick : gone) {
            tick->clearOutliner();
        }
    }

    // The order comes from the recorded elementPosition, while the distances below use the
    // member's current position. The sort must precede the loop, which pairs tick i with record i.
    std::stable_sort(data.begin(), data.end(), [](const StoreRecord& a, const StoreRecord& b) {
        return a.elementPosition < b.elementPosition;
    });

    // Each chain starts at 0 and ignores the other. Ordinary members at 100 and 300 with a special
    // one at 150 between them give distances 100, 150 and 200, not 100, 50 and 150.
    double ordinary = 0;
    double specialRun = 0;
    for (std::size_t i = 0; i < data.size() && i < pool.size(); ++i) {
        const SchemeElement* member = data[i].elementValue.get();
        // A record without a member moves neither chain, and its tick keeps its earlier placement.
        if (!member) {
            continue;
        }
        const bool isSpecial = special(*member);
        double& running = isSpecial ? specialRun : ordinary;
        const double distance = member->position() - running;
        running = member->position();
        pool[i]->update(distance, member->position(), horyzOutliner, i == 0, isSpecial);
    }
}

void Outliner::hideAll() {
    // Remembered so that bars and ticks made later start hidden too.
    hidden_ = true;
    for (OwnedDisplay<runtime::Quad>* bar : {&horizontalBar_, &verticalBar_}) {
        if (runtime::Quad* shown = bar->get()) {
            shown->setVisible(false);
        }
    }
    for (Pool* pool : {&horizontalPool_, &verticalPool_}) {
        for (auto& tick : *pool) {
            tick->hide();
        }
    }
}

void Outliner::showAll() {
    hidden_ = false;
    for (OwnedDisplay<runtime::Quad>* bar : {&horizontalBar_, &verticalBar_}) {
        if (runtime::Quad* shown = bar->get()) {
            shown->setVisible(true);
        }
    }
    for (Pool* pool : {&horizontalPool_, &verticalPool_}) {
        for (auto& tick : *pool) {
            tick->show();
        }
    }
}

void Outliner::setDelataPosition(double delta) {
    // The shift is relative and adds up over calls: 10 and then 5 leave the bar 15 to the right.
    // The ticks are not moved, and rebuilding the bar puts it back at x 0.
    if (runtime::Quad* bar = horizontalBar_.get(); bar && std::isfinite(delta)) {
        bar->setX(bar->x() + delta);
    }
}

void Outliner::disposeOutliner() {
    removeBar(horizontalBar_);
    removeBar(verticalBar_);
    clearPool(horizontalPool_);
    clearPool(verticalPool_);
    // With both flags off, updateDataLen does nothing until clearInitOutliner runs again. The
    // hidden state is kept.
    horizontalOn_ = false;
    verticalOn_ = false;
}
