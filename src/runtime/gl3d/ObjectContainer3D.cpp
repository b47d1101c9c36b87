/*
 * Keeps a tree of scene objects and works out their transforms and boxes. Setters change plain
 * fields and mark the scene as changed when a value differs; scene transforms and bounds are not
 * cached but computed on request, by following parent links upward or children downward. That
 * makes the links the shared state to protect: addChild, removeChild, removeAllChildren and the
 * destructor keep parent_ and children_ in agreement.
 */
#include "runtime/gl3d/ObjectContainer3D.h"

#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime::gl3d {

namespace {

// The common path of the numeric setters. It marks the scene only on a real change, so setting the
// same value again costs no redraw request. NaN has to be refused explicitly, since it compares
// unequal to everything and would pass as a change.
bool assign(double& field, double value) {
    if (!std::isfinite(value) || field == value) {
        return false;
    }
    field = value;
    SceneChanges::mark();
    return true;
}

double degreesOf(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

// Others may still hold a child through a shared pointer, and its parent link would dangle if it
// were not cleared.
ObjectContainer3D::~ObjectContainer3D() {
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void ObjectContainer3D::setX(double x) {
    assign(x_, x);
}
void ObjectContainer3D::setY(double y) {
    assign(y_, y);
}
void ObjectContainer3D::setZ(double z) {
    assign(z_, z);
}

// The coordinates are judged one by one: (1, NaN, 3) sets x and z and leaves y as it was.
void ObjectContainer3D::setPosition(double x, double y, double z) {
    assign(x_, x);
    assign(y_, y);
    assign(z_, z);
}

void ObjectContainer3D::setRotationX(double degrees) {
    assign(rotationX_, degrees);
}
void ObjectContainer3D::setRotationY(double degrees) {
    assign(rotationY_, degrees);
}
void ObjectContainer3D::setRotationZ(double degrees) {
    assign(rotationZ_, degrees);
}

void ObjectContainer3D::setRotation(double x, double y, double z) {
    assign(rotationX_, x);
    assign(rotationY_, y);
    assign(rotationZ_, z);
}

void ObjectContainer3D::setScaleX(double scale) {
    assign(scaleX_, scale);
}
void ObjectContainer3D::setScaleY(double scale) {
    assign(scaleY_, scale);
}
void ObjectContainer3D::setScaleZ(double scale) {
    assign(scaleZ_, scale);
}

void ObjectContainer3D::setScale(double x, double y, double z) {
    assign(scaleX_, x);
    assign(scaleY_, y);
    assign(scaleZ_, z);
}

void ObjectContainer3D::setVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        SceneChanges::mark();
    }
}

bool ObjectContainer3D::addChild(std::shared_ptr<ObjectContainer3D> child) {
    // Taking in an ancestor would close a cycle, in which the walks along parent_ would not end
    // and the shared pointers would keep one another alive.
    if (!child || child.get() == this || child->isAncestorOf(this)) {
        return false;
    }
    if (child->parent_) {
        // The former parent may be this object, in which case the child leaves its place and is
        // appended again below. The by-value argument keeps it alive in between.
        child->parent_->removeChild(child.get());
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    SceneChanges::mark();
    return true;
}

// The pointer is compared by address and not followed before a match is found.
void ObjectContainer3D::removeChild(const ObjectContainer3D* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const auto& candidate) { return candidate.get() == child; });
    if (it == children_.end()) {
        return;
    }
    // Keep the child alive until the link is cleared.
    const std::shared_ptr<ObjectContainer3D> removed = *it;
    children_.erase(it);
    removed->parent_ = nullptr;
    SceneChanges::mark();
}

void ObjectContainer3D::removeAllChildren() {
    if (children_.empty()) {
        return;
    }
    // Moving the list into a local keeps the children alive until their links are cleared; those
    // nobody else holds are destroyed on return.
    const auto removed = std::move(children_);
    children_.clear();
    for (const auto& child : removed) {
        child->parent_ = nullptr;
    }
    SceneChanges::mark();
}

bool ObjectContainer3D::hasChild(const ObjectContainer3D* child) const {
    return child && child->parent_ == this;
}

// Walks up from other's parent, so an object is not its own ancestor, and null gives false.
bool ObjectContainer3D::isAncestorOf(const ObjectContainer3D* other) const {
    for (const ObjectContainer3D* node = other ? other->parent_ : nullptr; node; node = node->parent_) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

// Each call multiplies on the right, so the last one acts first on a point. With x 10, a turn of
// 90 about z and an x scale of 2, (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
QMatrix4x4 ObjectContainer3D::transform() const {
    QMatrix4x4 m;
    m.translate(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(z_));
    m.rotate(static_cast<float>(rotationZ_), 0, 0, 1);
    m.rotate(static_cast<float>(rotationY_), 0, 1, 0);
    m.rotate(static_cast<float>(rotationX_), 1, 0, 0);
    m.scale(static_cast<float>(scaleX_), static_cast<float>(scaleY_), static_cast<float>(scaleZ_));
    return m;
}

QMatrix4x4 ObjectContainer3D::sceneTransform() const {
    QMatrix4x4 m = transform();
    for (const ObjectContainer3D* node = parent_; node; node = node->parent_) {
        m = node->transform() * m;
    }
    return m;
}

QVector3D ObjectContainer3D::scenePosition() const {
    return sceneTransform().map(QVector3D());
}

void ObjectContainer3D::lookAt(const QVector3D& target) {
    const QVector3D direction = target - position();
    // A target at the object's own position gives no direction, so the old turn stays.
    if (direction.lengthSquared() <= 0) {
        return;
    }
    const QVector3D f = direction.normalized();
    // With roll 0 the turn is about x (pitch) and then y (yaw): +z goes to
    // (cos p sin y, -sin p, cos p cos y).
    setRotation(degreesOf(std::asin(std::clamp(-f.y(), -1.0f, 1.0f))), degreesOf(std::atan2(f.x(), f.z())),
                0);
}

// Recurses through boundsInParent, which calls the child's localBounds and moves the box by the
// child's transform.
Bounds3D ObjectContainer3D::localBounds() const {
    Bounds3D bounds = contentBounds();
    for (const auto& child : children_) {
        bounds.add(child->boundsInParent());
    }
    return bounds;
}

Bounds3D ObjectContainer3D::boundsInParent() const {
    return localBounds().transformed(transform());
}

// Builds on contentBounds and does not call localBounds, so a subclass that overrides only
// localBounds leaves this result unchanged.
Bounds3D ObjectContainer3D::sceneBounds() const {
    // Through each object's own scene transform, so that turned children give a tight box.
    Bounds3D bounds = contentBounds().transformed(sceneTransform());
    for (const auto& child : children_) {
        bounds.add(child->sceneBounds());
    }
    return bounds;
}

// Makes a plain container, so a subclass has to override this to keep its type and its own data in
// a copy.
std::shared_ptr<ObjectContainer3D> ObjectContainer3D::clone() const {
    auto copy = std::make_shared<ObjectContainer3D>();
    copyInto(*copy);
    return copy;
}

void ObjectContainer3D::copyInto(ObjectContainer3D& target) const {
    target.setPosition(x_, y_, z_);
    target.setRotation(rotationX_, rotationY_, rotationZ_);
    target.setScale(scaleX_, scaleY_, scaleZ_);
    target.setVisible(visible_);
    target.setName(name_);
    for (const auto& child : children_) {
        // The virtual clone lets each child choose its type. Clones are appended after any
        // children target already has, and target's own parent is left alone.
        target.addChild(child->clone());
    }
}

}  // namespace runtime::gl3d
