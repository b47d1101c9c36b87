#pragma once

#include "runtime/display/DropShadow.h"

#include <QGraphicsItem>

namespace runtime {

class DisplayObject;

// Draws a display object's drop shadow: a child item of the object that stacks behind it (and so
// behind all of its children), moves, fades and hides with it, and is never hit by touches nor
// counted in its bounds.
//
// The shadow falls from the object's own area (boundingRect: a control's size, a picture's size);
// a container without an area of its own casts none. It is drawn from a picture of its size at the
// resolution it is drawn at, nine-sliced once from its look's shared blur (ShadowPicture): a frame
// costs one picture draw per shadow and no blur, and under an opaque object only the ring around
// it is drawn. An object that clips its children clips its shadow too.
class ShadowLayer : public QGraphicsItem {
  public:
    ShadowLayer(DisplayObject& owner, const DropShadow& look);

    const DropShadow& look() const { return look_; }
    void setLook(const DropShadow& look);
    // The owner calls this before its own area changes.
    void ownerAreaWillChange() { prepareGeometryChange(); }

    // Where the shadow is drawn in the owner's space, for an owner's area and a look (empty when
    // there is nothing to draw).
    static QRectF shadowRect(const QRectF& area, const DropShadow& look);
    // Paints the shadow of area in painter's current coordinates.
    static void paintShadow(QPainter& painter, const QRectF& area, const DropShadow& look);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    DisplayObject& owner_;
    DropShadow look_;
};

}  // namespace runtime
