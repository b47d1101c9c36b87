#pragma once

#include "runtime/gl3d/ViewPass.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace runtime {
class Analytics;
class Juggler;
class Sprite;
class Stage;
class TouchDispatcher;
struct Touch;
namespace gl3d {
class Bounds3D;
class Camera3D;
class DirectionalLight;
class LightPicker;
class ObjectContainer3D;
class OrbitController;
class PointLight;
}  // namespace gl3d
}  // namespace runtime

// The 3D view's camera half: the view right of the tab column, the camera on its orbit around the
// carcass, the two lights every lit material shares, and turning the model by dragging in 3D mode.
// It is the stage's 3D pass (a ViewPass), which tells the stage itself when the picture changed.
//
// Drags come from the stage's touch dispatcher: in 3D mode a press inside the view that no front
// object took starts one; any release, or 3D mode going off, ends it. The touch handler only stores
// the finger's place; the next frame turns the camera.
class MainVisualizer : public runtime::gl3d::ViewPass {
  public:
    static constexpr double kFieldOfView = 30;
    // A large stage gets a far plane of its own; smaller ones keep the engine's.
    static constexpr double kWideStageFarPlane = 8000;
    static constexpr double kWideStage = 1600;
    static constexpr double kStartDistance = -800;
    static constexpr double kMinPan = -90;
    static constexpr double kMaxPan = 90;
    static constexpr double kMinTilt = -20;
    static constexpr double kMaxTilt = 10;
    // Degrees per view pixel of finger travel.
    static constexpr double kPanPerPixel = 0.3;
    static constexpr double kTiltPerPixel = 0.1;

    // stage: whose GPU context the captures draw in; without one a capture is only the cleared ground.
    explicit MainVisualizer(runtime::TouchDispatcher& touches, runtime::Stage* stage = nullptr);
    ~MainVisualizer() override;
    MainVisualizer(const MainVisualizer&) = delete;
    MainVisualizer& operator=(const MainVisualizer&) = delete;

    // Applies a running drag; true when the picture differs from the last one drawn, and all
    // along a drag.
    bool advanceTime(double seconds) override;

    // 3D mode: the model turns under the finger; switching it either way faces the model again.
    virtual void allowRotation(bool on);
    bool rotationAllowed() const { return rotationAllowed_; }
    bool dragging() const { return moveForMouse; }

    // The view's place on the stage, in stage points (presses outside it never turn the model), and
    // in framebuffer pixels.
    QRectF viewArea() const;
    QRect viewportPixels() const;

    // Where a render failure (a shader that does not build, a framebuffer the GPU refuses) goes,
    // once each time it changes: this log as an error and stderr; without a log, stderr alone.
    void setErrorLog(runtime::Analytics* log) { errorLog_ = log; }
    // The 3D engine's statistics (frames per second, meshes, draw calls, triangles) in a panel of
    // the layer, at the view's left edge a header's height from the top; for developers.
    void showStatistics(runtime::Sprite& layer, runtime::Juggler& juggler);

    const std::shared_ptr<runtime::gl3d::Camera3D>& camera() const { return camera_; }
    const std::shared_ptr<runtime::gl3d::OrbitController>& orbit() const { return controller; }
    const std::shared_ptr<runtime::gl3d::ObjectContainer3D>& container() const { return _conteiner; }
    const std::shared_ptr<runtime::gl3d::PointLight>& pointLight() const { return mainLight; }
    const std::shared_ptr<runtime::gl3d::DirectionalLight>& directionalLight() const { return directLight; }
    const std::shared_ptr<runtime::gl3d::LightPicker>& lights() const { return lightPicker; }

  protected:
    virtual void initController();
    // Subscribes to the buses; the subclass that has handlers does it from its own constructor.
    virtual void initListners();
    // Before each frame: the drag, then the orbit.
    void updateView() override;
    // Reports a render failure, once each time it changes.
    void rendered() override;

    // Puts the far plane where the camera, anywhere on its orbit, still sees every corner of
    // the given scene box.
    void holdInView(const runtime::gl3d::Bounds3D& sceneBounds);
    // The orbit distance at which the plane through the look-at point, facing the camera, is drawn
    // at the 2D tree's scale: one scene unit on one stage point, from the camera's projection and
    // the view's size in pixels.
    double frontPlaneDistance() const;
    // Where, in stage points, the look-at point is drawn at pan 0 and tilt 0: the middle of the view.
    QPointF lookAtOnStage() const;

    // The view alone (neither 2D tree), drawn off screen at the screen's pixel size over opaque white;
    // the frame on screen is left as it is.
    QImage capture();
    // The part of the view below the header, in pixels of a capture.
    QRect drawingAreaPixels() const;

    std::shared_ptr<runtime::gl3d::Camera3D> camera_;
    std::shared_ptr<runtime::gl3d::ObjectContainer3D> _conteiner;
    std::shared_ptr<runtime::gl3d::PointLight> mainLight;
    std::shared_ptr<runtime::gl3d::DirectionalLight> directLight;
    std::shared_ptr<runtime::gl3d::LightPicker> lightPicker;
    std::shared_ptr<runtime::gl3d::OrbitController> controller;

    bool moveForMouse = false;
    double lastPanAngle = 0;
    double lastTiltAngle = 0;
    double lastMouseX = 0;
    double lastMouseY = 0;

  private:
    void onStageTouch(const runtime::Touch& touch);
    void startDrag();
    void applyDrag();
    // A stage point in view pixels, from the view's top-left corner.
    QPointF toViewPixels(QPointF stagePoint) const;

    runtime::Stage* stage_;
    runtime::ScopedConnection touchConnection_;
    QRect viewport_;
    double baseFarPlane_ = 0;
    bool rotationAllowed_ = false;
    // The finger's last place, in view pixels.
    QPointF pointer_;
    runtime::Analytics* errorLog_ = nullptr;
    QString reportedError_;
};
