/*
 * Builds a shape lazily and caches its arrays and bounds together. invalidate() and dispose()
 * clear the built flag and each move their own counter; the next data() or bounds() call then runs
 * the kind's build(). Both, like the transform setters, mark SceneChanges.
 */
#include "runtime/gl3d/Geometry.h"

#include "runtime/gl3d/ResourceId.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>

namespace runtime::gl3d {

Geometry::Geometry(int faceSetCount) : id_(ResourceId::next()), uvTransforms_(std::max(faceSetCount, 1)) {}

const GeometryData& Geometry::data() const {
    if (!built_) {
        data_.clear();
        build(data_);
        bounds_ = Bounds3D();
        for (std::size_t i = 0; i + 2 < data_.positions.size(); i += 3) {
            bounds_.add(QVector3D(data_.positions[i], data_.positions[i + 1], data_.positions[i + 2]));
        }
        built_ = true;
    }
    return data_;
}

Bounds3D Geometry::bounds() const {
    // Called for its side effect: it refreshes bounds_ when the shape is stale.
    data();
    return bounds_;
}

UvTransform Geometry::uvTransform(int faceSet) const {
    if (faceSet < 0 || faceSet >= faceSetCount()) {
        return UvTransform();
    }
    return uvTransforms_[faceSet];
}

void Geometry::setUvTransform(int faceSet, const UvTransform& transform) {
    if (faceSet < 0 || faceSet >= faceSetCount()) {
        return;
    }
    uvTransforms_[faceSet] = transform;
    SceneChanges::mark();
}

void Geometry::setUvTransformAll(const UvTransform& transform) {
    std::fill(uvTransforms_.begin(), uvTransforms_.end(), transform);
    SceneChanges::mark();
}

void Geometry::dispose() {
    data_ = GeometryData();
    built_ = false;
    ++disposals_;
    SceneChanges::mark();
}

void Geometry::invalidate() {
    built_ = false;
    ++revision_;
    SceneChanges::mark();
}

void Geometry::setFaceSetCount(int count) {
    // Face sets that remain keep their transforms and added ones get the default. A count of 0 or
    // less still leaves one.
    uvTransforms_.resize(std::max(count, 1));
}

}  // namespace runtime::gl3d
