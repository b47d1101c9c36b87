#pragma once

#include "runtime/gl3d/GeometryData.h"
#include "runtime/gl3d/GlFeatures.h"
#include "runtime/gl3d/MeshBatch.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QOpenGLExtraFunctions;
class QOpenGLFunctions;

namespace runtime::gl3d {

class Geometry;
class ImageTexture;
class PlanarReflection;

// The GPU copies of one GL context: vertex and index buffers of geometries, textures of pictures,
// and the framebuffers the mirror passes draw into. A copy is made on first use and updated after
// its object changed; sweep() drops the copies whose object is gone or disposed. The context must
// be current for every call; without release() the objects go with the context.
class GpuResourceCache {
  public:
    struct GpuGeometry {
        std::weak_ptr<Geometry> owner;
        std::uint64_t revision = 0;
        std::uint64_t disposals = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        unsigned indexType = 0;
        bool indexed = true;
        std::vector<GeometryData::Range> faceSets;  // index runs, or vertex runs when not indexed
        int triangles = 0;
    };

    struct GpuTexture {
        std::weak_ptr<ImageTexture> owner;
        std::uint64_t revision = 0;
        std::uint64_t disposals = 0;
        unsigned name = 0;
        bool mipmapped = false;
        int minFilter = -1;
        int magFilter = -1;
        int wrap = -1;
    };

    // A framebuffer with a colour texture (or renderbuffer) and, unless asked otherwise, a depth
    // renderbuffer.
    struct GpuTarget {
        unsigned framebuffer = 0;
        unsigned colorTexture = 0;
        unsigned colorBuffer = 0;
        unsigned depthBuffer = 0;
        QSize size;
    };

    struct ReflectionTarget {
        std::weak_ptr<PlanarReflection> owner;
        GpuTarget target;
        // Drawn in the current frame.
        bool drawn = false;
    };

    // Vertices are interleaved position, normal and uv.
    static constexpr int kFloatsPerVertex = 8;

    GpuResourceCache(QOpenGLFunctions& gl, QOpenGLExtraFunctions& extra, const GlFeatures& features);
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    // The geometry's buffers, uploaded if new or changed.
    GpuGeometry& geometry(const std::shared_ptr<Geometry>& geometry);
    // The picture's texture on unit 0, uploaded if new or changed, with mipmaps when asked for;
    // nullptr for a picture the GPU cannot take (the power-of-two rule, a side beyond its largest).
    GpuTexture* texture(const std::shared_ptr<ImageTexture>& texture, bool mipmap);
    // Sets the filters and wrapping of the texture bound on the active unit, when they differ.
    void setSampling(GpuTexture& texture, bool smooth, bool mipmaps, bool repeat);
    // The mirror's target, made on first use (without storage until sized).
    ReflectionTarget& reflection(const std::shared_ptr<PlanarReflection>& reflection);
    const ReflectionTarget* findReflection(std::uint64_t id) const;

    // Makes the target's framebuffer, bound when it returns; false with error() set when the
    // framebuffer is incomplete (the target keeps what was made, for deleteTarget()).
    bool createTarget(GpuTarget& target, const QSize& size, int samples, bool colorTexture,
                      bool depth = true);
    void deleteTarget(GpuTarget& target);

    // The vertex buffer of the batched meshes' copies, brought up to date with the store (what
    // changed is uploaded; all of it when the store outgrew the buffer).
    unsigned batchVertices(const MeshBatch& batch, MeshBatch::Changed changed);
    // The index buffer of one pass of a frame (0, 1, ...), holding these indices; uploaded only when
    // they differ from what it holds.
    unsigned passIndices(std::size_t pass, const std::vector<std::uint32_t>& indices);

    // Drops the copies of objects gone or disposed and marks every mirror undrawn: once a frame.
    void sweep();
    // Deletes every GPU object.
    void release();

    int geometries() const { return static_cast<int>(geometries_.size()); }
    int textures() const { return static_cast<int>(textures_.size()); }
    const QString& error() const { return error_; }

  private:
    struct IndexBuffer {
        unsigned name = 0;
        std::vector<std::uint32_t> held;
    };

    void deleteGeometry(GpuGeometry& geometry);

    QOpenGLFunctions& gl_;
    QOpenGLExtraFunctions& extra_;
    GlFeatures features_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuGeometry>> geometries_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<std::uint64_t, std::unique_ptr<ReflectionTarget>> reflections_;
    unsigned batchBuffer_ = 0;
    std::size_t batchBufferFloats_ = 0;
    std::vector<IndexBuffer> passIndices_;
    QString error_;
};

}  // namespace runtime::gl3d
