#pragma once

#include "runtime/gl3d/Bounds3D.h"

#include <QMatrix4x4>
#include <QRectF>

namespace runtime::gl3d {

// What one pass can draw into: the camera's view volume, narrowed to an area of the screen when the
// pass is scissored to one (a mirror pass draws only where its mirrors are). A mesh whose bounds lie
// wholly outside cannot put a pixel on screen and is left out of the pass.
class ViewVolume {
  public:
    // area: in normalised device coordinates; the whole screen by default.
    explicit ViewVolume(const QMatrix4x4& viewProjection, const QRectF& area = QRectF(-1, -1, 2, 2));

    // Whether the box, placed by the world transform, lies wholly outside one side of the volume.
    // Conservative: a box that reaches inside, or is too close to tell, is kept.
    bool excludes(const Bounds3D& localBounds, const QMatrix4x4& world) const;

  private:
    QMatrix4x4 viewProjection_;
    QRectF area_;
};

}  // namespace runtime::gl3d
