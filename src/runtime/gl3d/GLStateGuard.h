#pragma once

#include "runtime/gl3d/GlFeatures.h"

#include <array>

class QOpenGLContext;
class QOpenGLExtraFunctions;
class QOpenGLFunctions;

namespace runtime::gl3d {

// Saves the GL state a pass of the engine changes and puts it back on destruction, so that what
// draws next (Qt's painter, for one) finds the context as it left it: capabilities, blending,
// depth, stencil, masks, viewport and scissor, program, buffers, vertex array and attribute
// arrays, texture units 0 and 1, the read and draw framebuffers, the renderbuffer, clear values
// and pixel storage. The context must be current for the guard's whole life.
class GLStateGuard {
  public:
    GLStateGuard(QOpenGLContext& context, const GlFeatures& features);
    // Finds the context's features itself.
    explicit GLStateGuard(QOpenGLContext& context);
    ~GLStateGuard();
    GLStateGuard(const GLStateGuard&) = delete;
    GLStateGuard& operator=(const GLStateGuard&) = delete;

  private:
    static constexpr int kAttributes = 8;
    static constexpr int kTextureUnits = 2;
    static constexpr int kCapabilities = 8;

    QOpenGLFunctions& gl_;
    QOpenGLExtraFunctions& extra_;
    GlFeatures features_;
    std::array<unsigned char, kCapabilities> enabled_{};
    int blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    int blendEquationRgb_ = 0, blendEquationAlpha_ = 0;
    int depthFunc_ = 0;
    unsigned char depthMask_ = 1;
    std::array<unsigned char, 4> colorMask_{};
    int stencilFunc_ = 0, stencilRef_ = 0, stencilValueMask_ = 0, stencilWriteMask_ = 0;
    int stencilFail_ = 0, stencilPassDepthFail_ = 0, stencilPassDepthPass_ = 0;
    int cullFaceMode_ = 0, frontFace_ = 0;
    std::array<int, 4> viewport_{};
    std::array<int, 4> scissor_{};
    int program_ = 0, arrayBuffer_ = 0, elementArrayBuffer_ = 0, vertexArray_ = 0;
    std::array<int, kAttributes> attributeEnabled_{};
    int attributes_ = 0;
    int activeTexture_ = 0;
    std::array<int, kTextureUnits> textures_{};
    int drawFramebuffer_ = 0, readFramebuffer_ = 0, renderbuffer_ = 0;
    std::array<float, 4> clearColor_{};
    float clearDepth_ = 1;
    int clearStencil_ = 0;
    int unpackAlignment_ = 4, packAlignment_ = 4, unpackRowLength_ = 0, packRowLength_ = 0;
    int pixelPackBuffer_ = 0, pixelUnpackBuffer_ = 0;
};

}  // namespace runtime::gl3d
