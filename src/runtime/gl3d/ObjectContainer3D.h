#pragma once

#include "runtime/gl3d/Bounds3D.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <memory>
#include <vector>

namespace runtime::gl3d {

// A node of the 3D scene. The frame: x to the right, y up, z away from the viewer. Its transform places
// it in its parent: scaled, then turned about x, then y, then z (degrees; a positive turn about y takes
// +x toward -z, about z takes +x toward +y, about x takes +y toward +z), then moved. Children are owned
// by their parent; the parent link is a plain back pointer that the parent clears when it lets a child go.
class ObjectContainer3D {
  public:
    ObjectContainer3D() = default;
    virtual ~ObjectContainer3D();
    ObjectContainer3D(const ObjectContainer3D&) = delete;
    ObjectContainer3D& operator=(const ObjectContainer3D&) = delete;

    // Non-finite values are ignored everywhere below.
    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }
    void setX(double x);
    void setY(double y);
    void setZ(double z);
    void setPosition(double x, double y, double z);
    QVector3D position() const { return QVector3D(x_, y_, z_); }

    double rotationX() const { return rotationX_; }
    double rotationY() const { return rotationY_; }
    double rotationZ() const { return rotationZ_; }
    void setRotationX(double degrees);
    void setRotationY(double degrees);
    void setRotationZ(double degrees);
    void setRotation(double x, double y, double z);

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double scaleZ() const { return scaleZ_; }
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScaleZ(double scale);
    void setScale(double x, double y, double z);
    void setScale(double uniform) { setScale(uniform, uniform, uniform); }

    // A hidden object hides its whole subtree.
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Adds child last, taking it from its former parent. Adding null, this object or one of its
    // ancestors does nothing and returns false; adding a present child moves it to the end.
    bool addChild(std::shared_ptr<ObjectContainer3D> child);
    // Removing an object that is not a child does nothing.
    void removeChild(const ObjectContainer3D* child);
    void removeAllChildren();
    bool hasChild(const ObjectContainer3D* child) const;
    const std::vector<std::shared_ptr<ObjectContainer3D>>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    ObjectContainer3D* parent() const { return parent_; }
    bool isAncestorOf(const ObjectContainer3D* other) const;

    // Place in the parent, and place in the scene (through every ancestor).
    QMatrix4x4 transform() const;
    QMatrix4x4 sceneTransform() const;
    QVector3D scenePosition() const;

    // Turns the object (roll 0) so that its +z axis points at target, given in the parent's frame.
    void lookAt(const QVector3D& target);

    // The box around the object's content and its children's, in its own frame (its own transform not
    // applied); in the parent's frame; in the scene's frame. Hidden children count too.
    virtual Bounds3D localBounds() const;
    Bounds3D boundsInParent() const;
    Bounds3D sceneBounds() const;

    // A copy of this object and its subtree; meshes in it share their geometry and material.
    virtual std::shared_ptr<ObjectContainer3D> clone() const;

  protected:
    // Copies position, turn, scale, visibility and name, and clones of the children.
    void copyInto(ObjectContainer3D& target) const;
    // The object's own content without children, in its own frame.
    virtual Bounds3D contentBounds() const { return Bounds3D(); }

  private:
    double x_ = 0, y_ = 0, z_ = 0;
    double rotationX_ = 0, rotationY_ = 0, rotationZ_ = 0;
    double scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    bool visible_ = true;
    QString name_;
    ObjectContainer3D* parent_ = nullptr;
    std::vector<std::shared_ptr<ObjectContainer3D>> children_;
};

}  // namespace runtime::gl3d
