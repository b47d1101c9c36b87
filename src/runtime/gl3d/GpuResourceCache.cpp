/*
 * Keeps the GL buffers, textures and framebuffers that stand behind the engine's geometries,
 * images and reflections, keyed by the ids of those objects. Lookups create an entry on first use
 * and upload again only when the object's revision has moved on, so an unchanged object costs a
 * map lookup. Entries link to their owners without keeping them alive; the sweep compares that
 * link and a disposal count to decide what to delete. Batch vertices and per-pass index lists live
 * in buffers of their own, which are reused between calls. Everything except the constructor and
 * the reflection lookups issues GL calls, so the context must be current.
 */
#include "runtime/gl3d/GpuResourceCache.h"

#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/GlNames.h"
#include "runtime/gl3d/ImageTexture.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/TextureRule.h"

#include <QOpenGLExtraFunctions>

namespace runtime::gl3d {

// Makes no GL names; each is generated by the first call that needs it.
GpuResourceCache::GpuResourceCache(QOpenGLFunctions& gl, QOpenGLExtraFunctions& extra,
                                   const GlFeatures& features)
    : gl_(gl), extra_(extra), features_(features) {}

// The entry lives on the heap behind the map slot, so the returned reference survives later
// insertions but not a sweep that drops the geometry. A hit returns without binding anything,
// whereas an upload leaves the array buffer, and for indexed data the element buffer, bound.
// Callers therefore can't rely on either binding.
GpuResourceCache::GpuGeometry& GpuResourceCache::geometry(const std::shared_ptr<Geometry>& geometry) {
    auto& slot = geometries_[geometry->id()];
    if (slot && slot->revision == geometry->revision()) {
        return *slot;
    }
    if (!slot) {
        slot = std::make_unique<GpuGeometry>();
        slot->owner = geometry;
        // Remembered at creation only. A later dispose() makes the owner's count differ, which is
        // how the sweep notices it; the next lookup after that starts a fresh entry with the new
        // count.
        slot->disposals = geometry->disposals();
        gl_.glGenBuffers(1, &slot->vertexBuffer);
        gl_.glGenBuffers(1, &slot->indexBuffer);
    }
    GpuGeometry& gpu = *slot;
    gpu.revision = geometry->revision();
    const GeometryData& data = geometry->data();
    const int vertices = data.vertexCount();

    std::vector<float> interleaved;
    // Lays out one vertex as eight floats: position, normal, then texture coordinates. Vertex 2,
    // for example, takes positions 6 to 8, normals 6 to 8 and uvs 4 and 5.
    auto appendVertex = [&](std::uint32_t v) {
        interleaved.insert(
            interleaved.end(),
            {data.positions[3 * v], data.positions[3 * v + 1], data.positions[3 * v + 2], data.normals[3 * v],
             data.normals[3 * v + 1], data.normals[3 * v + 2], data.uvs[2 * v], data.uvs[2 * v + 1]});
    };
    // The ranges count indices, yet they also hold for the unindexed path: there the vertex at
    // place i of the stream is the one that index i named, so firstIndex and indexCount serve as
    // first vertex and vertex count.
    gpu.faceSets = data.faceSets;
    gpu.triangles = data.triangleCount();
    // 65536 vertices still fit 16-bit indices, since the highest index is then 65535. A mesh of
    // 70000 vertices needs 32-bit ones, or is expanded when the context lacks them.
    gpu.indexed = vertices <= 65536 || features_.uintIndices;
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
    gl_.glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
    if (gpu.indexed) {
        gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        if (vertices <= 65536) {
            std::vector<std::uint16_t> shortIndices(data.indices.begin(), data.indices.end());
            gpu.indexType = GL_UNSIGNED_SHORT;
            gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * 2),
                             shortIndices.data(), GL_STATIC_DRAW);
        } else {
            gpu.indexType = GL_UNSIGNED_INT;
            gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4),
                             data.indices.data(), GL_STATIC_DRAW);
        }
    }
    return gpu;
}

// Returns null when the current image has a size that the rule or the context does not accept. The
// entry and its old revision stay, so the check runs again on each call until the image changes.
// On success unit 0 is active, but the texture is bound only if this call uploaded or built
// mipmaps.
GpuResourceCache::GpuTexture* GpuResourceCache::texture(const std::shared_ptr<ImageTexture>& texture,
                                                        bool mipmap) {
    auto& slot = textures_[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->owner = texture;
        slot->disposals = texture->disposals();
        gl_.glGenTextures(1, &slot->name);
    }
    GpuTexture& gpu = *slot;
    gl_.glActiveTexture(GL_TEXTURE0);
    if (gpu.revision != texture->revision()) {
        const QImage& image = texture->image();
        if (!TextureRule::accepts(image.width(), image.height()) ||
            image.width() > features_.maxTextureSize || image.height() > features_.maxTextureSize) {
            return nullptr;
        }
        gl_.glBindTexture(GL_TEXTURE_2D, gpu.name);
        gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image.constBits());
        gpu.revision = texture->revision();
        // The upload replaces level 0 alone. Smaller levels would still show the previous image,
        // so they count as absent until generated again.
        gpu.mipmapped = false;
        // No GL enum is -1, so the next setSampling call sends every parameter.
        gpu.minFilter = gpu.magFilter = gpu.wrap = -1;
    }
    if (mipmap && !gpu.mipmapped) {
        gl_.glBindTexture(GL_TEXTURE_2D, gpu.name);
        gl_.glGenerateMipmap(GL_TEXTURE_2D);
        gpu.mipmapped = true;
    }
    return &gpu;
}

// Works on the texture bound to the active unit, which must be the one passed in; otherwise the
// remembered values no longer match the GL state. Only parameters that differ from the remembered
// ones are sent.
void GpuResourceCache::setSampling(GpuTexture& texture, bool smooth, bool mipmaps, bool repeat) {
    const GLint magFilter = smooth ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture without its smaller levels makes it incomplete, and it would
    // not sample properly. Asking for mipmaps that were never generated therefore falls back to
    // the plain filter.
    const GLint minFilter = mipmaps && texture.mipmapped
                                ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                : magFilter;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (texture.magFilter != magFilter) {
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        texture.magFilter = magFilter;
    }
    if (texture.minFilter != minFilter) {
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        texture.minFilter = minFilter;
    }
    if (texture.wrap != wrap) {
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture.wrap = wrap;
    }
}

// Makes only the entry; its framebuffer is left for the caller to create.
GpuResourceCache::ReflectionTarget& GpuResourceCache::reflection(
    const std::shared_ptr<PlanarReflection>& reflection) {
    auto& slot = reflections_[reflection->id()];
    if (!slot) {
        slot = std::make_unique<ReflectionTarget>();
        // A link that expires with the reflection, so the sweep can drop its framebuffer.
        slot->owner = reflection;
    }
    return *slot;
}

// Never adds an entry, so an unknown id gives null.
const GpuResourceCache::ReflectionTarget* GpuResourceCache::findReflection(std::uint64_t id) const {
    const auto it = reflections_.find(id);
    return it == reflections_.end() ? nullptr : it->second.get();
}

// Overwrites the names in the target, so one already in use must go through deleteTarget first.
// The sample count applies to renderbuffers only: a colour texture has a single sample, and a
// multisampled depth buffer beside it would leave the framebuffer incomplete. The new framebuffer
// stays bound.
bool GpuResourceCache::createTarget(GpuTarget& target, const QSize& size, int samples, bool colorTexture,
                                    bool depth) {
    target.size = size;
    gl_.glGenFramebuffers(1, &target.framebuffer);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Without RGBA8 renderbuffers the colour goes to a texture even if the caller did not ask for
    // one.
    if (colorTexture || !features_.rgba8Renderbuffer) {
        gl_.glGenTextures(1, &target.colorTexture);
        gl_.glActiveTexture(GL_TEXTURE0);
        gl_.glBindTexture(GL_TEXTURE_2D, target.colorTexture);
        // A sized format where there is one, so a multisampled picture can be resolved into it.
        const GLint internalFormat = features_.es && features_.major < 3 ? GL_RGBA : GL_RGBA8;
        gl_.glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.width(), size.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorTexture,
                                   0);
    } else {
        gl_.glGenRenderbuffers(1, &target.colorBuffer);
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
        if (samples > 1) {
            extra_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width(),
                                                    size.height());
        } else {
            gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
        }
        gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      target.colorBuffer);
    }
    if (depth) {
        gl_.glGenRenderbuffers(1, &target.depthBuffer);
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
        const GLenum depthFormat = features_.depth24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
        if (samples > 1) {
            extra_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, size.width(),
                                                    size.height());
        } else {
            gl_.glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.width(), size.height());
        }
        gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      target.depthBuffer);
    }
    const GLenum status = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The target keeps its names on failure, so deleteTarget can still free them. The status
        // is shown in hex: 36054 reads as 0x8cd6.
        error_ = QStringLiteral("framebuffer incomplete (0x%1)").arg(status, 0, 16);
        return false;
    }
    return true;
}

void GpuResourceCache::deleteTarget(GpuTarget& target) {
    if (target.framebuffer) {
        gl_.glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.colorTexture) {
        gl_.glDeleteTextures(1, &target.colorTexture);
    }
    if (target.colorBuffer) {
        gl_.glDeleteRenderbuffers(1, &target.colorBuffer);
    }
    if (target.depthBuffer) {
        gl_.glDeleteRenderbuffers(1, &target.depthBuffer);
    }
    // Zeroed names make a second call harmless and leave the target ready for createTarget.
    target = GpuTarget();
}

// The changed range is counted in floats, not vertices or bytes.
unsigned GpuResourceCache::batchVertices(const MeshBatch& batch, MeshBatch::Changed changed) {
    const std::vector<float>& vertices = batch.vertices();
    if (!batchBuffer_) {
        gl_.glGenBuffers(1, &batchBuffer_);
    }
    gl_.glBindBuffer(GL_ARRAY_BUFFER, batchBuffer_);
    // With 1000 floats the buffer gets room for 1500; a later batch of 1400 then reuses it and
    // sends only its changed range.
    if (vertices.size() > batchBufferFloats_) {
        // Room for growth, so a few more meshes do not mean a new buffer every frame.
        batchBufferFloats_ = vertices.size() + vertices.size() / 2;
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchBufferFloats_ * sizeof(float)),
                         nullptr, GL_DYNAMIC_DRAW);
        // New storage has undefined contents, so the caller's partial range is widened to the
        // whole batch.
        changed = MeshBatch::Changed{0, vertices.size()};
    }
    if (changed.count > 0) {
        gl_.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(changed.first * sizeof(float)),
                            static_cast<GLsizeiptr>(changed.count * sizeof(float)),
                            vertices.data() + changed.first);
    }
    return batchBuffer_;
}

// Each pass has its own buffer, so passes with different lists don't overwrite each other's and a
// list that repeats from frame to frame is not sent again. Indices are always 32 bits wide here,
// and the draw call must use that type.
unsigned GpuResourceCache::passIndices(std::size_t pass, const std::vector<std::uint32_t>& indices) {
    if (passIndices_.size() <= pass) {
        passIndices_.resize(pass + 1);
    }
    IndexBuffer& buffer = passIndices_[pass];
    if (!buffer.name) {
        gl_.glGenBuffers(1, &buffer.name);
    }
    // This binding belongs to the bound vertex array object where those are in use, so the one
    // meant for the draw must be bound before the call. It is made even when the upload is
    // skipped.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.name);
    if (buffer.held != indices) {
        buffer.held = indices;
        gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_DYNAMIC_DRAW);
    }
    return buffer.name;
}

// Drops entries whose owner has died or been disposed of since the entry was made. References and
// pointers handed out for those entries dangle afterwards, so it belongs between frames rather
// than within one.
void GpuResourceCache::sweep() {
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
            gl_.glDeleteTextures(1, &it->second->name);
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
            // Surviving reflections keep their framebuffer but count as not yet drawn.
            it->second->drawn = false;
            ++it;
        }
    }
}

// Deletes everything, whether or not the owners still live. Clearing the maps and zeroing the
// batch size afterwards lets later calls build it all again from nothing.
void GpuResourceCache::release() {
    for (auto& [id, geometry] : geometries_) {
        deleteGeometry(*geometry);
    }
    for (auto& [id, texture] : textures_) {
        gl_.glDeleteTextures(1, &texture->name);
    }
    for (auto& [id, reflection] : reflections_) {
        deleteTarget(reflection->target);
    }
    if (batchBuffer_) {
        gl_.glDeleteBuffers(1, &batchBuffer_);
    }
    for (IndexBuffer& buffer : passIndices_) {
        if (buffer.name) {
            gl_.glDeleteBuffers(1, &buffer.name);
        }
    }
    geometries_.clear();
    textures_.clear();
    reflections_.clear();
    batchBuffer_ = 0;
    // A stale size would make the next batch skip allocation and write into a buffer without
    // storage.
    batchBufferFloats_ = 0;
    passIndices_.clear();
}

void GpuResourceCache::deleteGeometry(GpuGeometry& geometry) {
    gl_.glDeleteBuffers(1, &geometry.vertexBuffer);
    gl_.glDeleteBuffers(1, &geometry.indexBuffer);
    geometry.vertexBuffer = geometry.indexBuffer = 0;
}

}  // namespace runtime::gl3d
