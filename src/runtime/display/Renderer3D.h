#pragma once

#include <QColor>
#include <QSize>

class QOpenGLFunctions;

namespace runtime {

// The 3D pass of a frame: drawn after the background tree and before the front tree, into the
// stage's framebuffer, with the stage's GL context current. render() leaves the GL state as it
// found it, so that the painter of the front tree finds its own (runtime::gl3d::GLStateGuard).
class Renderer3D {
  public:
    virtual ~Renderer3D() = default;

    // viewport is the framebuffer's size in pixels; the renderer sets its own glViewport.
    virtual void render(QOpenGLFunctions& gl, QSize viewport) = 0;
    // The first step of a frame: fills the whole framebuffer with the colour (not premultiplied), GL
    // state kept. A clear costs the GPU far less than painting the colour over every pixel. False
    // when this renderer does not clear; the stage then paints the colour itself.
    virtual bool clearFrame(QOpenGLFunctions& gl, const QColor& color) {
        (void)gl;
        (void)color;
        return false;
    }
    // Called every frame tick, drawn or not: true when the picture has changed and a new frame is
    // needed (an animation, a loaded texture).
    virtual bool advanceTime(double seconds) {
        (void)seconds;
        return false;
    }
    // The context is about to go (or the renderer is being replaced): free GL objects now. The
    // context is current.
    virtual void releaseResources(QOpenGLFunctions& gl) { (void)gl; }
};

}  // namespace runtime
