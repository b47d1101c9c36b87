/*
 * Checks how several meshes are copied into one shared vertex array in world space so that they
 * can be drawn together. A frame runs from beginFrame() through place() for the meshes still
 * wanted to endFrame(); takeChanged() then gives the range of floats to upload. The tests build on
 * copies keeping their place between frames, and on firstVertex being -1 for a mesh that has to be
 * drawn by itself. Small helpers read a vertex back as position, normal and texture coordinate.
 */
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/CylinderGeometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/MeshBatch.h"

#include <gtest/gtest.h>

using namespace runtime::gl3d;

namespace {

constexpr int kFloats = MeshBatch::kFloatsPerVertex;

QVector3D positionAt(const MeshBatch& batch, int vertex) {
    const float* v = batch.vertices().data() + static_cast<std::size_t>(vertex) * kFloats;
    return QVector3D(v[0], v[1], v[2]);
}

QVector3D normalAt(const MeshBatch& batch, int vertex) {
    const float* v = batch.vertices().data() + static_cast<std::size_t>(vertex) * kFloats;
    return QVector3D(v[3], v[4], v[5]);
}

QPointF uvAt(const MeshBatch& batch, int vertex) {
    const float* v = batch.vertices().data() + static_cast<std::size_t>(vertex) * kFloats;
    return QPointF(v[6], v[7]);
}

bool near(const QVector3D& a, const QVector3D& b) {
    return (a - b).length() < 1e-3f;
}

// Two triangles over four vertices, each triangle its own face set, sharing an edge.
class SharedEdge : public Geometry {
  public:
    SharedEdge() : Geometry(2) {}

  protected:
    void build(GeometryData& out) const override {
        // The corners come out as (0, 0), (1, 0), (0, 1), (1, 1), with the texture coordinates
        // equal to x and y; vertices 1 and 2 are the ones both triangles use.
        for (int i = 0; i < 4; ++i) {
            out.addVertex(i % 2, i / 2, 0, 0, 0, -1, i % 2, i / 2);
        }
        out.beginFaceSet();
        out.addTriangle(0, 1, 2);
        out.beginFaceSet();
        out.addTriangle(1, 3, 2);
    }
};

}  // namespace

TEST(MeshBatch, ACopyIsTheMeshInWorldSpaceWithItsFaceSetsMapped) {
    auto box = std::make_shared<BoxGeometry>(10, 20, 30);
    box->setUvTransform(BoxGeometry::Top, UvTransform::repeat(3, 2));
    Mesh mesh(box);
    QMatrix4x4 world;
    // The calls compose so that the scale applies first and the move last: (5, 10, -15) becomes
    // (10, 20, -30), then (-20, 10, -30), then (80, 10, -30).
    world.translate(100, 0, 0);
    world.rotate(90, 0, 0, 1);
    world.scale(2);

    MeshBatch batch;
    batch.beginFrame();
    const MeshBatch::Placement placed = batch.place(mesh, world);
    batch.endFrame();
    ASSERT_GE(placed.firstVertex, 0);
    // The indices are the geometry's own array, not a copy, so they count from 0 and firstVertex
    // has to be added when they are used.
    ASSERT_EQ(placed.indices, &box->data().indices);

    const GeometryData& data = box->data();
    // The normal matrix is the inverse transpose, so with a scale of 2 the expected normals are
    // 0.5 long; the batch has to keep that length rather than normalise.
    const QMatrix3x3 turn = world.normalMatrix();
    for (int v = 0; v < data.vertexCount(); ++v) {
        const QVector3D local(data.positions[3 * v], data.positions[3 * v + 1], data.positions[3 * v + 2]);
        EXPECT_TRUE(near(positionAt(batch, placed.firstVertex + v), world.map(local))) << v;
        const QVector3D n(data.normals[3 * v], data.normals[3 * v + 1], data.normals[3 * v + 2]);
        const QVector3D turned(turn(0, 0) * n.x() + turn(0, 1) * n.y() + turn(0, 2) * n.z(),
                               turn(1, 0) * n.x() + turn(1, 1) * n.y() + turn(1, 2) * n.z(),
                               turn(2, 0) * n.x() + turn(2, 1) * n.y() + turn(2, 2) * n.z());
        EXPECT_TRUE(near(normalAt(batch, placed.firstVertex + v), turned)) << v;
    }
    // The top's coordinates go through its own transform; the other faces' stay as built.
    const GeometryData::Range top = data.faceSets[BoxGeometry::Top];
    const std::uint32_t topVertex = data.indices[top.firstIndex];
    const QPointF builtTop(data.uvs[2 * topVertex], data.uvs[2 * topVertex + 1]);
    EXPECT_EQ(uvAt(batch, placed.firstVertex + static_cast<int>(topVertex)),
              UvTransform::repeat(3, 2).apply(builtTop));
    const std::uint32_t frontVertex = data.indices[data.faceSets[BoxGeometry::Front].firstIndex];
    EXPECT_EQ(uvAt(batch, placed.firstVertex + static_cast<int>(frontVertex)),
              QPointF(data.uvs[2 * frontVertex], data.uvs[2 * frontVertex + 1]));
}

TEST(MeshBatch, OnlyWhatChangedIsWrittenAgain) {
    auto shared = std::make_shared<BoxGeometry>(10, 10, 10);
    Mesh still(shared);
    Mesh moving(std::make_shared<BoxGeometry>(10, 10, 10));
    QMatrix4x4 there;
    there.translate(50, 0, 0);

    MeshBatch batch;
    batch.beginFrame();
    batch.place(still, QMatrix4x4());
    const int first = batch.place(moving, QMatrix4x4()).firstVertex;
    batch.endFrame();
    EXPECT_EQ(batch.takeChanged().count, batch.vertices().size());

    // The same frame again: nothing to upload.
    batch.beginFrame();
    batch.place(still, QMatrix4x4());
    batch.place(moving, QMatrix4x4());
    batch.endFrame();
    EXPECT_EQ(batch.takeChanged().count, 0u);

    // One mesh moves: its copy alone is written, where it was.
    batch.beginFrame();
    batch.place(still, QMatrix4x4());
    EXPECT_EQ(batch.place(moving, there).firstVertex, first);
    batch.endFrame();
    const MeshBatch::Changed moved = batch.takeChanged();
    EXPECT_EQ(moved.first, static_cast<std::size_t>(first) * kFloats);
    // A box has 24 vertices, four for each of its six faces, so the range covers one box and
    // leaves the other alone.
    EXPECT_EQ(moved.count, 24u * kFloats);
    // Both boxes have the same shape, so batch vertex 0, from the unmoved box, serves as the
    // reference for the moved one.
    EXPECT_TRUE(near(positionAt(batch, first), there.map(positionAt(batch, 0))));

    // A changed shape and a changed face-set transform count as changes too.
    shared->setWidth(40);
    batch.beginFrame();
    batch.place(still, QMatrix4x4());
    batch.place(moving, there);
    batch.endFrame();
    EXPECT_GT(batch.takeChanged().count, 0u);
    shared->setUvTransform(BoxGeometry::Left, UvTransform::repeat(2, 2));
    batch.beginFrame();
    batch.place(still, QMatrix4x4());
    batch.place(moving, there);
    batch.endFrame();
    EXPECT_GT(batch.takeChanged().count, 0u);
}

TEST(MeshBatch, CopiesNotPlacedInAFrameAreDroppedAndTheirRoomReused) {
    Mesh a(std::make_shared<BoxGeometry>());
    Mesh b(std::make_shared<BoxGeometry>());
    MeshBatch batch;
    batch.beginFrame();
    batch.place(a, QMatrix4x4());
    const int ofB = batch.place(b, QMatrix4x4()).firstVertex;
    batch.endFrame();
    EXPECT_EQ(batch.copies(), 2);

    // b still exists here; leaving it out of the frame is what drops its copy by endFrame().
    batch.beginFrame();
    batch.place(a, QMatrix4x4());
    batch.endFrame();
    EXPECT_EQ(batch.copies(), 1);

    const std::size_t size = batch.vertices().size();
    Mesh c(std::make_shared<BoxGeometry>());
    batch.beginFrame();
    batch.place(a, QMatrix4x4());
    // c has as many vertices as b had, so it fits the freed gap and the array need not grow.
    EXPECT_EQ(batch.place(c, QMatrix4x4()).firstVertex, ofB);
    batch.endFrame();
    EXPECT_EQ(batch.vertices().size(), size);
}

TEST(MeshBatch, LargeMeshesAndVerticesSharedByDifferentFaceSetsAreLeftToBeDrawnApart) {
    MeshBatch batch;
    batch.beginFrame();
    // One segment takes at least one vertex, so this many segments is over the limit whatever the
    // layout.
    Mesh large(std::make_shared<CylinderGeometry>(10, 10, 10, 2 * MeshBatch::kMostVertices));
    EXPECT_EQ(batch.place(large, QMatrix4x4()).firstVertex, -1);

    auto edge = std::make_shared<SharedEdge>();
    Mesh sharing(edge);
    // One transform for both face sets: the shared vertices map the same either way.
    EXPECT_GE(batch.place(sharing, QMatrix4x4()).firstVertex, 0);
    // Vertices 1 and 2 would now need two different texture coordinates, one for each face set,
    // and a copied vertex can hold just one.
    edge->setUvTransform(1, UvTransform::repeat(2, 2));
    EXPECT_EQ(batch.place(sharing, QMatrix4x4()).firstVertex, -1);
    batch.endFrame();
}
