#pragma once

#include "runtime/display/Renderer3D.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace runtime::gl3d {

class Renderer;
class View3D;

// The stage's 3D pass for one view: draws it through the engine's renderer, and keeps the frame's
// picture for the stage (Renderer3D). Whether the picture changed comes from the scene graph's own
// change counter (SceneChanges), which every change of a 3D object, a camera, a light, a material,
// a texture or the view itself moves on: no caller has to say so.
//
// A subclass brings its view up to date in updateView() (a camera following a finger): it runs at
// every frame tick, before the stage judges whether the picture changed, and before each render.
class ViewPass : public Renderer3D {
  public:
    ViewPass();
    ~ViewPass() override;
    ViewPass(const ViewPass&) = delete;
    ViewPass& operator=(const ViewPass&) = delete;

    void render(QOpenGLFunctions& gl, QSize framebuffer) final;
    bool clearFrame(QOpenGLFunctions& gl, const QColor& color) final;
    // Brings the view up to date; true when its picture differs from the one last drawn.
    bool advanceTime(double seconds) override;
    bool pictureChanged() final;
    bool keepPicture(QOpenGLFunctions& gl, QSize framebuffer) final;
    bool drawKeptPicture(QOpenGLFunctions& gl, QSize framebuffer) final;
    void releaseResources(QOpenGLFunctions& gl) override;

    View3D& view() { return *view_; }
    const View3D& view() const { return *view_; }
    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }
    // Times render() drew the view.
    quint64 framesRendered() const { return framesRendered_; }

  protected:
    virtual void updateView() {}
    // After each render (to report a failure, for one).
    virtual void rendered() {}

  private:
    std::unique_ptr<View3D> view_;
    std::unique_ptr<Renderer> renderer_;
    std::uint64_t drawnRevision_ = 0;
    quint64 framesRendered_ = 0;
};

}  // namespace runtime::gl3d
