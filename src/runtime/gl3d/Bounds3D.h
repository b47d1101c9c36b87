#pragma once

#include <QMatrix4x4>
#include <QVector3D>

namespace runtime::gl3d {

// An axis-aligned box; empty until the first point is added.
class Bounds3D {
  public:
    Bounds3D() = default;
    Bounds3D(const QVector3D& min, const QVector3D& max);

    bool isEmpty() const { return empty_; }
    QVector3D min() const { return min_; }
    QVector3D max() const { return max_; }
    // Zero for an empty box.
    QVector3D size() const;
    QVector3D center() const;
    float width() const { return size().x(); }
    float height() const { return size().y(); }
    float depth() const { return size().z(); }

    void add(const QVector3D& point);
    void add(const Bounds3D& other);
    // The box around the eight transformed corners.
    Bounds3D transformed(const QMatrix4x4& matrix) const;

  private:
    QVector3D min_;
    QVector3D max_;
    bool empty_ = true;
};

}  // namespace runtime::gl3d
