#pragma once

#include <QOpenGLFunctions>

#include <array>

namespace runtime {

// Saves the GL state a renderer is likely to touch and puts it back on destruction: capabilities,
// blending, depth, stencil, masks, viewport and scissor, program, buffers, vertex attribute
// arrays, texture bindings, framebuffer, clear values and pixel alignment.
class GLStateGuard {
  public:
    explicit GLStateGuard(QOpenGLFunctions& gl);
    ~GLStateGuard();
    GLStateGuard(const GLStateGuard&) = delete;
    GLStateGuard& operator=(const GLStateGuard&) = delete;

  private:
    static constexpr int kAttributes = 8;
    static constexpr std::array<GLenum, 8> kCapabilities = {
        GL_BLEND,        GL_DEPTH_TEST, GL_CULL_FACE,           GL_SCISSOR_TEST,
        GL_STENCIL_TEST, GL_DITHER,     GL_POLYGON_OFFSET_FILL, GL_SAMPLE_ALPHA_TO_COVERAGE};

    QOpenGLFunctions& gl_;
    std::array<GLboolean, kCapabilities.size()> enabled_{};
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLint blendEquationRgb_ = 0, blendEquationAlpha_ = 0;
    GLint depthFunc_ = 0;
    GLboolean depthMask_ = GL_TRUE;
    std::array<GLboolean, 4> colorMask_{};
    GLint stencilFunc_ = 0, stencilRef_ = 0, stencilValueMask_ = 0, stencilWriteMask_ = 0;
    GLint stencilFail_ = 0, stencilPassDepthFail_ = 0, stencilPassDepthPass_ = 0;
    GLint cullFaceMode_ = 0, frontFace_ = 0;
    std::array<GLint, 4> viewport_{};
    std::array<GLint, 4> scissor_{};
    GLint program_ = 0, arrayBuffer_ = 0, elementArrayBuffer_ = 0, vertexArray_ = 0;
    bool hasVertexArrays_ = false;
    std::array<GLint, kAttributes> attributeEnabled_{};
    int attributes_ = 0;
    GLint activeTexture_ = 0, texture0_ = 0, textureActive_ = 0;
    GLint framebuffer_ = 0, renderbuffer_ = 0;
    std::array<GLfloat, 4> clearColor_{};
    GLfloat clearDepth_ = 1;
    GLint clearStencil_ = 0;
    GLint unpackAlignment_ = 4, packAlignment_ = 4;
};

}  // namespace runtime
