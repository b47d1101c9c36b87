/*
 * Holds what a view shows; its setters skip null or equal values, so repeating a setting moves no
 * revision.
 */
#include "runtime/gl3d/View3D.h"

#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>

namespace runtime::gl3d {

View3D::View3D() : scene_(std::make_shared<ObjectContainer3D>()), camera_(std::make_shared<Camera3D>()) {}

void View3D::setScene(std::shared_ptr<ObjectContainer3D> scene) {
    if (scene && scene != scene_) {
        scene_ = std::move(scene);
        SceneChanges::mark();
    }
}

void View3D::setCamera(std::shared_ptr<Camera3D> camera) {
    if (camera && camera != camera_) {
        camera_ = std::move(camera);
        SceneChanges::mark();
    }
}

void View3D::setViewport(const QRect& viewport) {
    if (viewport != viewport_) {
        viewport_ = viewport;
        SceneChanges::mark();
    }
}

void View3D::setBackground(const QColor& color) {
    if (color != background_) {
        background_ = color;
        SceneChanges::mark();
    }
}

QRect View3D::viewportIn(const QSize& framebuffer) const {
    const QRect whole(QPoint(0, 0), framebuffer);
    // A 100 x 100 viewport at (50, 50) in an 80 x 80 framebuffer gives 30 x 30 there; one wholly
    // outside gives an empty rectangle, not the whole.
    return viewport_.isEmpty() ? whole : viewport_.intersected(whole);
}

void View3D::setAntiAlias(int samples) {
    // Marks no change, since only snapshots use the count; 0 becomes 1 and 32 becomes 16.
    antiAlias_ = std::clamp(samples, 1, 16);
}

}  // namespace runtime::gl3d
