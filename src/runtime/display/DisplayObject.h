#pragma once

#include "runtime/display/DropShadow.h"
#include "runtime/signal/Signal.h"

#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

namespace runtime {

class ShadowLayer;
class Sprite;
class TouchEvent;

// A node of the 2D display tree. Its transform is built from x/y, scale, rotation and pivot:
// a local point p lands in the parent at  rotate(scale(p - pivot)) + (x, y).
//
// Use the setters here rather than QGraphicsItem's own transform calls (setRotation, setScale,
// setTransform), which this class drives itself. Rotation is in radians. Non-finite values are
// ignored by every setter, so NaN never reaches the tree.
//
// Objects live on the heap. A parent Sprite owns its children; a removed child belongs to whoever
// removed it (removeFromParent(true) or dispose() deletes it).
class DisplayObject : public QGraphicsItem {
  public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x() const { return pos().x(); }
    double y() const { return pos().y(); }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double scale);
    void setScaleY(double scale);
    // The horizontal scale; setting it sets both.
    double scale() const { return scaleX_; }
    void setScale(double scale);

    // Radians, clockwise on screen; kept within -pi..pi.
    double rotation() const { return rotation_; }
    void setRotation(double radians);

    // The local point that sits at (x, y) and about which the object scales and rotates.
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    void setPivotX(double x);
    void setPivotY(double y);
    void setPivot(double x, double y);
    // Moves the pivot to the centre of the local bounds, keeping the object where it is on screen.
    void centrePivot();

    // 0..1; multiplies down the tree. Has no effect on touches.
    double alpha() const { return opacity(); }
    void setAlpha(double alpha);

    // The object's own flag; an object is drawn only when it and all its ancestors are visible.
    bool visible() const { return isVisibleTo(parentItem()); }
    void setVisible(bool visible);

    // When false, neither the object nor its descendants are hit by touches.
    bool touchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // A drop shadow under the object's own area (see ShadowLayer), or none. It moves, fades and
    // hides with the object and changes neither its bounds nor what touches hit.
    std::optional<DropShadow> dropShadow() const;
    void setDropShadow(std::optional<DropShadow> shadow);
    // The item that draws the shadow (nullptr: none).
    const ShadowLayer* shadowLayer() const { return shadow_; }

    // The size of the bounds in the parent's space. Setting a size scales the object so that its
    // bounds reach it; sized objects (text fields, nine-slice and tiled images) override this to
    // resize their own area instead. A zero size stays zero.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    // The axis-aligned bounds of the object and its descendants in the space of targetSpace:
    // itself, an ancestor, any other object, or the stage (nullptr).
    virtual QRectF getBounds(const DisplayObject* targetSpace) const;
    QRectF bounds() const;  // in the parent's space

    // The content area in local coordinates (for a container: none of its own).
    QRectF boundingRect() const override = 0;

    // Local to parent, and local to any target space (nullptr: the stage).
    QTransform transformationMatrix() const;
    QTransform transformTo(const DisplayObject* targetSpace) const;
    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;

    Sprite* parent() const { return parent_; }
    // The top of this object's tree (the stage root when it is on a stage).
    DisplayObject* root();
    bool isOnStage() const { return scene() != nullptr; }

    // The frontmost object under a local point, honouring visible and touchable (never alpha):
    // a DisplayObject, or an embedded QGraphicsProxyWidget child, or nullptr.
    virtual QGraphicsItem* hitTest(QPointF local);

    // Touches aimed at this object or bubbling up from a descendant.
    Signal<TouchEvent&>& onTouch();
    bool hasTouchListeners() const { return touchSignal_ && touchSignal_->listenerCount() > 0; }

    // Takes the object out of its parent; with dispose it is deleted as well.
    void removeFromParent(bool dispose = false);
    // Takes the object out of its tree and deletes it with its descendants. Safe from inside the
    // object's own touch listener as long as the caller touches nothing of it afterwards.
    void dispose();

    // Expires when the object is deleted: lets tweens and touches that hold it notice.
    std::weak_ptr<const void> lifeToken() const;

  protected:
    // Whether a local point lies on the object's own area (not its children's).
    virtual bool hitsOwnArea(QPointF local) const;
    // Called when the object, or an ancestor, enters or leaves a stage's scene.
    virtual void addedToStage() {}
    virtual void removedFromStage() {}
    // Subclasses call this before their local area changes.
    void areaWillChange();

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

  private:
    friend class Sprite;

    void updateTransform();
    // Leaves the parent and any scene without deleting anything.
    void detach();

    Sprite* parent_ = nullptr;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double pivotX_ = 0;
    double pivotY_ = 0;
    bool touchable_ = true;
    bool onStage_ = false;
    QString name_;
    std::unique_ptr<Signal<TouchEvent&>> touchSignal_;
    // A child item, deleted with the object's other child items.
    ShadowLayer* shadow_ = nullptr;
    mutable std::shared_ptr<char> life_;
};

}  // namespace runtime
