#pragma once

#include "runtime/display/DisplayObject.h"

#include <utility>
#include <vector>

namespace runtime {

// A container of display objects with no area of its own: touches fall through it where it has
// no child. Child order is drawing order, the last child in front.
//
// Child indices passed in are clamped into range; a negative index in getChildAt counts from the
// end. A child added to a second parent leaves the first.
class Sprite : public DisplayObject {
  public:
    Sprite();
    ~Sprite() override;

    // Returns the child, or nullptr when it cannot be added (null, this sprite or an ancestor).
    DisplayObject* addChild(DisplayObject* child);
    DisplayObject* addChildAt(DisplayObject* child, int index);
    // Creates a child and adds it on top: auto* quad = sprite.addNew<Quad>(10, 10, Qt::red);
    template <class T, class... Args>
    T* addNew(Args&&... args) {
        auto* child = new T(std::forward<Args>(args)...);
        addChild(child);
        return child;
    }

    // Without dispose the removed child is returned and belongs to the caller; with dispose it is
    // deleted and nullptr is returned. A child of another parent is left alone.
    DisplayObject* removeChild(DisplayObject* child, bool dispose = false);
    DisplayObject* removeChildAt(int index, bool dispose = false);
    // Removes the children from begin to end inclusive (end -1: the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const QString& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObject*>& children() const { return children_; }
    // Whether object is this sprite or one of its descendants.
    bool contains(const DisplayObject* object) const;
    using QGraphicsItem::contains;

    QRectF getBounds(const DisplayObject* targetSpace) const override;
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

  protected:
    bool hitsOwnArea(QPointF) const override { return false; }

  private:
    friend class DisplayObject;

    // Drops a child that is leaving on its own (being deleted or moved).
    void forgetChild(DisplayObject* child);
    // Keeps the children's z values rising along the list: from an index on after a move, or for
    // the one child inserted at an index.
    void restack(int from);
    void stackInserted(int index);
    double zBelow(int index) const;

    std::vector<DisplayObject*> children_;
};

}  // namespace runtime
