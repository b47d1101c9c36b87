/*
 * Limits drawing, bounds and touches to one rectangle, whatever the children cover.
 */
#include "runtime/ui/ClipRect.h"

namespace runtime::ui {

ClipRect::ClipRect() {
    setFlag(ItemClipsChildrenToShape, true);
}

void ClipRect::setClip(QRectF clip) {
    if (clip != clip_) {
        // Must precede the assignment: boundingRect() returns clip_, and Qt needs notice before it
        // changes.
        areaWillChange();
        clip_ = clip;
    }
}

QRectF ClipRect::getBounds(const DisplayObject* targetSpace) const {
    return transformTo(targetSpace).mapRect(clip_);
}

QGraphicsItem* ClipRect::hitTest(QPointF local) {
    if (!clip_.contains(local)) {
        return nullptr;
    }
    return Sprite::hitTest(local);
}

}  // namespace runtime::ui
