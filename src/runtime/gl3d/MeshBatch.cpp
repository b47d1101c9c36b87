/*
 * Keeps one slot per mesh, each owning a range of the shared vertex store. A frame runs as
 * beginFrame(), place() for each mesh, then endFrame(). place() stamps the slot with the frame
 * number and rewrites its range only when sameCopy() finds a difference; endFrame() frees the
 * slots left unstamped. Freed ranges are reused by later copies of the same vertex count or
 * squeezed out by pack(). Writes widen one changed span, which takeChanged() hands over and
 * clears.
 */
#include "runtime/gl3d/MeshBatch.h"

#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/Mesh.h"

#include <QMatrix3x3>
#include <QTransform>

#include <algorithm>

namespace runtime::gl3d {

namespace {

// Below this many free vertices the store is never packed.
constexpr int kPackThreshold = 4 * MeshBatch::kMostVertices;

}  // namespace

void MeshBatch::beginFrame() {
    // Makes every slot's stamp out of date at once, without visiting the slots.
    ++frame_;
    // Packed only between frames, so no placement handed out moves.
    const int used = static_cast<int>(vertices_.size() / kFloatsPerVertex) - freeVertices_;
    // Both limits must be passed: 6000 free against 5000 used packs, 6000 against 7000 does not,
    // nor does 4000 against 100.
    if (freeVertices_ > kPackThreshold && freeVertices_ > used) {
        pack();
    }
}

MeshBatch::Placement MeshBatch::place(const Mesh& mesh, const QMatrix4x4& world) {
    const Geometry* geometry = mesh.geometry().get();
    if (!geometry) {
        return {};
    }
    const GeometryData& data = geometry->data();
    const int count = data.vertexCount();
    // Returns before the slot is stamped, so a copy left from when the mesh was smaller is dropped
    // by endFrame().
    if (count <= 0 || count > kMostVertices) {
        return {};
    }
    auto [it, made] = slots_.try_emplace(&mesh);
    Slot& slot = it->second;
    slot.frame = frame_;
    if (!made && slot.vertexCount == count && sameCopy(slot, *geometry, world)) {
        // A slot that could not be batched is remembered as such, so the face-set check is not
        // repeated each frame while its inputs stay the same.
        return slot.batched ? Placement{slot.firstVertex, &data.indices} : Placement{};
    }
    // With an equal vertex count the copy is rewritten in its own range. Otherwise the old range
    // is released first, while slot.vertexCount still holds its size.
    if (made || slot.vertexCount != count) {
        if (!made) {
            release(slot);
        }
        slot.firstVertex = allocate(count);
        slot.vertexCount = count;
    }
    slot.geometry = geometry;
    slot.geometryId = geometry->id();
    slot.revision = geometry->revision();
    slot.disposals = geometry->disposals();
    slot.uvTransforms.resize(geometry->faceSetCount());
    for (int set = 0; set < geometry->faceSetCount(); ++set) {
        slot.uvTransforms[set] = geometry->uvTransform(set);
    }
    slot.world = world;
    slot.batched = write(slot, *geometry, world);
    // The indices belong to the geometry and count from the mesh's own first vertex, so
    // firstVertex has to be added to address the store.
    return slot.batched ? Placement{slot.firstVertex, &data.indices} : Placement{};
}

bool MeshBatch::sameCopy(const Slot& slot, const Geometry& geometry, const QMatrix4x4& world) const {
    // An address can be reused once a geometry is freed, so its id is compared as well. The
    // face-set counts are compared before the loop below, which indexes both sides.
    if (slot.geometry != &geometry || slot.geometryId != geometry.id() ||
        slot.revision != geometry.revision() || slot.disposals != geometry.disposals() ||
        !(slot.world == world) || static_cast<int>(slot.uvTransforms.size()) != geometry.faceSetCount()) {
        return false;
    }
    for (int set = 0; set < geometry.faceSetCount(); ++set) {
        if (!(slot.uvTransforms[set] == geometry.uvTransform(set))) {
            return false;
        }
    }
    return true;
}

bool MeshBatch::write(Slot& slot, const Geometry& geometry, const QMatrix4x4& world) {
    const GeometryData& data = geometry.data();
    const int count = slot.vertexCount;
    // Each vertex takes the transform of the face set that first uses it; unused ones the identity.
    vertexSet_.assign(count, -1);
    for (std::size_t set = 0; set < data.faceSets.size(); ++set) {
        const GeometryData::Range& range = data.faceSets[set];
        for (int i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            const std::uint32_t v = data.indices[i];
            if (v >= static_cast<std::uint32_t>(count)) {
                continue;
            }
            int& owner = vertexSet_[v];
            if (owner < 0) {
                // The first set to use a vertex owns it. If sets 0 and 2 share vertex 5, it stays
                // with 0 as long as both transforms are equal; otherwise one stored uv could not
                // serve both.
                owner = static_cast<int>(set);
            } else if (owner != static_cast<int>(set) &&
                       !(geometry.uvTransform(owner) == geometry.uvTransform(static_cast<int>(set)))) {
                // Leaves before anything is written or marked; the slot keeps its range.
                return false;
            }
        }
    }
    std::vector<QTransform> uv(data.faceSets.size());
    for (std::size_t set = 0; set < uv.size(); ++set) {
        uv[set] = geometry.uvTransform(static_cast<int>(set)).matrix();
    }
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    // Lengths are not restored here: a uniform scale of 2 turns a unit normal into one of length
    // 0.5.
    const QMatrix3x3 normalMatrix = world.normalMatrix();
    const float* m = world.constData();  // column-major
    const float* n = normalMatrix.constData();
    // Taken after place() has allocated the range, since growing the store can move it in memory.
    float* out = vertices_.data() + static_cast<std::size_t>(slot.firstVertex) * kFloatsPerVertex;
    for (int v = 0; v < count; ++v, out += kFloatsPerVertex) {
        const double x = data.positions[3 * v], y = data.positions[3 * v + 1], z = data.positions[3 * v + 2];
        // The sums run in double and are rounded to float once. m[12] to m[14] hold the
        // translation, which the normals below do not take.
        out[0] = static_cast<float>(double(m[0]) * x + double(m[4]) * y + double(m[8]) * z + double(m[12]));
        out[1] = static_cast<float>(double(m[1]) * x + double(m[5]) * y + double(m[9]) * z + double(m[13]));
        out[2] = static_cast<float>(double(m[2]) * x + double(m[6]) * y + double(m[10]) * z + double(m[14]));
        const double nx = data.normals[3 * v], ny = data.normals[3 * v + 1], nz = data.normals[3 * v + 2];
        out[3] = static_cast<float>(double(n[0]) * nx + double(n[3]) * ny + double(n[6]) * nz);
        out[4] = static_cast<float>(double(n[1]) * nx + double(n[4]) * ny + double(n[7]) * nz);
        out[5] = static_cast<float>(double(n[2]) * nx + double(n[5]) * ny + double(n[8]) * nz);
        const QPointF mapped = vertexSet_[v] < 0
                                   ? QPointF(data.uvs[2 * v], data.uvs[2 * v + 1])
                                   : uv[vertexSet_[v]].map(QPointF(data.uvs[2 * v], data.uvs[2 * v + 1]));
        out[6] = static_cast<float>(mapped.x());
        out[7] = static_cast<float>(mapped.y());
    }
    markChanged(static_cast<std::size_t>(slot.firstVertex) * kFloatsPerVertex,
                static_cast<std::size_t>(count) * kFloatsPerVertex);
    return true;
}

int MeshBatch::allocate(int vertexCount) {
    // Only an exact match is reused, so ranges are never split: a freed range of 24 vertices
    // serves another copy of 24 and nothing else. It still holds old values until write() fills
    // it.
    auto it = free_.find(vertexCount);
    if (it != free_.end() && !it->second.empty()) {
        const int first = it->second.back();
        it->second.pop_back();
        freeVertices_ -= vertexCount;
        return first;
    }
    const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex);
    vertices_.resize(vertices_.size() + static_cast<std::size_t>(vertexCount) * kFloatsPerVertex);
    return first;
}

void MeshBatch::release(const Slot& slot) {
    free_[slot.vertexCount].push_back(slot.firstVertex);
    freeVertices_ += slot.vertexCount;
}

void MeshBatch::markChanged(std::size_t firstFloat, std::size_t floats) {
    // An end not beyond the start means nothing is pending, so the span starts afresh instead of
    // stretching from 0.
    if (changedEnd_ <= changedFirst_) {
        changedFirst_ = firstFloat;
        changedEnd_ = firstFloat + floats;
    } else {
        // One span covers all writes, including untouched floats between them: writes to 0 .. 80
        // and 800 .. 880 give 0 .. 880.
        changedFirst_ = std::min(changedFirst_, firstFloat);
        changedEnd_ = std::max(changedEnd_, firstFloat + floats);
    }
}

void MeshBatch::endFrame() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.frame != frame_) {
            // The range is given back before erase() destroys the slot that describes it.
            release(it->second);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshBatch::pack() {
    std::vector<float> packed;
    packed.reserve(static_cast<std::size_t>(vertices_.size() / kFloatsPerVertex - freeVertices_) *
                   kFloatsPerVertex);
    for (auto& [mesh, slot] : slots_) {
        // The old position is taken before firstVertex is overwritten with the new one. Copies end
        // up in the map's iteration order, not their former order.
        const auto from =
            vertices_.begin() + static_cast<std::ptrdiff_t>(slot.firstVertex) * kFloatsPerVertex;
        slot.firstVertex = static_cast<int>(packed.size() / kFloatsPerVertex);
        packed.insert(packed.end(), from,
                      from + static_cast<std::ptrdiff_t>(slot.vertexCount) * kFloatsPerVertex);
    }
    vertices_ = std::move(packed);
    // The free ranges refer to positions in the old store and must go with it.
    free_.clear();
    freeVertices_ = 0;
    // Any copy may have moved, so the whole store counts as changed, replacing whatever span was
    // pending.
    changedFirst_ = 0;
    changedEnd_ = vertices_.size();
}

MeshBatch::Changed MeshBatch::takeChanged() {
    Changed changed;
    if (changedEnd_ > changedFirst_) {
        changed.first = changedFirst_;
        changed.count = changedEnd_ - changedFirst_;
    }
    // Reading clears the span, so each change is reported once and the caller has to act on what
    // it gets.
    changedFirst_ = changedEnd_ = 0;
    return changed;
}

}  // namespace runtime::gl3d
