/*
 * Saves a set of OpenGL state on construction and puts it back on destruction, so drawing code in
 * between can change that state freely within a scope. The constructor only reads, apart from
 * stepping through the texture units, which it undoes. Feature flags decide which queries are
 * made, and the destructor tests the same flags, so a value that was not read is not written back.
 * The context must be current at both ends and outlive the guard.
 */
#include "runtime/gl3d/GLStateGuard.h"

#include "runtime/gl3d/GlNames.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <array>

namespace runtime::gl3d {

namespace {

// The switches a pass may turn, in the order of GLStateGuard::enabled_.
constexpr std::array<GLenum, 8> kSwitches = {
    GL_BLEND,        GL_DEPTH_TEST, GL_CULL_FACE,           GL_SCISSOR_TEST,
    GL_STENCIL_TEST, GL_DITHER,     GL_POLYGON_OFFSET_FILL, GL_SAMPLE_ALPHA_TO_COVERAGE};

}  // namespace

GLStateGuard::GLStateGuard(QOpenGLContext& context) : GLStateGuard(context, GlFeatures::of(context)) {}

// The function tables come from the given context, but the calls act on whichever context is
// current, so the two must be the same.
GLStateGuard::GLStateGuard(QOpenGLContext& context, const GlFeatures& features)
    : gl_(*context.functions()), extra_(*context.extraFunctions()), features_(features) {
    QOpenGLFunctions& gl = gl_;
    // The saved flags are matched to the switches by index alone, so adding a switch without room
    // for its flag must fail to compile.
    static_assert(kSwitches.size() == kCapabilities);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        enabled_[i] = gl.glIsEnabled(kSwitches[i]);
    }
    // Colour and alpha factors are read apart because they may have been set apart; one shared
    // value would lose the difference.
    gl.glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
    gl.glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
    gl.glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
    gl.glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
    gl.glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb_);
    gl.glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha_);
    gl.glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
    gl.glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    gl.glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());
    gl.glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc_);
    gl.glGetIntegerv(GL_STENCIL_REF, &stencilRef_);
    gl.glGetIntegerv(GL_STENCIL_VALUE_MASK, &stencilValueMask_);
    gl.glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask_);
    gl.glGetIntegerv(GL_STENCIL_FAIL, &stencilFail_);
    gl.glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &stencilPassDepthFail_);
    gl.glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &stencilPassDepthPass_);
    gl.glGetIntegerv(GL_CULL_FACE_MODE, &cullFaceMode_);
    gl.glGetIntegerv(GL_FRONT_FACE, &frontFace_);
    gl.glGetIntegerv(GL_VIEWPORT, viewport_.data());
    gl.glGetIntegerv(GL_SCISSOR_BOX, scissor_.data());
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    // A context without vertex arrays does not know this query and would raise an error.
    if (features_.vertexArrays) {
        gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    }
    gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    // This binding is part of the vertex array bound at this moment, so it belongs with the name
    // read above.
    gl.glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementArrayBuffer_);
    GLint maxAttributes = 0;
    gl.glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttributes);
    // Bounded by the saved array as well as by the driver, so attributes beyond kAttributes are
    // neither saved nor restored.
    attributes_ = std::min<int>(maxAttributes, kAttributes);
    for (int i = 0; i < attributes_; ++i) {
        gl.glGetVertexAttribiv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attributeEnabled_[i]);
    }
    // Read before the loop below, which changes it.
    gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        // The 2D binding is kept per unit and can only be queried for the active one. Units from
        // kTextureUnits on are left out.
        gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
    // Undoes the loop's switching, so the code that follows the constructor finds the unit it had
    // before.
    gl.glActiveTexture(GLenum(activeTexture_));
    if (features_.separateFramebuffers) {
        gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    } else {
        gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        // There is a single binding here; copying it gives both fields a defined value.
        readFramebuffer_ = drawFramebuffer_;
    }
    gl.glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
    gl.glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_.data());
    gl.glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth_);
    gl.glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &clearStencil_);
    gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
    gl.glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment_);
    // Contexts without row lengths would reject these names, here and in the destructor.
    if (features_.rowLength) {
        gl.glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRowLength_);
        gl.glGetIntegerv(GL_PACK_ROW_LENGTH, &packRowLength_);
    }
    if (features_.pixelBuffers) {
        gl.glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pixelPackBuffer_);
        gl.glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &pixelUnpackBuffer_);
    }
}

// Enums, object names and masks were read as signed integers, the type glGetIntegerv fills, and
// are cast back to unsigned on the way out. A saved name of 0 restores the unbound state, or for
// framebuffers the default one.
GLStateGuard::~GLStateGuard() {
    QOpenGLFunctions& gl = gl_;
    // Both branches are needed: a switch that was off may have been turned on since.
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if (enabled_[i]) {
            gl.glEnable(kSwitches[i]);
        } else {
            gl.glDisable(kSwitches[i]);
        }
    }
    gl.glBlendFuncSeparate(GLenum(blendSrcRgb_), GLenum(blendDstRgb_), GLenum(blendSrcAlpha_),
                           GLenum(blendDstAlpha_));
    gl.glBlendEquationSeparate(GLenum(blendEquationRgb_), GLenum(blendEquationAlpha_));
    gl.glDepthFunc(GLenum(depthFunc_));
    gl.glDepthMask(depthMask_);
    gl.glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    gl.glStencilFunc(GLenum(stencilFunc_), stencilRef_, GLuint(stencilValueMask_));
    gl.glStencilMask(GLuint(stencilWriteMask_));
    gl.glStencilOp(GLenum(stencilFail_), GLenum(stencilPassDepthFail_), GLenum(stencilPassDepthPass_));
    gl.glCullFace(GLenum(cullFaceMode_));
    gl.glFrontFace(GLenum(frontFace_));
    gl.glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    gl.glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    gl.glUseProgram(GLuint(program_));
    // The vertex array first: the element buffer and the attribute switches belong to it.
    if (features_.vertexArrays) {
        extra_.glBindVertexArray(GLuint(vertexArray_));
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer_));
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementArrayBuffer_));
    // With the old vertex array bound again, these calls touch its attribute switches and not
    // those of an array used in between.
    for (int i = 0; i < attributes_; ++i) {
        if (attributeEnabled_[i]) {
            gl.glEnableVertexAttribArray(GLuint(i));
        } else {
            gl.glDisableVertexAttribArray(GLuint(i));
        }
    }
    // Walks the same units as the constructor, making each active in turn, because glBindTexture
    // acts on the active unit.
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        gl.glBindTexture(GL_TEXTURE_2D, GLuint(textures_[unit]));
    }
    // Comes after the loop, which would otherwise leave the last unit active.
    gl.glActiveTexture(GLenum(activeTexture_));
    if (features_.separateFramebuffers) {
        // Draw and read targets are bound one by one, since GL_FRAMEBUFFER would set both to the
        // same object.
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer_));
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer_));
    } else {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawFramebuffer_));
    }
    gl.glBindRenderbuffer(GL_RENDERBUFFER, GLuint(renderbuffer_));
    gl.glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    gl.glClearDepthf(clearDepth_);
    gl.glClearStencil(clearStencil_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, packAlignment_);
    // A row length left over from a pass would skew the caller's next texture upload or pixel
    // read.
    if (features_.rowLength) {
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength_);
        gl.glPixelStorei(GL_PACK_ROW_LENGTH, packRowLength_);
    }
    // While a pixel buffer is bound, the data pointer of an upload or read is taken as an offset
    // into it, so these bindings must return to what the caller had.
    if (features_.pixelBuffers) {
        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(pixelPackBuffer_));
        gl.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(pixelUnpackBuffer_));
    }
}

}  // namespace runtime::gl3d
