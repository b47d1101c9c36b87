/*
 * Derives the feature set from the context's version, profile and extensions, then asks the driver
 * for its limits. Fields that a branch leaves alone keep the header's defaults, so desktop GL has
 * 32-bit indices, 24-bit depth and RGBA8 renderbuffers without a test.
 */
#include "runtime/gl3d/GlFeatures.h"

#include "runtime/gl3d/GlNames.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>

namespace runtime::gl3d {

GlFeatures GlFeatures::of(QOpenGLContext& context) {
    GlFeatures f;
    const QSurfaceFormat format = context.format();
    f.es = context.isOpenGLES();
    f.major = format.majorVersion();
    if (f.es) {
        f.dialect = ShaderDialect::GlslEs100;
        // GLES 3 has all of these built in; on GLES 2 three can still come from extensions, the
        // others stay off.
        const bool es3 = f.major >= 3;
        f.vertexArrays = es3;
        f.separateFramebuffers = es3;
        f.uintIndices = es3 || context.hasExtension("GL_OES_element_index_uint");
        f.depth24 = es3 || context.hasExtension("GL_OES_depth24");
        f.rgba8Renderbuffer = es3 || context.hasExtension("GL_OES_rgb8_rgba8");
        f.pixelBuffers = es3;
        f.rowLength = es3;
    } else {
        const bool core = format.profile() == QSurfaceFormat::CoreProfile;
        f.dialect = core ? ShaderDialect::Glsl150 : ShaderDialect::Glsl120;
        f.vertexArrays = f.major >= 3 || context.hasExtension("GL_ARB_vertex_array_object");
        f.separateFramebuffers = f.major >= 3 || context.hasExtension("GL_ARB_framebuffer_object");
        f.pixelBuffers = true;
        f.rowLength = true;
    }
    QOpenGLFunctions* gl = context.functions();
    // GL_MAX_SAMPLES is unknown to plain GL 2.1 and GLES 2, where the query would raise a GL
    // error; there maxSamples stays 1.
    if (f.separateFramebuffers) {
        GLint samples = 1;
        gl->glGetIntegerv(GL_MAX_SAMPLES, &samples);
        f.maxSamples = std::max(1, static_cast<int>(samples));
    }
    GLint maxTexture = 2048;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    f.maxTextureSize = maxTexture;
    return f;
}

}  // namespace runtime::gl3d
