#pragma once

#include "runtime/gl3d/GlFeatures.h"
#include "runtime/gl3d/GpuResourceCache.h"

#include <QSize>

class QOpenGLExtraFunctions;
class QOpenGLFunctions;

namespace runtime::gl3d {

// A frame's picture kept in a framebuffer of its own, so that later frames start from a copy of it
// instead of drawing it again. keep() copies what the bound framebuffer holds, draw() copies it back
// over the whole bound framebuffer. The picture has the frame's samples and is copied sample for
// sample, so a frame drawn over the copy is the frame drawn over the original, to the bit (and a
// plain copy costs the software renderer less than a resolve and a spread). Both are blits: all
// they change is the framebuffer bindings, the renderbuffer binding and the scissor test, and they
// put those back.
//
// Blits need separate read and draw framebuffers (GL 3, GLES 3), the kept picture has 8 bits a
// channel, as the frame's own framebuffer must have, and GLES blits into single-sampled
// framebuffers only: where a picture could not be copied back, keep() keeps nothing. The context
// must be current for every call.
class KeptPicture {
  public:
    KeptPicture(QOpenGLFunctions& gl, QOpenGLExtraFunctions& extra, const GlFeatures& features,
                GpuResourceCache& resources);
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Copies the bound framebuffer, of the given size in pixels. False, keeping nothing, where the
    // copy could not be drawn back into it (or the GPU refuses the picture's framebuffer).
    bool keep(const QSize& size);
    // Copies the kept picture over the whole bound framebuffer; false without one of that size and
    // those samples.
    bool draw(const QSize& size);
    // Drops the picture and its framebuffer.
    void release();

  private:
    // Whether the bound draw framebuffer can take the kept picture back: one of the application's
    // own, with 8 bits a channel, and single-sampled on GLES.
    bool framebufferTakesCopies() const;
    // One blit of the whole picture between two framebuffers.
    void copy(unsigned from, unsigned to, const QSize& size);

    QOpenGLFunctions& gl_;
    QOpenGLExtraFunctions& extra_;
    GlFeatures features_;
    GpuResourceCache& resources_;
    GpuResourceCache::GpuTarget target_;
    int samples_ = 0;
    bool kept_ = false;
};

}  // namespace runtime::gl3d
