/*
 * Checks generated and hand-made meshes through their flat arrays: three floats per position and
 * normal, two per texture coordinate, three indices per triangle, and face sets as ranges of
 * indices. The helpers fetch vertices through the indices and derive a normal from the winding,
 * which is compared with the stored normals. The remaining tests cover rebuilding after a change
 * of size, refusal of bad input, and the order of steps in a texture transform.
 */
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/CylinderGeometry.h"
#include "runtime/gl3d/IndexedGeometry.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/UvTransform.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace runtime::gl3d;

namespace {

// Takes a vertex number and not an offset into the array: vertex 2 starts at positions[6].
QVector3D position(const GeometryData& d, std::uint32_t i) {
    return QVector3D(d.positions[3 * i], d.positions[3 * i + 1], d.positions[3 * i + 2]);
}

QVector3D normal(const GeometryData& d, std::uint32_t i) {
    return QVector3D(d.normals[3 * i], d.normals[3 * i + 1], d.normals[3 * i + 2]);
}

// In this frame (x right, y up, z away) a triangle wound counter-clockwise as seen from outside has its
// outward normal along (c - a) x (b - a); culling keeps exactly those faces.
QVector3D windingNormal(const GeometryData& d, std::size_t triangle) {
    const QVector3D a = position(d, d.indices[3 * triangle]);
    const QVector3D b = position(d, d.indices[3 * triangle + 1]);
    const QVector3D c = position(d, d.indices[3 * triangle + 2]);
    // For (0,0,0), (1,0,0), (1,1,0) this is (1,1,0) x (1,0,0) = (0,0,-1), towards the viewer. Its
    // length is twice the triangle's area, so a collapsed triangle gives zero.
    return QVector3D::crossProduct(c - a, b - a);
}

}  // namespace

TEST(Geometry, EveryTriangleIsWoundToFaceAlongItsNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<Geometry> geometry;
    };
    // The double-sided plane has triangles wound both ways. One shared normal cannot agree with
    // both, so each side needs vertices of its own to pass.
    const Case cases[] = {
        {"box", std::make_shared<BoxGeometry>(30, 20, 10)},
        {"segmented box", std::make_shared<BoxGeometry>(30, 20, 10, 3, 2, 4)},
        {"cylinder", std::make_shared<CylinderGeometry>(5, 5, 20, 8)},
        {"cone", std::make_shared<CylinderGeometry>(0, 10, 20, 12, 3)},
        {"plane", std::make_shared<PlaneGeometry>(40, 20, 2, 3)},
        {"double-sided plane", std::make_shared<PlaneGeometry>(40, 20, 1, 1, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeometryData& d = c.geometry->data();
        ASSERT_GT(d.triangleCount(), 0);
        for (int t = 0; t < d.triangleCount(); ++t) {
            const QVector3D winding = windingNormal(d, t);
            // Without an area there is no direction to compare, and the dot product of 0 would
            // fail the check below.
            if (winding.lengthSquared() == 0) {
                continue;  // the tip of a cone
            }
            for (int k = 0; k < 3; ++k) {
                // A positive dot product is asked for rather than equality, since normals on a
                // round side may lean away from the flat triangle.
                EXPECT_GT(QVector3D::dotProduct(winding, normal(d, d.indices[3 * t + k])), 0)
                    << "triangle " << t;
            }
        }
    }
}

TEST(BoxGeometry, SixFaceSetsInTheDocumentedOrder) {
    BoxGeometry box(30, 20, 10, 2, 2, 2);
    const GeometryData& d = box.data();
    ASSERT_EQ(box.faceSetCount(), 6);
    ASSERT_EQ(d.faceSets.size(), 6u);
    // Up, down, towards the viewer, away, left, right. Face set numbers index this table, so a
    // reordered box fails here.
    const QVector3D expected[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
    for (int face = 0; face < 6; ++face) {
        const GeometryData::Range range = d.faceSets[face];
        // Two by two cells, two triangles each, three indices per triangle: 24.
        EXPECT_EQ(range.indexCount, 2 * 2 * 6) << face;
        for (int i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            EXPECT_EQ(normal(d, d.indices[i]), expected[face]) << face;
        }
    }
}

TEST(BoxGeometry, FrontFaceTextureStartsTopLeftAsSeenByTheViewer) {
    BoxGeometry box(2, 2, 2);
    const GeometryData& d = box.data();
    const GeometryData::Range front = d.faceSets[BoxGeometry::Front];
    for (int i = front.firstIndex; i < front.firstIndex + front.indexCount; ++i) {
        const std::uint32_t v = d.indices[i];
        const QVector3D p = position(d, v);
        // The corners lie at -1 and 1, so the sign of a coordinate names the edge. As v grows
        // downwards and y upwards, the corner (-1, 1) has (0, 0) and (1, -1) has (1, 1).
        EXPECT_FLOAT_EQ(d.uvs[2 * v], p.x() < 0 ? 0 : 1);      // left edge u = 0
        EXPECT_FLOAT_EQ(d.uvs[2 * v + 1], p.y() > 0 ? 0 : 1);  // top edge v = 0
    }
}

TEST(BoxGeometry, ResizingRebuildsAndInvalidSizesAreIgnored) {
    BoxGeometry box(10, 10, 10);
    const auto revision = box.revision();
    // Zero is a valid size and makes a flat box; negative and NaN sizes are the ones refused
    // below.
    box.setSize(40, 0, 6);
    EXPECT_GT(box.revision(), revision);
    EXPECT_EQ(box.bounds().size(), QVector3D(40, 0, 6));
    box.setWidth(-1);
    box.setDepth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(box.bounds().size(), QVector3D(40, 0, 6));
}

TEST(Geometry, UvTransformsBelongToFaceSets) {
    BoxGeometry box;
    // Scale 12 by 2, one quarter turn, no offset.
    const UvTransform turned{12, 2, 1, 0, 0};
    box.setUvTransformAll(UvTransform::repeat(2, 8));
    // Set after the call for all faces, which would otherwise overwrite it.
    box.setUvTransform(BoxGeometry::Top, turned);
    EXPECT_EQ(box.uvTransform(BoxGeometry::Top), turned);
    EXPECT_EQ(box.uvTransform(BoxGeometry::Front), UvTransform::repeat(2, 8));
    box.setUvTransform(6, turned);  // no seventh face
    // Reading beyond the last face set gives the identity, so the refused write leaves no trace.
    EXPECT_EQ(box.uvTransform(6), UvTransform());
}

TEST(PlaneGeometry, LiesFlatFacingUpWithItsTopEdgeFar) {
    PlaneGeometry plane(40, 20);
    const GeometryData& d = plane.data();
    EXPECT_EQ(d.triangleCount(), 2);
    EXPECT_EQ(plane.bounds().size(), QVector3D(40, 0, 20));
    for (int v = 0; v < d.vertexCount(); ++v) {
        EXPECT_EQ(normal(d, v), QVector3D(0, 1, 0));
        // The far edge, at positive z, is the top of the picture with v = 0.
        EXPECT_FLOAT_EQ(d.uvs[2 * v + 1], position(d, v).z() > 0 ? 0 : 1);
    }
    plane.setDoubleSided(true);
    EXPECT_EQ(plane.data().triangleCount(), 4);
    // Both sides stay in one face set and so share its texture transform.
    EXPECT_EQ(plane.data().faceSets.size(), 1u);
}

TEST(CylinderGeometry, RunsAlongYWithCapsAsFaceSets) {
    CylinderGeometry rail(4, 4, 100, 8);
    EXPECT_EQ(rail.faceSetCount(), 3);
    const Bounds3D b = rail.bounds();
    EXPECT_NEAR(b.min().y(), -50, 1e-4);
    EXPECT_NEAR(b.max().y(), 50, 1e-4);
    EXPECT_NEAR(b.max().x(), 4, 1e-4);
    const GeometryData& d = rail.data();
    // Each of the 8 segments is a quad of two triangles on the side and a single triangle in a
    // cap, giving 48 and 24 indices.
    EXPECT_EQ(d.faceSets[CylinderGeometry::Side].indexCount, 8 * 6);
    EXPECT_EQ(d.faceSets[CylinderGeometry::TopCap].indexCount, 8 * 3);
    rail.setClosed(false, true);
    // An open end keeps its face set with an empty range, so the numbers of the face sets stay
    // valid.
    EXPECT_EQ(rail.data().faceSets[CylinderGeometry::TopCap].indexCount, 0);
}

TEST(IndexedGeometry, AcceptsConsistentDataAndComputesNormalsFromWinding) {
    IndexedGeometry g;
    // A square in the x-y plane wound counter-clockwise as seen by the viewer (from -z).
    ASSERT_TRUE(g.setData({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {}, {}, {0, 1, 2, 0, 2, 3}));
    const GeometryData& d = g.data();
    // No normals were passed in, so these come from the winding, and they point at the viewer.
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(normal(d, v), QVector3D(0, 0, -1));
    }
    // Missing texture coordinates are filled in, two for each of the four vertices.
    EXPECT_EQ(d.uvs.size(), 8u);
}

TEST(IndexedGeometry, RefusesInconsistentDataAndKeepsWhatItHad) {
    // Three vertices despite the name: the highest valid index is 2, and full arrays would need
    // nine normal floats and six texture coordinates.
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    struct Case {
        const char* name;
        std::vector<float> positions, normals, uvs;
        std::vector<std::uint32_t> indices;
        std::vector<GeometryData::Range> faceSets;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"partial vertex", {0, 0}, {}, {}, {}, {}},
        {"index beyond the vertices", square, {}, {}, {0, 1, 3}, {}},
        {"partial triangle", square, {}, {}, {0, 1}, {}},
        {"normals short", square, {0, 0, 1}, {}, {0, 1, 2}, {}},
        {"texture coordinates short", square, {}, {0, 0}, {0, 1, 2}, {}},
        {"not a number", {0, 0, 0, 1, nan, 0, 1, 1, 0}, {}, {}, {0, 1, 2}, {}},
        {"face set outside", square, {}, {}, {0, 1, 2}, {{0, 6}}},
    };
    IndexedGeometry g;
    // Valid data goes in first so that each refusal has something to preserve.
    ASSERT_TRUE(g.setData(square, {}, {}, {0, 2, 1}));
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(g.setData(c.positions, c.normals, c.uvs, c.indices, c.faceSets, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // A refusal is all or nothing: the one triangle from before the loop is still there.
        EXPECT_EQ(g.data().triangleCount(), 1) << c.name;
    }
}

TEST(UvTransform, ScalesThenTurnsThenOffsets) {
    struct Case {
        const char* name;
        UvTransform t;
        QPointF in, out;
    };
    // A quarter turn maps (u, v) to (v, 1 - u). In the last case (1, 0) is scaled to (2, 0) and
    // then turned to (0, -1); turning first would give (0, 0), so the row fixes the order.
    const Case cases[] = {
        {"identity", {}, {0.25, 0.75}, {0.25, 0.75}},
        {"repeat", UvTransform::repeat(12, 2), {0.5, 0.5}, {6, 1}},
        // A clockwise quarter turn: the picture's top-left corner shows at the face's top-right.
        {"quarter turn, top-right", {1, 1, 1, 0, 0}, {1, 0}, {0, 0}},
        {"quarter turn, bottom-left", {1, 1, 1, 0, 0}, {0, 1}, {1, 1}},
        {"two quarter turns", {1, 1, 2, 0, 0}, {0, 0}, {1, 1}},
        {"minus one is three", {1, 1, -1, 0, 0}, {0, 0}, {1, 0}},
        {"offset after scale", {2, 3, 0, 0.5, -1}, {1, 1}, {2.5, 2}},
        {"turn after scale", {2, 1, 1, 0, 0}, {1, 0}, {0, -1}},
    };
    for (const Case& c : cases) {
        const QPointF out = c.t.apply(c.in);
        EXPECT_NEAR(out.x(), c.out.x(), 1e-9) << c.name;
        EXPECT_NEAR(out.y(), c.out.y(), 1e-9) << c.name;
    }
    EXPECT_TRUE(UvTransform().isIdentity());
    // Four quarter turns make a full circle, so turns count modulo 4.
    EXPECT_TRUE((UvTransform{1, 1, 4, 0, 0}).isIdentity());
}
