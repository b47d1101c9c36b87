#pragma once

#include "runtime/gl3d/GlFeatures.h"
#include "runtime/gl3d/GpuResourceCache.h"
#include "runtime/gl3d/MeshBatch.h"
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
#include <vector>

class QOpenGLContext;
class QOpenGLExtraFunctions;
class QOpenGLFunctions;

namespace runtime::gl3d {

class ColorMaterial;
class Geometry;
class KeptPicture;
class Material;
class PlanarReflection;
class View3D;
struct PackedLights;

// Draws 3D views through OpenGL. It works in whatever context is current when it is called
// (desktop GL 2.1 and later, GLES 2 and 3) and keeps its shader programs (ProgramCache) and GPU
// copies (GpuResourceCache) for that context: uploaded on first use, updated after a change,
// released at the next call once their geometry or texture is gone or disposed. Every call leaves
// the GL state as it found it: a render or a snapshot inside one GLStateGuard, a clear or a copy of
// the kept picture by putting back the few pieces it changes. The engine's GL calls live in it and
// in those helpers; choosing a shader variant and packing the lights are plain functions.
//
// A pass draws only the meshes that can reach its part of the screen (a mirror pass: where its
// mirrors are). Small meshes are drawn from world-space copies (MeshBatch), so that neighbours in
// the pass's order that share a material go to the GPU as one call; the order of the triangles on
// screen is the order of the meshes, as if each were drawn on its own.
class Renderer {
  public:
    struct Statistics {
        int meshes = 0;           // drawn in the main pass
        int drawCalls = 0;        // all passes (neighbours sharing a material are one call)
        int triangles = 0;        // all passes
        int reflections = 0;      // reflection passes
        int geometriesOnGpu = 0;  // a geometry's own copy, or a drawn mesh's world-space copy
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

    // Fills the whole framebuffer bound now with the colour (stored premultiplied), scissor or not; the
    // GL state is kept. False without a current context.
    bool clear(const QColor& color);

    // A copy of the framebuffer bound now, of the given size in pixels, kept for drawKeptPicture()
    // (KeptPicture: where it could not be copied back, nothing is kept and this is false). False
    // without a current context.
    bool keepPicture(const QSize& framebufferSize);
    // Copies the kept picture over the whole framebuffer bound now; false without one of that size.
    bool drawKeptPicture(const QSize& framebufferSize);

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
    struct MirrorPass;
    // A pass's meshes, where each one's copy lies in the batch.
    struct PassDraw {
        RenderQueue queue;
        std::vector<MeshBatch::Placement> opaque;
        std::vector<MeshBatch::Placement> blended;
    };
    // Neighbours of a pass's list drawn as one: a range of the pass's indices, or one mesh apart.
    struct Run {
        const DrawItem* first = nullptr;
        int items = 0;
        bool batched = false;
        int firstIndex = 0;
        int indexCount = 0;
    };

    bool prepare();
    void forgetContext();

    void drawFrame(const View3D& view, const QSize& targetSize, const QRect& glViewport,
                   unsigned targetFramebuffer);
    // The mirror pass of a reflection, false when it draws nothing this frame.
    bool prepareReflection(const View3D& view, const std::shared_ptr<PlanarReflection>& reflection,
                           const Pass& mainPass, const QSize& viewportSize, const QRectF& screenArea,
                           MirrorPass& mirror);
    void renderReflection(const View3D& view, MirrorPass& mirror);
    void placeInBatch(PassDraw& draw);
    void drawQueue(PassDraw& draw, const Pass& pass);
    void collectRuns(const std::vector<DrawItem>& items, const std::vector<MeshBatch::Placement>& placements);
    void drawRun(const Run& run, const Pass& pass, unsigned passIndices);
    void setPassUniforms(ProgramCache::Program& program, const ShaderVariant& variant, const Pass& pass);
    void setMaterialUniforms(const ProgramCache::Program& program, const ShaderVariant& variant,
                             const Material& material, const PackedLights& lights);
    void setModel(const ProgramCache::Program& program, const QMatrix4x4& world);
    void bindVertices(unsigned buffer);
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
    std::unique_ptr<KeptPicture> kept_;
    std::shared_ptr<ColorMaterial> defaultMaterial_;

    MeshBatch batch_;
    PassDraw main_;
    std::vector<MirrorPass> mirrors_;
    std::size_t mirrorsInUse_ = 0;
    // Scratch of drawQueue, kept so a frame allocates nothing once the scene has settled.
    std::vector<Run> runs_;
    std::vector<std::uint32_t> indices_;
    std::size_t passesDrawn_ = 0;
    unsigned batchBuffer_ = 0;
    // What the draw calls of a pass have bound, so that neighbours do not bind it again.
    unsigned boundVertices_ = 0;
    unsigned boundIndices_ = 0;

    Statistics frameStats_;
    std::uint64_t passStamp_ = 0;
    QString lastError_;
};

}  // namespace runtime::gl3d
