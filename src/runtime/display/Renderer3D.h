#pragma once

#include <QColor>
#include <QSize>

class QOpenGLFunctions;

namespace runtime {

// The 3D pass of a frame: drawn after the background tree and before the front tree, into the
// stage's framebuffer, with the stage's GL context current. render() leaves the GL state as it
// found it, so that the painter of the front tree finds its own (runtime::gl3d::GLStateGuard).
//
// A renderer may also keep the frame's picture: once the stage has drawn the clear colour, the
// background tree and the 3D pass into the framebuffer, keepPicture() keeps a copy of it, and as
// long as neither the background tree nor the 3D picture changes (pictureChanged()), the stage's
// next frames start from drawKeptPicture() instead of drawing both again. The defaults keep
// nothing, and the stage then draws every frame whole.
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
    // Whether render() would now draw another picture than the one it drew last (its scene, camera
    // or materials changed, an animation moved them). The stage asks before each frame; true, the
    // default, has the 3D pass drawn in every frame.
    virtual bool pictureChanged() { return true; }
    // Keeps a copy of what the framebuffer (of that size in pixels) holds now, for drawKeptPicture();
    // false when nothing was kept. GL state kept.
    virtual bool keepPicture(QOpenGLFunctions& gl, QSize framebuffer) {
        (void)gl;
        (void)framebuffer;
        return false;
    }
    // Copies the kept picture over the whole framebuffer; false without one of that size, and the
    // stage then draws the frame whole. GL state kept.
    virtual bool drawKeptPicture(QOpenGLFunctions& gl, QSize framebuffer) {
        (void)gl;
        (void)framebuffer;
        return false;
    }
    // The context is about to go (or the renderer is being replaced): free GL objects now. The
    // context is current.
    virtual void releaseResources(QOpenGLFunctions& gl) { (void)gl; }
};

}  // namespace runtime
