/*
 * Grows an axis-aligned box point by point; the constructor, merging and transforming all go
 * through the point version of add, which drops non-finite points.
 */
#include "runtime/gl3d/Bounds3D.h"

#include <cmath>

namespace runtime::gl3d {

Bounds3D::Bounds3D(const QVector3D& min, const QVector3D& max) {
    // Adding both corners sorts them per axis, so they may come in any order.
    add(min);
    add(max);
}

QVector3D Bounds3D::size() const {
    return empty_ ? QVector3D() : max_ - min_;
}

QVector3D Bounds3D::center() const {
    return empty_ ? QVector3D() : (min_ + max_) * 0.5f;
}

void Bounds3D::add(const QVector3D& point) {
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()) || !std::isfinite(point.z())) {
        return;
    }
    // The first point replaces the default corners, which would otherwise pull the origin into the
    // box.
    if (empty_) {
        min_ = max_ = point;
        empty_ = false;
        return;
    }
    min_ = QVector3D(std::min(min_.x(), point.x()), std::min(min_.y(), point.y()),
                     std::min(min_.z(), point.z()));
    max_ = QVector3D(std::max(max_.x(), point.x()), std::max(max_.y(), point.y()),
                     std::max(max_.z(), point.z()));
}

void Bounds3D::add(const Bounds3D& other) {
    if (other.empty_) {
        return;
    }
    add(other.min_);
    add(other.max_);
}

Bounds3D Bounds3D::transformed(const QMatrix4x4& matrix) const {
    Bounds3D result;
    if (empty_) {
        return result;
    }
    // The low three bits pick max or min for x, y and z: corner 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const QVector3D point((corner & 1) ? max_.x() : min_.x(), (corner & 2) ? max_.y() : min_.y(),
                              (corner & 4) ? max_.z() : min_.z());
        result.add(matrix.map(point));
    }
    return result;
}

}  // namespace runtime::gl3d
