#include "runtime/gl3d/Renderer.h"

#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/TextureRule.h"
#include "runtime/gl3d/View3D.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Names that not every GL header set defines.
#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#endif
#ifndef GL_DRAW_FRAMEBUFFER
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_READ_FRAMEBUFFER_BINDING
#define GL_READ_FRAMEBUFFER_BINDING 0x8CAA
#endif
#ifndef GL_DRAW_FRAMEBUFFER_BINDING
#define GL_DRAW_FRAMEBUFFER_BINDING 0x8CA6
#endif
#ifndef GL_VERTEX_ARRAY_BINDING
#define GL_VERTEX_ARRAY_BINDING 0x85B5
#endif
#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif
#ifndef GL_DEPTH_COMPONENT24
#define GL_DEPTH_COMPONENT24 0x81A6
#endif
#ifndef GL_MAX_SAMPLES
#define GL_MAX_SAMPLES 0x8D57
#endif
#ifndef GL_PIXEL_PACK_BUFFER
#define GL_PIXEL_PACK_BUFFER 0x88EB
#endif
#ifndef GL_PIXEL_UNPACK_BUFFER
#define GL_PIXEL_UNPACK_BUFFER 0x88EC
#endif
#ifndef GL_PIXEL_PACK_BUFFER_BINDING
#define GL_PIXEL_PACK_BUFFER_BINDING 0x88ED
#endif
#ifndef GL_PIXEL_UNPACK_BUFFER_BINDING
#define GL_PIXEL_UNPACK_BUFFER_BINDING 0x88EF
#endif
#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif
#ifndef GL_PACK_ROW_LENGTH
#define GL_PACK_ROW_LENGTH 0x0D02
#endif
#ifndef GL_UNSIGNED_INT
#define GL_UNSIGNED_INT 0x1405
#endif

namespace runtime::gl3d {

namespace {

constexpr int kFloatsPerVertex = 8;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
constexpr int kAttributes[] = {ShaderSource::kPositionAttribute, ShaderSource::kNormalAttribute,
                               ShaderSource::kUvAttribute};

std::array<float, 6> uvRows(const QTransform& t) {
    // u' = m11 u + m21 v + dx, v' = m12 u + m22 v + dy
    return {static_cast<float>(t.m11()), static_cast<float>(t.m21()), static_cast<float>(t.dx()),
            static_cast<float>(t.m12()), static_cast<float>(t.m22()), static_cast<float>(t.dy())};
}

QVector3D rgbVector(std::uint32_t rgb) {
    return QVector3D(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
}

}  // namespace

struct Renderer::Capabilities {
    bool es = false;
    int major = 2;
    ShaderDialect dialect = ShaderDialect::Glsl120;
    bool vertexArrays = false;
    bool separateFramebuffers = false;  // read and draw bindings, blits, multisampled renderbuffers
    int maxSamples = 1;
    bool uintIndices = true;
    bool depth24 = true;
    bool rgba8Renderbuffer = true;
    bool pixelBuffers = false;
    bool rowLength = false;
    int maxTextureSize = 2048;
};

struct Renderer::GpuGeometry {
    std::weak_ptr<Geometry> owner;
    std::uint64_t revision = 0;
    std::uint64_t disposals = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    bool indexed = true;
    std::vector<GeometryData::Range> faceSets;  // index runs, or vertex runs when not indexed
    int triangles = 0;
};

struct Renderer::GpuTexture {
    std::weak_ptr<ImageTexture> owner;
    std::uint64_t revision = 0;
    std::uint64_t disposals = 0;
    GLuint name = 0;
    bool mipmapped = false;
    GLint minFilter = -1;
    GLint magFilter = -1;
    GLint wrap = -1;
};

struct Renderer::GpuTarget {
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    QSize size;
};

struct Renderer::ReflectionTarget {
    std::weak_ptr<PlanarReflection> owner;
    GpuTarget target;
    bool drawn = false;
};

struct Renderer::Program {
    GLuint id = 0;
    std::uint64_t stamp = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, uvRow0 = -1, uvRow1 = -1, baseColor = -1;
    GLint cameraPosition = -1, ambient = -1, diffuse = -1, specular = -1, gloss = -1;
    GLint directionalToLight = -1, directionalDiffuse = -1, directionalSpecular = -1;
    GLint pointPosition = -1, pointDiffuse = -1, pointSpecular = -1, pointFalloff = -1;
    GLint reflectivity = -1, viewportOrigin = -1, viewportScale = -1, clipPlane = -1;
};

struct Renderer::Pass {
    QMatrix4x4 view;
    QMatrix4x4 projection;
    QMatrix4x4 viewProjection;
    QVector3D cameraPosition;
    bool mirrored = false;
    std::optional<QVector4D> clipPlane;
    QRect glViewport;  // bottom-left origin
    bool reflections = true;
};

struct Renderer::SavedState {
    GLint viewport[4] = {};
    GLint scissorBox[4] = {};
    GLboolean scissorTest = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLint depthFunc = GL_LESS;
    GLboolean depthMask = GL_TRUE;
    GLboolean blend = GL_FALSE;
    GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
    GLint blendEquationRgb = GL_FUNC_ADD, blendEquationAlpha = GL_FUNC_ADD;
    GLboolean cullFace = GL_FALSE;
    GLint cullFaceMode = GL_BACK;
    GLint frontFace = GL_CCW;
    GLboolean stencilTest = GL_FALSE;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLfloat clearColor[4] = {};
    GLfloat clearDepth = 1;
    GLint program = 0;
    GLint arrayBuffer = 0;
    GLint elementArrayBuffer = 0;
    GLint vertexArray = 0;
    GLint activeTexture = GL_TEXTURE0;
    GLint textures[2] = {};
    GLint framebuffer = 0;
    GLint readFramebuffer = 0;
    GLint renderbuffer = 0;
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;
    GLint unpackRowLength = 0;
    GLint packRowLength = 0;
    GLint pixelPackBuffer = 0;
    GLint pixelUnpackBuffer = 0;
    GLint attributeEnabled[3] = {};
};

Renderer::Renderer() : defaultMaterial_(std::make_shared<ColorMaterial>(0xCCCCCC)) {}

Renderer::~Renderer() {
    if (context_ && QOpenGLContext::currentContext() == context_) {
        releaseResources();
    } else {
        forgetContext();
    }
}

bool Renderer::prepare() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        lastError_ = QStringLiteral("no current OpenGL context");
        return false;
    }
    if (context == context_) {
        return true;
    }
    forgetContext();
    context_ = context;
    gl_ = context->functions();
    extra_ = context->extraFunctions();
    // The context takes its objects with it; only the names need forgetting.
    contextDestroyed_ =
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context, [this] { forgetContext(); });

    caps_ = std::make_unique<Capabilities>();
    Capabilities& caps = *caps_;
    const QSurfaceFormat format = context->format();
    caps.es = context->isOpenGLES();
    caps.major = format.majorVersion();
    const bool fbo = context->hasExtension("GL_ARB_framebuffer_object");
    if (caps.es) {
        caps.dialect = ShaderDialect::GlslEs100;
        const bool es3 = caps.major >= 3;
        caps.vertexArrays = es3;
        caps.separateFramebuffers = es3;
        caps.uintIndices = es3 || context->hasExtension("GL_OES_element_index_uint");
        caps.depth24 = es3 || context->hasExtension("GL_OES_depth24");
        caps.rgba8Renderbuffer = es3 || context->hasExtension("GL_OES_rgb8_rgba8");
        caps.pixelBuffers = es3;
        caps.rowLength = es3;
    } else {
        const bool core = format.profile() == QSurfaceFormat::CoreProfile;
        caps.dialect = core ? ShaderDialect::Glsl150 : ShaderDialect::Glsl120;
        caps.vertexArrays = caps.major >= 3 || context->hasExtension("GL_ARB_vertex_array_object");
        caps.separateFramebuffers = caps.major >= 3 || fbo;
        caps.pixelBuffers = true;
        caps.rowLength = true;
    }
    if (caps.separateFramebuffers) {
        GLint samples = 1;
        gl_->glGetIntegerv(GL_MAX_SAMPLES, &samples);
        caps.maxSamples = std::max(1, static_cast<int>(samples));
    }
    GLint maxTexture = 2048;
    gl_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    caps.maxTextureSize = maxTexture;
    if (caps.vertexArrays) {
        extra_->glGenVertexArrays(1, &vertexArray_);
    }
    return true;
}

void Renderer::forgetContext() {
    if (contextDestroyed_) {
        QObject::disconnect(contextDestroyed_);
    }
    geometries_.clear();
    textures_.clear();
    reflections_.clear();
    programs_.clear();
    vertexArray_ = 0;
    caps_.reset();
    context_ = nullptr;
    gl_ = nullptr;
    extra_ = nullptr;
}

void Renderer::releaseResources() {
    if (context_ && QOpenGLContext::currentContext() == context_) {
        for (auto& [id, geometry] : geometries_) {
            deleteGeometry(*geometry);
        }
        for (auto& [id, texture] : textures_) {
            gl_->glDeleteTextures(1, &texture->name);
        }
        for (auto& [id, reflection] : reflections_) {
            deleteTarget(reflection->target);
        }
        for (auto& [key, program] : programs_) {
            gl_->glDeleteProgram(program->id);
        }
        if (vertexArray_) {
            extra_->glDeleteVertexArrays(1, &vertexArray_);
        }
    }
    forgetContext();
}

Renderer::Statistics Renderer::statistics() const {
    Statistics stats = frameStats_;
    stats.geometriesOnGpu = static_cast<int>(geometries_.size());
    stats.texturesOnGpu = static_cast<int>(textures_.size());
    stats.programs = static_cast<int>(programs_.size());
    return stats;
}

void Renderer::sweep() {
    for (auto it = geometries_.begin(); it != geometries_.end();) {
        const auto owner = it->second->owner.lock();
        if (!owner || owner->disposals() != it->second->disposals) {
            deleteGeometry(*it->second);
            it = geometries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const auto owner = it->second->owner.lock();
        if (!owner || owner->disposals() != it->second->disposals) {
            gl_->glDeleteTextures(1, &it->second->name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = reflections_.begin(); it != reflections_.end();) {
        if (it->second->owner.expired()) {
            deleteTarget(it->second->target);
            it = reflections_.erase(it);
        } else {
            it->second->drawn = false;
            ++it;
        }
    }
}

Renderer::SavedState Renderer::saveState() const {
    SavedState s;
    const Capabilities& caps = *caps_;
    gl_->glGetIntegerv(GL_VIEWPORT, s.viewport);
    gl_->glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
    s.scissorTest = gl_->glIsEnabled(GL_SCISSOR_TEST);
    s.depthTest = gl_->glIsEnabled(GL_DEPTH_TEST);
    gl_->glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    gl_->glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    s.blend = gl_->glIsEnabled(GL_BLEND);
    gl_->glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrcRgb);
    gl_->glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDstRgb);
    gl_->glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSrcAlpha);
    gl_->glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDstAlpha);
    gl_->glGetIntegerv(GL_BLEND_EQUATION_RGB, &s.blendEquationRgb);
    gl_->glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &s.blendEquationAlpha);
    s.cullFace = gl_->glIsEnabled(GL_CULL_FACE);
    gl_->glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFaceMode);
    gl_->glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
    s.stencilTest = gl_->glIsEnabled(GL_STENCIL_TEST);
    gl_->glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
    gl_->glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
    gl_->glGetFloatv(GL_DEPTH_CLEAR_VALUE, &s.clearDepth);
    gl_->glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    gl_->glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
    if (caps.vertexArrays) {
        gl_->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
    } else {
        gl_->glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &s.elementArrayBuffer);
        for (int i = 0; i < 3; ++i) {
            gl_->glGetVertexAttribiv(kAttributes[i], GL_VERTEX_ATTRIB_ARRAY_ENABLED, &s.attributeEnabled[i]);
        }
    }
    gl_->glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
    for (int unit = 0; unit < 2; ++unit) {
        gl_->glActiveTexture(GL_TEXTURE0 + unit);
        gl_->glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.textures[unit]);
    }
    gl_->glActiveTexture(s.activeTexture);
    if (caps.separateFramebuffers) {
        gl_->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
        gl_->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &s.readFramebuffer);
    } else {
        gl_->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.framebuffer);
        s.readFramebuffer = s.framebuffer;
    }
    gl_->glGetIntegerv(GL_RENDERBUFFER_BINDING, &s.renderbuffer);
    gl_->glGetIntegerv(GL_UNPACK_ALIGNMENT, &s.unpackAlignment);
    gl_->glGetIntegerv(GL_PACK_ALIGNMENT, &s.packAlignment);
    if (caps.rowLength) {
        gl_->glGetIntegerv(GL_UNPACK_ROW_LENGTH, &s.unpackRowLength);
        gl_->glGetIntegerv(GL_PACK_ROW_LENGTH, &s.packRowLength);
    }
    if (caps.pixelBuffers) {
        gl_->glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &s.pixelPackBuffer);
        gl_->glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &s.pixelUnpackBuffer);
    }
    return s;
}

void Renderer::restoreState(const SavedState& s) {
    const Capabilities& caps = *caps_;
    auto enable = [this](GLenum capability, GLboolean on) {
        if (on) {
            gl_->glEnable(capability);
        } else {
            gl_->glDisable(capability);
        }
    };
    gl_->glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    gl_->glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
    enable(GL_SCISSOR_TEST, s.scissorTest);
    enable(GL_DEPTH_TEST, s.depthTest);
    gl_->glDepthFunc(s.depthFunc);
    gl_->glDepthMask(s.depthMask);
    enable(GL_BLEND, s.blend);
    gl_->glBlendFuncSeparate(s.blendSrcRgb, s.blendDstRgb, s.blendSrcAlpha, s.blendDstAlpha);
    gl_->glBlendEquationSeparate(s.blendEquationRgb, s.blendEquationAlpha);
    enable(GL_CULL_FACE, s.cullFace);
    gl_->glCullFace(s.cullFaceMode);
    gl_->glFrontFace(s.frontFace);
    enable(GL_STENCIL_TEST, s.stencilTest);
    gl_->glColorMask(s.colorMask[0], s.colorMask[1], s.colorMask[2], s.colorMask[3]);
    gl_->glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
    gl_->glClearDepthf(s.clearDepth);
    gl_->glUseProgram(s.program);
    if (caps.vertexArrays) {
        extra_->glBindVertexArray(s.vertexArray);
    } else {
        gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.elementArrayBuffer);
        for (int i = 0; i < 3; ++i) {
            if (s.attributeEnabled[i]) {
                gl_->glEnableVertexAttribArray(kAttributes[i]);
            } else {
                gl_->glDisableVertexAttribArray(kAttributes[i]);
            }
        }
    }
    gl_->glBindBuffer(GL_ARRAY_BUFFER, s.arrayBuffer);
    for (int unit = 0; unit < 2; ++unit) {
        gl_->glActiveTexture(GL_TEXTURE0 + unit);
        gl_->glBindTexture(GL_TEXTURE_2D, s.textures[unit]);
    }
    gl_->glActiveTexture(s.activeTexture);
    if (caps.separateFramebuffers) {
        gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.framebuffer);
        gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, s.readFramebuffer);
    } else {
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    }
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, s.renderbuffer);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
    gl_->glPixelStorei(GL_PACK_ALIGNMENT, s.packAlignment);
    if (caps.rowLength) {
        gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, s.unpackRowLength);
        gl_->glPixelStorei(GL_PACK_ROW_LENGTH, s.packRowLength);
    }
    if (caps.pixelBuffers) {
        gl_->glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pixelPackBuffer);
        gl_->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, s.pixelUnpackBuffer);
    }
}

void Renderer::render(const View3D& view, const QSize& framebufferSize) {
    if (framebufferSize.isEmpty() || !prepare()) {
        return;
    }
    const SavedState state = saveState();
    const QRect area = view.viewportIn(framebufferSize);
    if (!area.isEmpty()) {
        const QRect glViewport(area.x(), framebufferSize.height() - area.y() - area.height(), area.width(),
                               area.height());
        drawFrame(view, area.size(), glViewport, static_cast<unsigned>(state.framebuffer));
    }
    restoreState(state);
}

QImage Renderer::snapshot(const View3D& view, const QSize& size) {
    if (size.isEmpty() || !prepare()) {
        return QImage();
    }
    const Capabilities& caps = *caps_;
    if (size.width() > caps.maxTextureSize || size.height() > caps.maxTextureSize) {
        lastError_ = QStringLiteral("a snapshot of %1 x %2 exceeds the largest GPU picture")
                         .arg(size.width())
                         .arg(size.height());
        return QImage();
    }
    const SavedState state = saveState();
    const int samples = caps.separateFramebuffers ? std::min(view.antiAlias(), caps.maxSamples) : 1;
    GpuTarget multisampled;
    GpuTarget resolved;
    QImage picture;
    const bool ready = createTarget(resolved, size, 1, true) &&
                       (samples <= 1 || createTarget(multisampled, size, samples, false));
    if (ready) {
        const GLuint drawTarget = samples > 1 ? multisampled.framebuffer : resolved.framebuffer;
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
        gl_->glDisable(GL_SCISSOR_TEST);
        gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const QColor background = view.background();
        const float alpha = static_cast<float>(background.alphaF());
        gl_->glClearColor(static_cast<float>(background.redF()) * alpha,
                          static_cast<float>(background.greenF()) * alpha,
                          static_cast<float>(background.blueF()) * alpha, alpha);
        gl_->glClear(GL_COLOR_BUFFER_BIT);
        const QRect area = view.viewportIn(size);
        if (!area.isEmpty()) {
            drawFrame(view, area.size(),
                      QRect(area.x(), size.height() - area.y() - area.height(), area.width(), area.height()),
                      drawTarget);
        }
        if (samples > 1) {
            gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.framebuffer);
            gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
            extra_->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, resolved.framebuffer);
        gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        if (caps.rowLength) {
            gl_->glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        }
        if (caps.pixelBuffers) {
            gl_->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
        QImage rows(size, QImage::Format_RGBA8888_Premultiplied);
        gl_->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.bits());
        // GL's first row is the bottom one.
        picture = rows.mirrored(false, true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    deleteTarget(multisampled);
    deleteTarget(resolved);
    restoreState(state);
    return picture;
}

void Renderer::drawFrame(const View3D& view, const QSize& targetSize, const QRect& glViewport,
                         unsigned targetFramebuffer) {
    sweep();
    frameStats_ = Statistics();
    const Camera3D& camera = *view.camera();

    Pass pass;
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(static_cast<double>(targetSize.width()) / targetSize.height());
    pass.viewProjection = pass.projection * pass.view;
    pass.cameraPosition = camera.scenePosition();
    pass.glViewport = glViewport;

    RenderQueue queue;
    queue.build(*view.scene(), pass.view);
    // Reflections draw into their own framebuffers first.
    for (const auto& reflection : queue.reflections()) {
        renderReflection(view, reflection, pass, targetSize,
                         queue.screenArea(reflection.get(), pass.viewProjection));
    }

    gl_->glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    gl_->glViewport(glViewport.x(), glViewport.y(), glViewport.width(), glViewport.height());
    gl_->glScissor(glViewport.x(), glViewport.y(), glViewport.width(), glViewport.height());
    gl_->glEnable(GL_SCISSOR_TEST);
    gl_->glDepthMask(GL_TRUE);
    gl_->glClearDepthf(1);
    gl_->glClear(GL_DEPTH_BUFFER_BIT);
    drawQueue(queue, pass);
    frameStats_.meshes = static_cast<int>(queue.opaque().size() + queue.blended().size());
}

void Renderer::renderReflection(const View3D& view, const std::shared_ptr<PlanarReflection>& owner,
                                const Pass& mainPass, const QSize& viewportSize, const QRectF& screenArea) {
    const PlanarReflection& reflection = *owner;
    auto& slot = reflections_[reflection.id()];
    if (!slot) {
        slot = std::make_unique<ReflectionTarget>();
        // A link that expires with the reflection, so the sweep can drop its framebuffer.
        slot->owner = owner;
    }
    if (slot->drawn) {
        return;
    }
    const QSize size(
        std::max(1, static_cast<int>(std::lround(viewportSize.width() * reflection.resolution()))),
        std::max(1, static_cast<int>(std::lround(viewportSize.height() * reflection.resolution()))));
    if (slot->target.size != size) {
        deleteTarget(slot->target);
        if (!createTarget(slot->target, size, 1, true)) {
            deleteTarget(slot->target);
            return;
        }
    }
    slot->drawn = true;

    gl_->glBindFramebuffer(GL_FRAMEBUFFER, slot->target.framebuffer);
    gl_->glViewport(0, 0, size.width(), size.height());
    // Only the pixels under the mirrors are ever sampled; the rest of the texture is left alone. The
    // area is in device coordinates, y up (so Qt's top() is the lower edge); one pixel more all round
    // for filtering.
    auto toPixels = [](double ndc, int extent) { return (ndc + 1) / 2 * extent; };
    const int left = std::clamp(static_cast<int>(std::floor(toPixels(screenArea.left(), size.width()))) - 1,
                                0, size.width());
    const int right = std::clamp(static_cast<int>(std::ceil(toPixels(screenArea.right(), size.width()))) + 1,
                                 0, size.width());
    const int bottom = std::clamp(static_cast<int>(std::floor(toPixels(screenArea.top(), size.height()))) - 1,
                                  0, size.height());
    const int top = std::clamp(static_cast<int>(std::ceil(toPixels(screenArea.bottom(), size.height()))) + 1,
                               0, size.height());
    if (screenArea.isEmpty() || right <= left || top <= bottom) {
        return;
    }
    gl_->glScissor(left, bottom, right - left, top - bottom);
    gl_->glEnable(GL_SCISSOR_TEST);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glDepthMask(GL_TRUE);
    const QColor background = view.background();
    const float alpha = static_cast<float>(background.alphaF());
    gl_->glClearColor(static_cast<float>(background.redF()) * alpha,
                      static_cast<float>(background.greenF()) * alpha,
                      static_cast<float>(background.blueF()) * alpha, alpha);
    gl_->glClearDepthf(1);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const QVector4D plane = reflection.scenePlane();
    // From behind the mirror there is nothing to see in it.
    if (QVector3D::dotProduct(plane.toVector3D(), mainPass.cameraPosition) + plane.w() <= 0) {
        return;
    }
    const QMatrix4x4 mirror = reflection.mirrorMatrix();
    Pass pass = mainPass;
    pass.view = mainPass.view * mirror;
    pass.viewProjection = pass.projection * pass.view;
    pass.cameraPosition = mirror.map(mainPass.cameraPosition);
    pass.mirrored = true;
    pass.clipPlane = plane;
    pass.glViewport = QRect(QPoint(0, 0), size);
    pass.reflections = false;

    RenderQueue queue;
    queue.build(*view.scene(), pass.view, &reflection, plane);
    drawQueue(queue, pass);
    ++frameStats_.reflections;
}

void Renderer::drawQueue(const RenderQueue& queue, const Pass& pass) {
    ++passStamp_;
    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glDepthFunc(GL_LEQUAL);
    gl_->glDisable(GL_STENCIL_TEST);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Mirroring turns every triangle's winding around.
    gl_->glFrontFace(pass.mirrored ? GL_CW : GL_CCW);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (caps_->rowLength) {
        gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    if (caps_->pixelBuffers) {
        gl_->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    if (vertexArray_) {
        extra_->glBindVertexArray(vertexArray_);
    }
    for (int attribute : kAttributes) {
        gl_->glEnableVertexAttribArray(attribute);
    }

    gl_->glDisable(GL_BLEND);
    gl_->glDepthMask(GL_TRUE);
    for (const DrawItem& item : queue.opaque()) {
        drawItem(item, pass);
    }
    gl_->glEnable(GL_BLEND);
    gl_->glBlendEquation(GL_FUNC_ADD);
    gl_->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_->glDepthMask(GL_FALSE);
    for (const DrawItem& item : queue.blended()) {
        drawItem(item, pass);
    }
    gl_->glDepthMask(GL_TRUE);
    gl_->glDisable(GL_BLEND);
}

void Renderer::drawItem(const DrawItem& item, const Pass& pass) {
    const Material& material = item.material ? *item.material : *defaultMaterial_;
    const std::shared_ptr<Geometry>& geometry = item.mesh->geometry();
    GpuGeometry* buffers = geometryBuffers(geometry);
    if (!buffers) {
        return;
    }

    const auto* textureMaterial = dynamic_cast<const TextureMaterial*>(&material);
    const auto* colorMaterial = dynamic_cast<const ColorMaterial*>(&material);
    GpuTexture* texture = nullptr;
    if (textureMaterial && textureMaterial->texture()) {
        texture = textureFor(textureMaterial->texture(), textureMaterial->mipmap());
    }
    GLuint reflectionTexture = 0;
    if (pass.reflections && material.reflection()) {
        const auto it = reflections_.find(material.reflection()->id());
        if (it != reflections_.end() && it->second->drawn) {
            reflectionTexture = it->second->target.colorTexture;
        }
    }

    // The lights of this material, in the scene's frame.
    std::vector<float> toLight, directionalDiffuse, directionalSpecular;
    std::vector<float> pointPosition, pointDiffuse, pointSpecular, pointFalloff;
    QVector3D ambient;
    int directionalCount = 0;
    int pointCount = 0;
    if (material.lit()) {
        for (const auto& light : material.lightPicker()->lights()) {
            const QVector3D color = light->colorVector();
            ambient += color * static_cast<float>(light->ambient());
            const QVector3D diffuse = color * static_cast<float>(light->diffuse());
            const QVector3D specular = color * static_cast<float>(light->specular());
            if (const auto* directional = dynamic_cast<const DirectionalLight*>(light.get());
                directional && directionalCount < ShaderVariant::kMaxDirectionalLights) {
                const QVector3D l = -directional->sceneDirection();
                toLight.insert(toLight.end(), {l.x(), l.y(), l.z()});
                directionalDiffuse.insert(directionalDiffuse.end(), {diffuse.x(), diffuse.y(), diffuse.z()});
                directionalSpecular.insert(directionalSpecular.end(),
                                           {specular.x(), specular.y(), specular.z()});
                ++directionalCount;
            } else if (const auto* point = dynamic_cast<const PointLight*>(light.get());
                       point && pointCount < ShaderVariant::kMaxPointLights) {
                const QVector3D p = point->scenePosition();
                const PointLight::Falloff falloff = point->falloff();
                pointPosition.insert(pointPosition.end(), {p.x(), p.y(), p.z()});
                pointDiffuse.insert(pointDiffuse.end(), {diffuse.x(), diffuse.y(), diffuse.z()});
                pointSpecular.insert(pointSpecular.end(), {specular.x(), specular.y(), specular.z()});
                pointFalloff.insert(pointFalloff.end(), {falloff.start, falloff.inverseRange});
                ++pointCount;
            }
        }
    }

    ShaderVariant variant;
    variant.textured = texture != nullptr;
    variant.directionalLights = directionalCount;
    variant.pointLights = pointCount;
    variant.reflective = reflectionTexture != 0;
    variant.clipped = pass.clipPlane.has_value();
    variant.twoSided = material.culling() == Culling::None && variant.lit();
    variant.blended = material.blended();
    Program* program = this->program(variant);
    if (!program) {
        return;
    }
    gl_->glUseProgram(program->id);
    if (program->stamp != passStamp_) {
        program->stamp = passStamp_;
        gl_->glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, pass.viewProjection.constData());
        if (variant.lit()) {
            gl_->glUniform3f(program->cameraPosition, pass.cameraPosition.x(), pass.cameraPosition.y(),
                             pass.cameraPosition.z());
        }
        if (variant.reflective) {
            gl_->glUniform2f(program->viewportOrigin, pass.glViewport.x(), pass.glViewport.y());
            gl_->glUniform2f(program->viewportScale, 1.0f / pass.glViewport.width(),
                             1.0f / pass.glViewport.height());
        }
        if (variant.clipped) {
            gl_->glUniform4f(program->clipPlane, pass.clipPlane->x(), pass.clipPlane->y(),
                             pass.clipPlane->z(), pass.clipPlane->w());
        }
    }

    switch (material.culling()) {
        case Culling::Back:
            gl_->glEnable(GL_CULL_FACE);
            gl_->glCullFace(GL_BACK);
            break;
        case Culling::Front:
            gl_->glEnable(GL_CULL_FACE);
            gl_->glCullFace(GL_FRONT);
            break;
        case Culling::None:
            gl_->glDisable(GL_CULL_FACE);
            break;
    }

    gl_->glUniformMatrix4fv(program->model, 1, GL_FALSE, item.world.constData());
    const QMatrix3x3 normalMatrix = item.world.normalMatrix();
    gl_->glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normalMatrix.constData());
    QVector3D base(0.8f, 0.8f, 0.8f);
    if (colorMaterial) {
        base = rgbVector(colorMaterial->color());
    } else if (texture) {
        base = QVector3D(1, 1, 1);
    }
    gl_->glUniform4f(program->baseColor, base.x(), base.y(), base.z(), static_cast<float>(material.alpha()));
    if (variant.lit()) {
        const QVector3D a = ambient * static_cast<float>(material.ambient());
        gl_->glUniform3f(program->ambient, a.x(), a.y(), a.z());
        gl_->glUniform1f(program->diffuse, static_cast<float>(material.diffuse()));
        gl_->glUniform1f(program->specular, static_cast<float>(material.specular()));
        gl_->glUniform1f(program->gloss, static_cast<float>(std::max(material.gloss(), 0.0001)));
        if (directionalCount > 0) {
            gl_->glUniform3fv(program->directionalToLight, directionalCount, toLight.data());
            gl_->glUniform3fv(program->directionalDiffuse, directionalCount, directionalDiffuse.data());
            gl_->glUniform3fv(program->directionalSpecular, directionalCount, directionalSpecular.data());
        }
        if (pointCount > 0) {
            gl_->glUniform3fv(program->pointPosition, pointCount, pointPosition.data());
            gl_->glUniform3fv(program->pointDiffuse, pointCount, pointDiffuse.data());
            gl_->glUniform3fv(program->pointSpecular, pointCount, pointSpecular.data());
            gl_->glUniform2fv(program->pointFalloff, pointCount, pointFalloff.data());
        }
    }
    if (texture) {
        gl_->glActiveTexture(GL_TEXTURE0);
        gl_->glBindTexture(GL_TEXTURE_2D, texture->name);
        const bool mipmaps = textureMaterial->mipmap() && texture->mipmapped;
        const GLint magFilter = textureMaterial->smooth() ? GL_LINEAR : GL_NEAREST;
        const GLint minFilter =
            mipmaps ? (textureMaterial->smooth() ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                    : magFilter;
        const GLint wrap = textureMaterial->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        if (texture->magFilter != magFilter) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
            texture->magFilter = magFilter;
        }
        if (texture->minFilter != minFilter) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
            texture->minFilter = minFilter;
        }
        if (texture->wrap != wrap) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            texture->wrap = wrap;
        }
    }
    if (variant.reflective) {
        gl_->glActiveTexture(GL_TEXTURE1);
        gl_->glBindTexture(GL_TEXTURE_2D, reflectionTexture);
        gl_->glUniform1f(program->reflectivity, static_cast<float>(material.reflectivity()));
        gl_->glActiveTexture(GL_TEXTURE0);
    }

    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
    gl_->glVertexAttribPointer(ShaderSource::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    gl_->glVertexAttribPointer(ShaderSource::kNormalAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                               reinterpret_cast<const void*>(3 * sizeof(float)));
    gl_->glVertexAttribPointer(ShaderSource::kUvAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                               reinterpret_cast<const void*>(6 * sizeof(float)));
    if (buffers->indexed) {
        gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indexBuffer);
    }
    const QTransform materialUv = textureMaterial ? textureMaterial->uvTransform().matrix() : QTransform();
    const std::size_t indexSize = buffers->indexType == GL_UNSIGNED_INT ? 4 : 2;
    for (std::size_t set = 0; set < buffers->faceSets.size(); ++set) {
        const GeometryData::Range& range = buffers->faceSets[set];
        if (range.indexCount <= 0) {
            continue;
        }
        const auto rows = uvRows(geometry->uvTransform(static_cast<int>(set)).matrix() * materialUv);
        gl_->glUniform3f(program->uvRow0, rows[0], rows[1], rows[2]);
        gl_->glUniform3f(program->uvRow1, rows[3], rows[4], rows[5]);
        if (buffers->indexed) {
            gl_->glDrawElements(GL_TRIANGLES, range.indexCount, buffers->indexType,
                                reinterpret_cast<const void*>(range.firstIndex * indexSize));
        } else {
            gl_->glDrawArrays(GL_TRIANGLES, range.firstIndex, range.indexCount);
        }
        ++frameStats_.drawCalls;
        frameStats_.triangles += range.indexCount / 3;
    }
}

Renderer::Program* Renderer::program(const ShaderVariant& variant) {
    auto& slot = programs_[variant.key()];
    if (slot) {
        return slot->id ? slot.get() : nullptr;
    }
    slot = std::make_unique<Program>();
    auto compile = [this](GLenum kind, const QByteArray& source) -> GLuint {
        const GLuint shader = gl_->glCreateShader(kind);
        const char* text = source.constData();
        gl_->glShaderSource(shader, 1, &text, nullptr);
        gl_->glCompileShader(shader);
        GLint ok = GL_FALSE;
        gl_->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_->glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            lastError_ = QStringLiteral("shader compile failed: %1").arg(QString::fromUtf8(log));
            gl_->glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, ShaderSource::vertex(variant, caps_->dialect));
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, ShaderSource::fragment(variant, caps_->dialect));
    if (!vertex || !fragment) {
        gl_->glDeleteShader(vertex);
        gl_->glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint id = gl_->glCreateProgram();
    gl_->glAttachShader(id, vertex);
    gl_->glAttachShader(id, fragment);
    gl_->glBindAttribLocation(id, ShaderSource::kPositionAttribute, "a_position");
    gl_->glBindAttribLocation(id, ShaderSource::kNormalAttribute, "a_normal");
    gl_->glBindAttribLocation(id, ShaderSource::kUvAttribute, "a_uv");
    gl_->glLinkProgram(id);
    gl_->glDeleteShader(vertex);
    gl_->glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_->glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_->glGetProgramInfoLog(id, sizeof log, nullptr, log);
        lastError_ = QStringLiteral("shader link failed: %1").arg(QString::fromUtf8(log));
        gl_->glDeleteProgram(id);
        return nullptr;
    }
    Program& p = *slot;
    p.id = id;
    auto location = [this, id](const char* name) { return gl_->glGetUniformLocation(id, name); };
    p.model = location("u_model");
    p.viewProjection = location("u_viewProjection");
    p.normalMatrix = location("u_normalMatrix");
    p.uvRow0 = location("u_uvRow0");
    p.uvRow1 = location("u_uvRow1");
    p.baseColor = location("u_baseColor");
    p.cameraPosition = location("u_cameraPosition");
    p.ambient = location("u_ambient");
    p.diffuse = location("u_diffuse");
    p.specular = location("u_specular");
    p.gloss = location("u_gloss");
    p.directionalToLight = location("u_directionalToLight[0]");
    p.directionalDiffuse = location("u_directionalDiffuse[0]");
    p.directionalSpecular = location("u_directionalSpecular[0]");
    p.pointPosition = location("u_pointPosition[0]");
    p.pointDiffuse = location("u_pointDiffuse[0]");
    p.pointSpecular = location("u_pointSpecular[0]");
    p.pointFalloff = location("u_pointFalloff[0]");
    p.reflectivity = location("u_reflectivity");
    p.viewportOrigin = location("u_viewportOrigin");
    p.viewportScale = location("u_viewportScale");
    p.clipPlane = location("u_clipPlane");
    gl_->glUseProgram(id);
    gl_->glUniform1i(location("u_texture"), 0);
    gl_->glUniform1i(location("u_reflection"), 1);
    return slot.get();
}

Renderer::GpuGeometry* Renderer::geometryBuffers(const std::shared_ptr<Geometry>& geometry) {
    auto& slot = geometries_[geometry->id()];
    if (slot && slot->revision == geometry->revision()) {
        return slot.get();
    }
    if (!slot) {
        slot = std::make_unique<GpuGeometry>();
        slot->owner = geometry;
        slot->disposals = geometry->disposals();
        gl_->glGenBuffers(1, &slot->vertexBuffer);
        gl_->glGenBuffers(1, &slot->indexBuffer);
    }
    GpuGeometry& gpu = *slot;
    gpu.revision = geometry->revision();
    const GeometryData& data = geometry->data();
    const int vertices = data.vertexCount();

    std::vector<float> interleaved;
    auto appendVertex = [&](std::uint32_t v) {
        interleaved.insert(
            interleaved.end(),
            {data.positions[3 * v], data.positions[3 * v + 1], data.positions[3 * v + 2], data.normals[3 * v],
             data.normals[3 * v + 1], data.normals[3 * v + 2], data.uvs[2 * v], data.uvs[2 * v + 1]});
    };
    gpu.faceSets = data.faceSets;
    gpu.triangles = data.triangleCount();
    gpu.indexed = vertices <= 65536 || caps_->uintIndices;
    if (gpu.indexed) {
        interleaved.reserve(static_cast<std::size_t>(vertices) * kFloatsPerVertex);
        for (int v = 0; v < vertices; ++v) {
            appendVertex(static_cast<std::uint32_t>(v));
        }
    } else {
        // Without 32-bit indices a large mesh is drawn as plain triangles.
        interleaved.reserve(data.indices.size() * kFloatsPerVertex);
        for (std::uint32_t index : data.indices) {
            appendVertex(index);
        }
    }
    gl_->glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                      interleaved.data(), GL_STATIC_DRAW);
    if (gpu.indexed) {
        if (vertices <= 65536) {
            std::vector<std::uint16_t> shortIndices(data.indices.begin(), data.indices.end());
            gpu.indexType = GL_UNSIGNED_SHORT;
            gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
            gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * 2),
                              shortIndices.data(), GL_STATIC_DRAW);
        } else {
            gpu.indexType = GL_UNSIGNED_INT;
            gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
            gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4),
                              data.indices.data(), GL_STATIC_DRAW);
        }
    }
    return slot.get();
}

Renderer::GpuTexture* Renderer::textureFor(const std::shared_ptr<ImageTexture>& texture, bool mipmap) {
    auto& slot = textures_[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->owner = texture;
        slot->disposals = texture->disposals();
        gl_->glGenTextures(1, &slot->name);
    }
    GpuTexture& gpu = *slot;
    gl_->glActiveTexture(GL_TEXTURE0);
    if (gpu.revision != texture->revision()) {
        const QImage& image = texture->image();
        if (!TextureRule::accepts(image.width(), image.height()) || image.width() > caps_->maxTextureSize ||
            image.height() > caps_->maxTextureSize) {
            return nullptr;
        }
        gl_->glBindTexture(GL_TEXTURE_2D, gpu.name);
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, image.constBits());
        gpu.revision = texture->revision();
        gpu.mipmapped = false;
        gpu.minFilter = gpu.magFilter = gpu.wrap = -1;
    }
    if (mipmap && !gpu.mipmapped) {
        gl_->glBindTexture(GL_TEXTURE_2D, gpu.name);
        gl_->glGenerateMipmap(GL_TEXTURE_2D);
        gpu.mipmapped = true;
    }
    return slot.get();
}

bool Renderer::createTarget(GpuTarget& target, const QSize& size, int samples, bool colorTexture) {
    const Capabilities& caps = *caps_;
    target.size = size;
    gl_->glGenFramebuffers(1, &target.framebuffer);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (colorTexture || !caps.rgba8Renderbuffer) {
        gl_->glGenTextures(1, &target.colorTexture);
        gl_->glActiveTexture(GL_TEXTURE0);
        gl_->glBindTexture(GL_TEXTURE_2D, target.colorTexture);
        // A sized format where there is one, so a multisampled picture can be resolved into it.
        const GLint internalFormat = caps.es && caps.major < 3 ? GL_RGBA : GL_RGBA8;
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.width(), size.height(), 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, nullptr);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorTexture,
                                    0);
    } else {
        gl_->glGenRenderbuffers(1, &target.colorBuffer);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
        if (samples > 1) {
            extra_->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width(),
                                                     size.height());
        } else {
            gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
        }
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       target.colorBuffer);
    }
    gl_->glGenRenderbuffers(1, &target.depthBuffer);
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
    const GLenum depthFormat = caps.depth24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    if (samples > 1) {
        extra_->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, size.width(),
                                                 size.height());
    } else {
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.width(), size.height());
    }
    gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
    const GLenum status = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        lastError_ = QStringLiteral("framebuffer incomplete (0x%1)").arg(status, 0, 16);
        return false;
    }
    return true;
}

void Renderer::deleteTarget(GpuTarget& target) {
    if (target.framebuffer) {
        gl_->glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.colorTexture) {
        gl_->glDeleteTextures(1, &target.colorTexture);
    }
    if (target.colorBuffer) {
        gl_->glDeleteRenderbuffers(1, &target.colorBuffer);
    }
    if (target.depthBuffer) {
        gl_->glDeleteRenderbuffers(1, &target.depthBuffer);
    }
    target = GpuTarget();
}

void Renderer::deleteGeometry(GpuGeometry& geometry) {
    gl_->glDeleteBuffers(1, &geometry.vertexBuffer);
    gl_->glDeleteBuffers(1, &geometry.indexBuffer);
    geometry.vertexBuffer = geometry.indexBuffer = 0;
}

}  // namespace runtime::gl3d
