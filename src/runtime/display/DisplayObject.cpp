/*
 * Places a Qt graphics item by pivot, scale, rotation and position, finds what lies under a point,
 * and tells the object when it enters or leaves a scene. Pivot, scale and rotation are kept as
 * plain numbers, and a change to them rebuilds the item's transform; the position stays in Qt's
 * own pos(). Measuring and hit testing both work from boundingRect() and these matrices. The link
 * to the parent is held twice, in parent_ and in Qt's item tree, and detaching has to clear both.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/ShadowLayer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchEvent.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <cmath>
#include <numbers>

namespace runtime {

namespace {

bool finite(double v) {
    return std::isfinite(v);
}

// fmod keeps the sign and leaves less than one full turn, so a single correction brings the angle
// within -pi to pi: 3/2 pi becomes -1/2 pi.
double normalisedAngle(double radians) {
    constexpr double pi = std::numbers::pi;
    radians = std::fmod(radians, 2 * pi);
    if (radians < -pi) {
        radians += 2 * pi;
    } else if (radians > pi) {
        radians -= 2 * pi;
    }
    return radians;
}

// A scale this close to zero has no usable inverse.
bool nearZero(double v) {
    return std::abs(v) < 1e-8;
}

}  // namespace

DisplayObject::DisplayObject() {
    // Touches are routed by our own dispatcher, so Qt's item-level input handling is off.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

DisplayObject::~DisplayObject() {
    if (touchSignal_) {
        touchSignal_->removeAll();
    }
    onStage_ = false;
    // Only our own bookkeeping: QGraphicsItem's destructor leaves the parent item and the scene
    // itself, without the virtual calls that would reach this half-destroyed object.
    if (parent_) {
        parent_->forgetChild(this);
        parent_ = nullptr;
    }
}

void DisplayObject::setX(double x) {
    if (finite(x)) {
        setPos(x, pos().y());
    }
}

void DisplayObject::setY(double y) {
    if (finite(y)) {
        setPos(pos().x(), y);
    }
}

void DisplayObject::setPosition(double x, double y) {
    if (finite(x) && finite(y)) {
        setPos(x, y);
    }
}

void DisplayObject::setScaleX(double scale) {
    if (finite(scale) && scale != scaleX_) {
        scaleX_ = scale;
        updateTransform();
    }
}

void DisplayObject::setScaleY(double scale) {
    if (finite(scale) && scale != scaleY_) {
        scaleY_ = scale;
        updateTransform();
    }
}

void DisplayObject::setScale(double scale) {
    if (finite(scale) && (scale != scaleX_ || scale != scaleY_)) {
        scaleX_ = scaleY_ = scale;
        updateTransform();
    }
}

void DisplayObject::setRotation(double radians) {
    if (!finite(radians)) {
        return;
    }
    radians = normalisedAngle(radians);
    if (radians != rotation_) {
        rotation_ = radians;
        updateTransform();
    }
}

void DisplayObject::setPivotX(double x) {
    setPivot(x, pivotY_);
}

void DisplayObject::setPivotY(double y) {
    setPivot(pivotX_, y);
}

void DisplayObject::setPivot(double x, double y) {
    if (finite(x) && finite(y) && (x != pivotX_ || y != pivotY_)) {
        pivotX_ = x;
        pivotY_ = y;
        updateTransform();
    }
}

// Moves the pivot to the middle of the object's own area without moving the picture. The pivot is
// the point that lands on the position, so changing it alone would shift the object; the position
// takes up the difference. With a 100x50 area from the origin, scale 1 and position (10, 10), the
// centre maps to (60, 35) before and (10, 10) after, so the position becomes (60, 35).
void DisplayObject::centrePivot() {
    const QRectF local = getBounds(this);
    const QPointF before = transformationMatrix().map(local.center());
    setPivot(local.center().x(), local.center().y());
    const QPointF after = transformationMatrix().map(local.center());
    setPosition(x() + before.x() - after.x(), y() + before.y() - after.y());
}

void DisplayObject::setAlpha(double alpha) {
    if (finite(alpha)) {
        setOpacity(std::clamp(alpha, 0.0, 1.0));
    }
}

void DisplayObject::setVisible(bool visible) {
    QGraphicsItem::setVisible(visible);
}

std::optional<DropShadow> DisplayObject::dropShadow() const {
    return shadow_ ? std::optional<DropShadow>(shadow_->look()) : std::nullopt;
}

void DisplayObject::setDropShadow(std::optional<DropShadow> shadow) {
    // No value removes the shadow, and deleting a null pointer does nothing. An existing layer is
    // given the new look rather than replaced.
    if (!shadow) {
        delete shadow_;
        shadow_ = nullptr;
    } else if (shadow_) {
        shadow_->setLook(*shadow);
    } else {
        shadow_ = new ShadowLayer(*this, *shadow);
    }
}

// Call this before boundingRect() starts to give a different answer: Qt needs the old area to keep
// the scene's index and repainting right.
void DisplayObject::areaWillChange() {
    prepareGeometryChange();
    if (shadow_) {
        shadow_->ownerAreaWillChange();
    }
}

double DisplayObject::width() const {
    return bounds().width();
}

double DisplayObject::height() const {
    return bounds().height();
}

void DisplayObject::setWidth(double width) {
    if (!finite(width)) {
        return;
    }
    // The unscaled width: with a scale of zero there is none to measure, so measure at scale 1.
    if (nearZero(scaleX_)) {
        setScaleX(1);
    }
    // width() is positive even when the scale is negative, so the sign is put back below. At scale
    // -2 and width 200 the unscaled width is 100, and setWidth(50) gives scale -0.5. An object
    // without width keeps its scale, as there is nothing to divide by.
    const double unscaled = std::abs(this->width() / scaleX_);
    if (!nearZero(unscaled)) {
        setScaleX(width / unscaled * (scaleX_ < 0 ? -1 : 1));
    }
}

void DisplayObject::setHeight(double height) {
    if (!finite(height)) {
        return;
    }
    if (nearZero(scaleY_)) {
        setScaleY(1);
    }
    const double unscaled = std::abs(this->height() / scaleY_);
    if (!nearZero(unscaled)) {
        setScaleY(height / unscaled * (scaleY_ < 0 ? -1 : 1));
    }
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    // The upright box around the mapped corners, so a rotated object reports more than its own
    // area.
    return transformTo(targetSpace).mapRect(boundingRect());
}

QRectF DisplayObject::bounds() const {
    return getBounds(parent_);
}

QTransform DisplayObject::transformationMatrix() const {
    // Qt applies the left factor first: pivot, scale and rotation, then the move to the position.
    return transform() * QTransform::fromTranslate(pos().x(), pos().y());
}

QTransform DisplayObject::transformTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return QTransform();
    }
    // The parent needs no trip through the scene, so this also works when the parent's own scale
    // is zero. A null target falls through to scene coordinates even for an object without a
    // parent, and that is what bounds() then returns.
    if (targetSpace == parent_ && parent_) {
        return transformationMatrix();
    }
    const QTransform toGlobal = sceneTransform();
    if (!targetSpace) {
        return toGlobal;
    }
    bool invertible = false;
    const QTransform fromGlobal = targetSpace->sceneTransform().inverted(&invertible);
    // A target squeezed to nothing has no inverse; the answer is then the identity.
    return invertible ? toGlobal * fromGlobal : QTransform();
}

QPointF DisplayObject::localToGlobal(QPointF local) const {
    return sceneTransform().map(local);
}

QPointF DisplayObject::globalToLocal(QPointF global) const {
    bool invertible = false;
    const QTransform fromGlobal = sceneTransform().inverted(&invertible);
    return invertible ? fromGlobal.map(global) : QPointF();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return top;
}

QGraphicsItem* DisplayObject::hitTest(QPointF local) {
    // The point is in this object's own coordinates. Hiding an object or making it untouchable
    // takes its whole subtree out of the search. Children are asked even where they reach outside
    // this object's area, which is itself tried last.
    if (!visible() || !touchable_) {
        return nullptr;
    }
    // Children in reverse drawing order: the frontmost wins.
    const QList<QGraphicsItem*> children = childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QGraphicsItem* child = *it;
        if (auto* object = dynamic_cast<DisplayObject*>(child)) {
            if (!object->visible() || !object->touchable_) {
                continue;
            }
            bool invertible = false;
            const QTransform toChild = object->transformationMatrix().inverted(&invertible);
            // A child scaled to zero covers nothing that could be hit.
            if (!invertible) {
                continue;
            }
            if (QGraphicsItem* hit = object->hitTest(toChild.map(local))) {
                return hit;
            }
        } else if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(child)) {
            if (proxy->isVisibleTo(this) && proxy->contains(proxy->mapFromParent(local))) {
                return proxy;
            }
        }
    }
    return hitsOwnArea(local) ? this : nullptr;
}

bool DisplayObject::hitsOwnArea(QPointF local) const {
    return boundingRect().contains(local);
}

Signal<TouchEvent&>& DisplayObject::onTouch() {
    // Created on first use, so an object that nobody listens to carries no signal.
    if (!touchSignal_) {
        touchSignal_ = std::make_unique<Signal<TouchEvent&>>();
    }
    return *touchSignal_;
}

void DisplayObject::removeFromParent(bool dispose) {
    // With a parent, the parent does the removal and is told whether to dispose. Without one,
    // dispose deletes the object at once, so the caller must not touch it afterwards.
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        delete this;
    }
}

void DisplayObject::dispose() {
    // Leaving the scene first lets removedFromStage() run while the object is still whole; the
    // destructor no longer calls it. The object must have been made with new.
    detach();
    delete this;
}

std::weak_ptr<const void> DisplayObject::lifeToken() const {
    // The object keeps the owning pointer, so the token expires with it, and a later callback can
    // check that before using the object.
    if (!life_) {
        life_ = std::make_shared<char>(0);
    }
    return life_;
}

QVariant DisplayObject::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) {
        // Only a change between no scene and some scene counts: moving straight from one scene to
        // another calls neither hook. The flag is set before the hook, which therefore sees the
        // new state.
        const bool nowOnStage = value.value<QGraphicsScene*>() != nullptr;
        if (onStage_ && !nowOnStage) {
            onStage_ = false;
            removedFromStage();
        } else if (!onStage_ && nowOnStage) {
            onStage_ = true;
            addedToStage();
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

void DisplayObject::updateTransform() {
    // The pivot goes to the origin first, so that scaling and rotation turn about it. It stays at
    // the origin, and the position then places it in the parent.
    const QTransform t = QTransform::fromTranslate(-pivotX_, -pivotY_) *
                         QTransform::fromScale(scaleX_, scaleY_) * QTransform().rotateRadians(rotation_);
    setTransform(t);
}

void DisplayObject::detach() {
    if (parent_) {
        parent_->forgetChild(this);
        parent_ = nullptr;
    }
    // Clearing the Qt parent leaves the item in its scene as a top-level item, so it still has to
    // be removed from there.
    if (parentItem()) {
        setParentItem(nullptr);
    }
    if (QGraphicsScene* s = scene()) {
        s->removeItem(this);
    }
}

}  // namespace runtime
