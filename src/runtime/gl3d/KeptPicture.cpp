/*
 * Saves the colour of the bound draw framebuffer into an own target and blits it back in later
 * frames. keep() builds or reuses target_ and fills it; draw() answers only while kept_ is set and
 * the size and sample count still match. Both ask framebufferTakesCopies() first and go through
 * copy(), which swaps source and destination between the two directions.
 */
#include "runtime/gl3d/KeptPicture.h"

#include "runtime/gl3d/GlNames.h"

#include <QOpenGLExtraFunctions>

#include <algorithm>

namespace runtime::gl3d {

KeptPicture::KeptPicture(QOpenGLFunctions& gl, QOpenGLExtraFunctions& extra, const GlFeatures& features,
                         GpuResourceCache& resources)
    : gl_(gl), extra_(extra), features_(features), resources_(resources) {}

bool KeptPicture::keep(const QSize& size) {
    // Cleared first, so a keep() that fails also ends the use of an earlier picture.
    kept_ = false;
    if (size.isEmpty() || !framebufferTakesCopies()) {
        return false;
    }
    GLint frame = 0;
    gl_.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    GLint samples = 0;
    gl_.glGetIntegerv(GL_SAMPLES, &samples);
    // The storage is reused while size and samples stay the same, so keeping again each frame
    // costs one blit.
    if (target_.size != size || samples_ != samples || !target_.framebuffer) {
        // Read before the target is deleted and remade, since both steps can change these
        // bindings; copy() and the caller rely on the frame being bound again.
        GLint read = 0;
        GLint renderbuffer = 0;
        gl_.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        gl_.glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
        resources_.deleteTarget(target_);
        // Colour alone, in a renderbuffer with the frame's samples: blits are all the picture meets,
        // and sample for sample they are plain copies.
        const bool made = resources_.createTarget(target_, size, std::max<int>(samples, 1), false, false);
        // The count as GL reports it, 0 for a single-sampled frame although the target was asked
        // for with 1, because draw() compares it with GL_SAMPLES again.
        samples_ = samples;
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(frame));
        if (!made) {
            resources_.deleteTarget(target_);
            return false;
        }
    }
    copy(static_cast<unsigned>(frame), target_.framebuffer, size);
    kept_ = true;
    return true;
}

bool KeptPicture::draw(const QSize& size) {
    if (!kept_ || target_.size != size || !framebufferTakesCopies()) {
        return false;
    }
    // A picture kept at 4 samples is refused for a frame reporting 0.
    GLint samples = 0;
    gl_.glGetIntegerv(GL_SAMPLES, &samples);
    if (samples != samples_) {
        return false;
    }
    GLint frame = 0;
    gl_.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    copy(target_.framebuffer, static_cast<unsigned>(frame), size);
    return true;
}

void KeptPicture::release() {
    resources_.deleteTarget(target_);
    kept_ = false;
}

bool KeptPicture::framebufferTakesCopies() const {
    // Tested before anything else: the separate draw binding queried below exists only with this
    // feature.
    if (!features_.separateFramebuffers) {
        return false;
    }
    GLint frame = 0;
    gl_.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    if (frame == 0) {
        return false;  // a window's own, in whatever format the windowing system chose
    }
    GLint samples = 0;
    gl_.glGetIntegerv(GL_SAMPLES, &samples);
    if (features_.es && samples > 0) {
        return false;
    }
    // A blit into or out of a multisampled framebuffer needs the same format on both sides.
    for (const GLenum channel : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                 GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE}) {
        // Starts at 0, so a query that fails counts as a refusal. A frame without alpha reports 0
        // bits there and is refused too.
        GLint bits = 0;
        gl_.glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, channel, &bits);
        if (bits != 8) {
            return false;
        }
    }
    return true;
}

void KeptPicture::copy(unsigned from, unsigned to, const QSize& size) {
    GLint read = 0;
    GLint draw = 0;
    gl_.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl_.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // The scissor box is the only fragment test a blit meets.
    const bool scissor = gl_.glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) {
        gl_.glDisable(GL_SCISSOR_TEST);
    }
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Equal rectangles mean no scaling, which a multisampled blit requires.
    extra_.glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    if (scissor) {
        gl_.glEnable(GL_SCISSOR_TEST);
    }
}

}  // namespace runtime::gl3d
