#pragma once

#include <QColor>
#include <QRect>

#include <memory>

namespace runtime::gl3d {

class Camera3D;
class ObjectContainer3D;

// What the renderer draws: a scene seen through a camera, into a rectangle of the framebuffer (pixels,
// from the framebuffer's top-left corner; an empty rectangle means the whole framebuffer). The
// background fills snapshots and reflections; drawn into a frame, the view keeps what lies behind it.
// A change of what the view shows moves SceneChanges on, as a change of a 3D object does.
class View3D {
  public:
    View3D();

    const std::shared_ptr<ObjectContainer3D>& scene() const { return scene_; }
    // Null is ignored.
    void setScene(std::shared_ptr<ObjectContainer3D> scene);
    const std::shared_ptr<Camera3D>& camera() const { return camera_; }
    void setCamera(std::shared_ptr<Camera3D> camera);

    QRect viewport() const { return viewport_; }
    void setViewport(const QRect& viewport);
    // The viewport inside a framebuffer of the given size.
    QRect viewportIn(const QSize& framebuffer) const;

    // Samples per pixel of snapshots (1 .. 16); frames use the framebuffer's own.
    int antiAlias() const { return antiAlias_; }
    void setAntiAlias(int samples);

    QColor background() const { return background_; }
    void setBackground(const QColor& color);

  private:
    std::shared_ptr<ObjectContainer3D> scene_;
    std::shared_ptr<Camera3D> camera_;
    QRect viewport_;
    int antiAlias_ = 4;
    QColor background_ = Qt::transparent;
};

}  // namespace runtime::gl3d
