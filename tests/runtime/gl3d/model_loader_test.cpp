#include "runtime/gl3d/Geometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/ModelLoader.h"

#include "../../../tools/shelfgen/RoundedShelfModel.h"
#include "../../../tools/shelfgen/ThreeDsWriter.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace runtime::gl3d;

namespace {

QByteArray bytesOf(const std::vector<std::uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// A horizontal unit square in the file's frame (z up), wound to face up.
shelfgen::ThreeDsObject floorTile(const std::string& name) {
    return {name, {0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0}, {}, {0, 1, 2, 0, 2, 3}, {1, 1}};
}

// An upright unit square standing in the file's x-z plane, facing the viewer (-y).
shelfgen::ThreeDsObject wallTile(const std::string& name) {
    return {name, {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}, {}, {0, 1, 2, 0, 2, 3}, {1, 1}};
}

QVector3D vertex(const GeometryData& data, int i) {
    return QVector3D(data.positions[3 * i], data.positions[3 * i + 1], data.positions[3 * i + 2]);
}

// The outward normal of each triangle from its winding (counter-clockwise seen from outside).
QVector3D windingNormal(const GeometryData& data, int triangle) {
    const QVector3D a = vertex(data, data.indices[3 * triangle]);
    const QVector3D b = vertex(data, data.indices[3 * triangle + 1]);
    const QVector3D c = vertex(data, data.indices[3 * triangle + 2]);
    return QVector3D::crossProduct(c - a, b - a).normalized();
}

bool hasVertexNear(const GeometryData& data, const QVector3D& point) {
    for (int i = 0; i < data.vertexCount(); ++i) {
        if ((vertex(data, i) - point).length() < 1e-4f) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(ModelLoader, MergesEveryMeshWithItsNodeTransformIntoTheEngineFrame) {
    // Node "floor" moved 10 along x; node "wall" a child of it, raised 5 along the file's z (up).
    shelfgen::ThreeDsNode floorNode{"floor", -1, {10, 0, 0}, {1, 1, 1}};
    shelfgen::ThreeDsNode wallNode{"wall", 0, {0, 0, 5}, {1, 1, 3}};
    const QByteArray file = bytesOf(
        shelfgen::ThreeDsWriter::write({floorTile("floor"), wallTile("wall")}, {floorNode, wallNode}));

    QString error;
    const auto mesh = ModelLoader::load(file, &error);
    ASSERT_TRUE(mesh) << error.toStdString();
    const GeometryData& data = mesh->geometry()->data();
    ASSERT_EQ(data.triangleCount(), 4);

    // File (x, y, z) lands at engine (x, z, y): y up, z away from the viewer.
    EXPECT_TRUE(hasVertexNear(data, QVector3D(10, 0, 0)));
    EXPECT_TRUE(hasVertexNear(data, QVector3D(11, 0, 2)));
    // The wall took both transforms, its height scaled by 3 on top of the floor's move.
    EXPECT_TRUE(hasVertexNear(data, QVector3D(10, 5, 0)));
    EXPECT_TRUE(hasVertexNear(data, QVector3D(11, 8, 0)));
    const Bounds3D bounds = mesh->localBounds();
    EXPECT_NEAR(bounds.min().x(), 10, 1e-4);
    EXPECT_NEAR(bounds.max().x(), 11, 1e-4);
    EXPECT_NEAR(bounds.min().y(), 0, 1e-4);
    EXPECT_NEAR(bounds.max().y(), 8, 1e-4);
    EXPECT_NEAR(bounds.min().z(), 0, 1e-4);
    EXPECT_NEAR(bounds.max().z(), 2, 1e-4);

    // Nothing mirrored: the floor still faces up and the wall the viewer, by winding and by normal.
    int up = 0, towardViewer = 0;
    for (int t = 0; t < data.triangleCount(); ++t) {
        const QVector3D n = windingNormal(data, t);
        const int first = static_cast<int>(data.indices[3 * t]);
        const QVector3D stored(data.normals[3 * first], data.normals[3 * first + 1],
                               data.normals[3 * first + 2]);
        EXPECT_GT(QVector3D::dotProduct(n, stored), 0.99f) << "triangle " << t;
        up += n.y() > 0.99f;
        towardViewer += n.z() < -0.99f;
    }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(towardViewer, 2);
}

TEST(ModelLoader, RefusesHostileInputWithAnError) {
    const QByteArray valid = bytesOf(shelfgen::RoundedShelfModel::file());
    ModelLoader::Limits tight;
    tight.maxTriangles = 10;
    ModelLoader::Limits small;
    small.maxBytes = 100;
    struct Case {
        const char* name;
        QByteArray bytes;
        ModelLoader::Limits limits;
    };
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"not a model", QByteArray("hello, this is not a 3D model at all"), {}},
        {"truncated", valid.left(valid.size() / 3), {}},
        {"chunk length beyond the file", QByteArray::fromHex("4d4dffffff7f0200") + QByteArray(32, '\0'), {}},
        {"too many triangles", valid, tight},
        {"too many bytes", valid, small},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(ModelLoader::load(c.bytes, &error, c.limits)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(ModelLoader, CommittedShelfModelIsTheGeneratorsQuarterDisc) {
    const QString path = QFINDTESTDATA("../../../assets/models/rounded_shelf.3ds");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray committed = file.readAll();
    EXPECT_EQ(committed, bytesOf(shelfgen::RoundedShelfModel::file()))
        << "run the regenerate_shelf_model target";

    QString error;
    const auto mesh = ModelLoader::load(committed, &error);
    ASSERT_TRUE(mesh) << error.toStdString();
    const Bounds3D bounds = mesh->localBounds();
    // Square corner at the origin, radius 1 along x and z (away), 0.15 thick upward.
    EXPECT_NEAR(bounds.min().x(), 0, 1e-4);
    EXPECT_NEAR(bounds.max().x(), 1, 1e-4);
    EXPECT_NEAR(bounds.min().y(), 0, 1e-4);
    EXPECT_NEAR(bounds.max().y(), 0.15, 1e-4);
    EXPECT_NEAR(bounds.min().z(), 0, 1e-4);
    EXPECT_NEAR(bounds.max().z(), 1, 1e-4);
    // The outer corner is rounded off: no vertex lies beyond the arc.
    const GeometryData& data = mesh->geometry()->data();
    for (int i = 0; i < data.vertexCount(); ++i) {
        const QVector3D p = vertex(data, i);
        EXPECT_LE(std::hypot(p.x(), p.z()), 1.0001) << i;
    }
    // Closed outward: every triangle's winding agrees with its normal, and the top faces up.
    bool topFacesUp = false;
    for (int t = 0; t < data.triangleCount(); ++t) {
        const QVector3D n = windingNormal(data, t);
        const int first = static_cast<int>(data.indices[3 * t]);
        const QVector3D stored(data.normals[3 * first], data.normals[3 * first + 1],
                               data.normals[3 * first + 2]);
        EXPECT_GT(QVector3D::dotProduct(n, stored), 0.5f) << "triangle " << t;
        const QVector3D a = vertex(data, first);
        topFacesUp = topFacesUp || (std::abs(a.y() - 0.15f) < 1e-4f && n.y() > 0.99f);
    }
    EXPECT_TRUE(topFacesUp);
}
