#pragma once

#include "runtime/gl3d/GlFeatures.h"
#include "runtime/gl3d/GpuResourceCache.h"
#include "runtime/gl3d/ProgramCache.h"
#include "runtime/gl3d/RenderQueue.h"

#include <QImage>
#include <QMatrix4x4>
#include <QMetaObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVector4D>

#include <cstdint>
#include <memory>
#include <optional>

class QOpenGLContext;
class QOpenGLExtraFunctions;
class QOpenGLFunctions;

namespace runtime::gl3d {

class ColorMaterial;
class Geometry;
class Material;
class PlanarReflection;
class View3D;
struct PackedLights;

// Draws 3D views through OpenGL. It works in whatever context is current when it is called
// (desktop GL 2.1 and later, GLES 2 and 3) and keeps its shader programs (ProgramCache) and GPU
// copies (GpuResourceCache) for that context: uploaded on first use, updated after a change,
// released at the next call once their geometry or texture is gone or disposed. Every call leaves
// the GL state as it found it (one GLStateGuard around it). The engine's GL calls live in it and
// in those helpers; choosing a shader variant and packing the lights are plain functions.
class Renderer {
  public:
    struct Statistics {
        int meshes = 0;       // drawn in the main pass
        int drawCalls = 0;    // all passes
        int triangles = 0;    // all passes
        int reflections = 0;  // reflection passes
        int geometriesOnGpu = 0;
        int texturesOnGpu = 0;
        int programs = 0;

        // The lines of a statistics panel: meshes, draw calls, triangles.
        QStringList lines() const;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the view into the framebuffer bound now, of the given size in pixels, within the view's
    // viewport: first the reflections, then the scene. Clears depth inside the viewport only, never
    // colour, so what lies behind stays. For the stage's 3D step between native-painting brackets.
    void render(const View3D& view, const QSize& framebufferSize);

    // The view alone drawn into a picture of the given size filled with the view's background
    // (transparent by default), as render() would draw it into a framebuffer of that size: within the
    // viewport, or all over for an empty viewport. Multisampled with the view's anti-aliasing and resolved,
    // rows from the top, premultiplied alpha. The bound framebuffer is not touched. Null without a current
    // context, for an empty size or one beyond the GPU's largest picture.
    QImage snapshot(const View3D& view, const QSize& size);

    // Deletes every GPU object now; needs the context current. The destructor does it when it can.
    void releaseResources();

    Statistics statistics() const;
    // The last shader or framebuffer failure, for the log.
    QString lastError() const { return lastError_; }

  private:
    struct Pass;

    bool prepare();
    void forgetContext();

    void drawFrame(const View3D& view, const QSize& targetSize, const QRect& glViewport,
                   unsigned targetFramebuffer);
    void renderReflection(const View3D& view, const std::shared_ptr<PlanarReflection>& reflection,
                          const Pass& mainPass, const QSize& viewportSize, const QRectF& screenArea);
    void drawQueue(const RenderQueue& queue, const Pass& pass);
    void drawItem(const DrawItem& item, const Pass& pass);
    void setPassUniforms(ProgramCache::Program& program, const ShaderVariant& variant, const Pass& pass);
    void setMaterialUniforms(const ProgramCache::Program& program, const ShaderVariant& variant,
                             const Material& material, const PackedLights& lights, const DrawItem& item);
    void drawFaceSets(const ProgramCache::Program& program, const GpuResourceCache::GpuGeometry& buffers,
                      const Geometry& geometry, const QTransform& materialUv);
    void clearTo(const QColor& background, bool depthToo);

    QOpenGLContext* context_ = nullptr;
    QOpenGLFunctions* gl_ = nullptr;
    QOpenGLExtraFunctions* extra_ = nullptr;
    QMetaObject::Connection contextDestroyed_;
    GlFeatures features_;
    unsigned vertexArray_ = 0;
    std::unique_ptr<ProgramCache> programs_;
    std::unique_ptr<GpuResourceCache> resources_;
    std::shared_ptr<ColorMaterial> defaultMaterial_;

    Statistics frameStats_;
    std::uint64_t passStamp_ = 0;
    QString lastError_;
};

}  // namespace runtime::gl3d
