/*
 * Turns the bytes of a model file into one Mesh. The loadFile and load overloads all end in the
 * load that takes limits, which has assimp parse the bytes and then walks the node tree. On the
 * way it gathers placed vertices and triangles in one Merged, whose arrays finally move into an
 * IndexedGeometry. Vertex and triangle limits are checked before a mesh is appended, so they cover
 * the running total, and the first failure ends the load with null.
 */
#include "runtime/gl3d/ModelLoader.h"

#include "runtime/gl3d/IndexedGeometry.h"
#include "runtime/gl3d/Mesh.h"

#include <QFile>

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace runtime::gl3d {

namespace {

// Sets the reason and gives back the null mesh in one step, so a caller can return its result
// directly. A null error means the caller does not want the reason.
std::shared_ptr<Mesh> fail(QString* error, const QString& why) {
    if (error) {
        *error = why;
    }
    return nullptr;
}

// The first three arrays run in parallel: vertex i has three floats from 3i in positions and
// normals, and two from 2i in uvs. Each triangle takes three entries of indices, which count
// vertices, not floats.
struct Merged {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
};

// Appends one mesh of the file placed by its node's transform. assimp gives the scene y-up with z toward
// the viewer (it turns the 3DS z-up frame itself), so the engine's frame is that with z reversed.
QString appendMesh(const aiMesh& mesh, const aiMatrix4x4& transform, const ModelLoader::Limits& limits,
                   Merged& out) {
    // Face indices count from the start of their own mesh, so they must be shifted by the vertices
    // already merged. With 300 floats in positions, first is 100 and face index 2 becomes 102.
    const auto first = static_cast<std::uint32_t>(out.positions.size() / 3);
    // The sum is made in 64 bits so that a huge vertex count cannot wrap around and pass. Reaching
    // the limit exactly is allowed.
    if (first + static_cast<std::uint64_t>(mesh.mNumVertices) >
        static_cast<std::uint64_t>(limits.maxVertices)) {
        return QStringLiteral("the model has more than %1 vertices").arg(limits.maxVertices);
    }
    // Faces that are skipped below count here too, so this is an upper bound on the triangles
    // added.
    if (out.indices.size() / 3 + static_cast<std::uint64_t>(mesh.mNumFaces) >
        static_cast<std::uint64_t>(limits.maxTriangles)) {
        return QStringLiteral("the model has more than %1 triangles").arg(limits.maxTriangles);
    }
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. Scaling x by
    // 2 turns the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5,
    // 1, 0), and their dot product is still 0.
    aiMatrix3x3 normalTransform(transform);
    normalTransform.Inverse().Transpose();
    // A mirroring node transform turns the winding around; undo that.
    const bool mirrored = transform.Determinant() < 0;
    const aiVector3D* uvs = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D p = transform * mesh.mVertices[i];
        aiVector3D n = mesh.HasNormals() ? normalTransform * mesh.mNormals[i] : aiVector3D(0, 1, 0);
        // A zero normal has no direction, so it is left as it is rather than divided by its
        // length.
        if (n.SquareLength() > 0) {
            n.Normalize();
        }
        out.positions.insert(out.positions.end(), {p.x, p.y, -p.z});
        out.normals.insert(out.normals.end(), {n.x, n.y, -n.z});
        // Without texture coordinates zeros are stored, which keeps uvs in step with positions.
        out.uvs.insert(out.uvs.end(), {uvs ? uvs[i].x : 0.0f, uvs ? uvs[i].y : 0.0f});
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) {
            continue;
        }
        for (unsigned k = 0; k < 3; ++k) {
            // This has to be checked against the mesh's own count before the shift: once first is
            // added, a bad index could land on a vertex of another mesh and go unnoticed.
            if (face.mIndices[k] >= mesh.mNumVertices) {
                return QStringLiteral("a triangle names a missing vertex");
            }
        }
        const std::uint32_t a = first + face.mIndices[0];
        // With first at 10, the face 0, 1, 2 becomes 10, 11, 12, or 10, 12, 11 under a mirroring
        // transform.
        const std::uint32_t b = first + face.mIndices[mirrored ? 2 : 1];
        const std::uint32_t c = first + face.mIndices[mirrored ? 1 : 2];
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    return QString();
}

}  // namespace

std::shared_ptr<Mesh> ModelLoader::load(const QByteArray& bytes, QString* error, const Limits& limits) {
    if (bytes.isEmpty()) {
        return fail(error, QStringLiteral("the model file is empty"));
    }
    if (bytes.size() > limits.maxBytes) {
        return fail(error, QStringLiteral("the model file is larger than %1 bytes").arg(limits.maxBytes));
    }
    // The importer owns the scene, so it must outlive every use of scene below, up to reading the
    // root's name.
    Assimp::Importer importer;
    // Sorting by primitive type splits mixed meshes, and this setting makes that step drop the
    // point and line parts, leaving polygons that triangulation has cut up.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    const unsigned flags = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_JoinIdenticalVertices |
                           aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;
    const aiScene* scene =
        importer.ReadFileFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size()), flags);
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        return fail(
            error,
            QStringLiteral("the model cannot be read: %1").arg(QString::fromUtf8(importer.GetErrorString())));
    }

    Merged merged;
    // An explicit stack replaces recursion, so deep nesting does not use up the call stack. Each
    // entry carries the full transform from its node to the scene, and depths is pushed and popped
    // together with it.
    std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending{
        {scene->mRootNode, scene->mRootNode->mTransformation}};
    std::vector<int> depths{0};
    while (!pending.empty()) {
        // The entry is copied, not referenced, because pop_back destroys it while node and
        // transform are still needed.
        const auto [node, transform] = pending.back();
        const int depth = depths.back();
        pending.pop_back();
        depths.pop_back();
        // The root has depth 0, so with a limit of 64 a node at depth 64 passes and one at 65
        // fails.
        if (depth > limits.maxNodeDepth) {
            return fail(error,
                        QStringLiteral("the model's nodes nest deeper than %1").arg(limits.maxNodeDepth));
        }
        for (unsigned i = 0; i < node->mNumMeshes; ++i) {
            if (node->mMeshes[i] >= scene->mNumMeshes) {
                return fail(error, QStringLiteral("a node names a missing mesh"));
            }
            // A mesh named by several nodes is appended once for each, with that node's transform,
            // and counts toward the limits each time.
            const QString why = appendMesh(*scene->mMeshes[node->mMeshes[i]], transform, limits, merged);
            if (!why.isEmpty()) {
                return fail(error, why);
            }
        }
        // Children pushed last-first, so meshes come out in the file's order.
        for (unsigned i = node->mNumChildren; i-- > 0;) {
            // The parent's transform stands on the left, so a vertex is placed by the child first
            // and then by its ancestors.
            pending.emplace_back(node->mChildren[i], transform * node->mChildren[i]->mTransformation);
            depths.push_back(depth + 1);
        }
    }
    if (merged.indices.empty()) {
        return fail(error, QStringLiteral("the model has no triangles"));
    }

    auto geometry = std::make_shared<IndexedGeometry>();
    QString why;
    // The arrays are moved out here, so merged must not be read afterwards.
    if (!geometry->setData(std::move(merged.positions), std::move(merged.normals), std::move(merged.uvs),
                           std::move(merged.indices), {}, &why)) {
        return fail(error, QStringLiteral("the model's data is inconsistent: %1").arg(why));
    }
    auto mesh = std::make_shared<Mesh>(geometry);
    mesh->setName(QString::fromUtf8(scene->mRootNode->mName.C_Str()));
    return mesh;
}

std::shared_ptr<Mesh> ModelLoader::load(const QByteArray& bytes, QString* error) {
    return load(bytes, error, Limits());
}

std::shared_ptr<Mesh> ModelLoader::loadFile(const QString& path, QString* error) {
    return loadFile(path, error, Limits());
}

std::shared_ptr<Mesh> ModelLoader::loadFile(const QString& path, QString* error, const Limits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    if (file.size() > limits.maxBytes) {
        return fail(error, QStringLiteral("the model file is larger than %1 bytes").arg(limits.maxBytes));
    }
    // Reading one byte past the limit lets load notice a file that holds more than its reported
    // size: with a limit of 100, 101 bytes arrive and are refused. A read that yields nothing ends
    // in load's error for an empty file.
    return load(file.read(limits.maxBytes + 1), error, limits);
}

}  // namespace runtime::gl3d
