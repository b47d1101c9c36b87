#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace runtime {
class DisplayObject;
}

namespace runtime::ui {

class Toolkit;

// One look over what a toolkit's tree shows at this moment, as its user sees it, naming the faults
// of the layout, one line each:
//  - two touch targets overlapping (buttons, sliders, text inputs, switches, list rows);
//  - a touch target or a text reaching out of the stage, or lying under an area that must stay
//    clear (a banner);
//  - a text that must be shown whole drawn cut off or ending in an ellipsis;
//  - a touch target whose touch area is smaller than the minimum on its shorter side.
//
// What a scrolling viewport clips away is not looked at, nor what is invisible or fully
// transparent. A target nested in another (a slider's thumb, a row's accessory) counts as part of
// it. A target that something else covers wholly (a panel over the step column) is not seen by
// the user and is left out; one partly covered by another target overlaps it. Each pop-up is looked
// at on its own, apart from the tree beneath it, which it may cover as a pop-up does.
//
// The audit only reads the tree; it validates the toolkit first, so sizes are current.
class LayoutAudit {
  public:
    struct Options {
        // The stage in points.
        QRectF stage;
        // The physical size of a point on the screen.
        double millimetresPerPoint = 25.4 / 160;
        double minTouchMillimetres = 6;
        // Whether a text must be shown whole; any other may end in an ellipsis (a name from a
        // catalogue or a user). Unset: every text.
        std::function<bool(const QString&)> mustShowWhole;
    };

    explicit LayoutAudit(Options options);

    // An area that no target, text or watched object may lie under, shown by `shownBy` (a banner),
    // which itself is not looked at.
    void keepClear(const QString& what, QRectF area, const DisplayObject* shownBy = nullptr);
    // An object that is neither target nor text but must stay clear of those areas too (the
    // drawing).
    void watch(const QString& what, const DisplayObject* object);

    QStringList faults(Toolkit& toolkit) const;

  private:
    struct ClearArea {
        QString what;
        QRectF area;
        const DisplayObject* shownBy;
    };
    struct Watched {
        QString what;
        const DisplayObject* object;
    };
    class Layer;

    Options options_;
    std::vector<ClearArea> clear_;
    std::vector<Watched> watched_;
};

}  // namespace runtime::ui
