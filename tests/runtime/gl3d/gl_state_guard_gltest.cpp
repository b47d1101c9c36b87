// The one GL state guard: what a 3D pass changes inside it, the stage's painter finds as it left it.
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gl3d/GLStateGuard.h"
#include "runtime/gl3d/GlNames.h"

#include <gtest/gtest.h>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTest>

#include <array>
#include <cstdlib>

using namespace runtime;
using runtime::gl3d::GLStateGuard;

namespace {

// Compares each colour channel on its own and ignores alpha. The tolerance absorbs rounding in the
// blending.
bool near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// A failed ASSERT leaves this helper but not the test that called it, which then carries on with
// its own checks.
void showAndWaitForAFrame(Stage& stage) {
    // With the timer off, frames come from showing the window and from the events handled below,
    // not from a running clock.
    stage.setFrameTimerEnabled(false);
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.framesDrawn() > 0; }, 10000));
    // Lets paint events that are still queued run before a test looks at the stage or its GL
    // state.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

StageOptions smallStage() {
    StageOptions options;
    options.size = QSize(320, 200);
    options.title = "guard test";
    return options;
}

// A 3D pass that changes whatever it likes, inside one guard.
class CarelessRenderer : public Renderer3D {
  public:
    void render(QOpenGLFunctions& gl, QSize) override {
        // Built before the first change and destroyed on leaving the function, so the whole pass
        // falls between saving and restoring.
        GLStateGuard guard(*QOpenGLContext::currentContext());
        gl.glViewport(0, 0, 1, 1);
        gl.glEnable(GL_DEPTH_TEST);
        // With GL_NEVER here and for the stencil, and a scissor of one pixel, the front tree would
        // lose practically all its fragments if these settings leaked.
        gl.glDepthFunc(GL_NEVER);
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(0, 0, 1, 1);
        gl.glEnable(GL_STENCIL_TEST);
        gl.glStencilFunc(GL_NEVER, 1, 0xFF);
        gl.glDisable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ZERO);
        // Red and blue are masked out, the two colours the test looks for.
        gl.glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
        gl.glActiveTexture(GL_TEXTURE1);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        gl.glUseProgram(0);
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        ++calls;
    }
    int calls = 0;
};

}  // namespace

TEST(GLStateGuard, AGuardedPassLeavesTheFrontTreeDrawingAsUsual) {
    Stage stage(smallStage());
    stage.backgroundRoot().addNew<Quad>(320, 200, QColor(200, 0, 0));
    // The veil covers 50 to 150 both ways, so the pixel (10, 10) shows bare background and (100,
    // 100) the blend. An alpha of 128 is about half: red 200 * 127 / 255 is about 100, and blue is
    // 128.
    auto* veil = stage.root().addNew<Quad>(100, 100, QColor(0, 0, 255, 128));
    veil->setPosition(50, 50);
    auto careless = std::make_shared<CarelessRenderer>();
    stage.setRenderer3D(careless);
    showAndWaitForAFrame(stage);
    // Without this a pass that did not run would let the colour checks succeed for nothing.
    EXPECT_GT(careless->calls, 0);

    const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(near(frame.pixel(10, 10), qRgb(200, 0, 0), 2));
    // Blended half and half over the background: blending, masks and tests came back.
    EXPECT_TRUE(near(frame.pixel(100, 100), qRgb(100, 0, 128), 4));
}

TEST(GLStateGuard, PutsBackWhatItSaved) {
    Stage stage(smallStage());
    showAndWaitForAFrame(stage);
    auto* widget = qobject_cast<QOpenGLWidget*>(stage.viewport());
    ASSERT_NE(widget, nullptr);
    // The GL calls below run outside a paint event, where the context has to be made current by
    // hand.
    widget->makeCurrent();
    QOpenGLContext& context = *QOpenGLContext::currentContext();
    QOpenGLFunctions& gl = *context.functions();
    const auto features = gl3d::GlFeatures::of(context);
    ASSERT_TRUE(features.separateFramebuffers) << "Mesa's GL has separate read and draw bindings";

    GLuint textures[2] = {};
    gl.glGenTextures(2, textures);
    GLuint framebuffers[2] = {};
    gl.glGenFramebuffers(2, framebuffers);
    // These values differ from those set inside the guard, and several also from GL's defaults,
    // such as GL_LEQUAL, alignment 2 and row length 7. A guard that merely reset the defaults
    // would fail.
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glViewport(0, 0, 320, 200);
    gl.glEnableVertexAttribArray(3);
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D, textures[1]);
    // Unit 0 is left active with a texture of its own, so the active unit and the binding of each
    // unit can be told apart.
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, textures[0]);
    // Read and draw get different framebuffers, so saving one binding for both would show.
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
    {
        GLStateGuard guard(context, features);
        gl.glDisable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ONE);
        gl.glEnable(GL_DEPTH_TEST);
        gl.glDepthFunc(GL_ALWAYS);
        gl.glViewport(1, 2, 3, 4);
        gl.glDisableVertexAttribArray(3);
        // Unit 1 stays active and loses its texture, so the guard has to restore a binding on a
        // unit other than the one active at the start, and then the active unit.
        gl.glActiveTexture(GL_TEXTURE1);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        // GL_FRAMEBUFFER replaces the read and draw bindings together.
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    auto integer = [&gl](GLenum name) {
        GLint value = 0;
        gl.glGetIntegerv(name, &value);
        return value;
    };
    EXPECT_TRUE(gl.glIsEnabled(GL_BLEND));
    EXPECT_FALSE(gl.glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    // glBlendFunc sets the colour and alpha factors alike; checking source colour and destination
    // alpha samples both halves.
    EXPECT_EQ(integer(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
    std::array<GLint, 4> viewport{};
    gl.glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 320, 200}));
    GLint attribute = 0;
    gl.glGetVertexAttribiv(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attribute);
    EXPECT_EQ(attribute, GL_TRUE);
    // Checked first, because the texture binding query answers for whichever unit is active.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(textures[0]));
    gl.glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(textures[1]));
    gl.glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), GLint(framebuffers[0]));
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), GLint(framebuffers[1]));
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 2);
    EXPECT_EQ(integer(GL_UNPACK_ROW_LENGTH), 7);

    gl.glDisableVertexAttribArray(3);
    // An alignment of 4 and a row length of 0 are GL's defaults, so later uploads in this context
    // read their rows as usual.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // A QOpenGLWidget draws into a framebuffer object of its own and not into 0. Binding it first
    // matters, since deleting a bound framebuffer drops the binding to 0.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, widget->defaultFramebufferObject());
    gl.glDeleteFramebuffers(2, framebuffers);
    gl.glDeleteTextures(2, textures);
    // The context is released last, because deleting the names above needs it current.
    widget->doneCurrent();
}
