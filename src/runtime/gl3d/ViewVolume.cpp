#include "runtime/gl3d/ViewVolume.h"

#include <QVector4D>

#include <array>

namespace runtime::gl3d {

ViewVolume::ViewVolume(const QMatrix4x4& viewProjection, const QRectF& area)
    : viewProjection_(viewProjection), area_(area.normalized()) {}

bool ViewVolume::excludes(const Bounds3D& localBounds, const QMatrix4x4& world) const {
    if (localBounds.isEmpty()) {
        return false;
    }
    const QMatrix4x4 toClip = viewProjection_ * world;
    const QVector3D lo = localBounds.min();
    const QVector3D hi = localBounds.max();
    // Clip space is cut by planes through its origin (x = left * w, ...), so a box whose eight
    // corners all lie beyond the same plane has nothing inside, also for corners behind the eye.
    const float left = static_cast<float>(area_.left());
    const float right = static_cast<float>(area_.right());
    const float bottom = static_cast<float>(area_.top());
    const float top = static_cast<float>(area_.bottom());
    std::array<int, 6> beyond{};
    for (int corner = 0; corner < 8; ++corner) {
        const QVector4D clip =
            toClip * QVector4D((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                               (corner & 4) ? hi.z() : lo.z(), 1);
        beyond[0] += clip.x() < left * clip.w();
        beyond[1] += clip.x() > right * clip.w();
        beyond[2] += clip.y() < bottom * clip.w();
        beyond[3] += clip.y() > top * clip.w();
        beyond[4] += clip.z() < -clip.w();
        beyond[5] += clip.z() > clip.w();
    }
    for (int count : beyond) {
        if (count == 8) {
            return true;
        }
    }
    return false;
}

}  // namespace runtime::gl3d
