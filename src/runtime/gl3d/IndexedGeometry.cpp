/*
 * Checks caller-supplied vertex arrays as a whole before any of them is stored, so a refused call
 * leaves the earlier data in place. setData() works on its own by-value arguments: it validates
 * them, fills in missing face sets, normals and texture coordinates, then moves them into source_
 * and invalidates the geometry. build() copies source_ out. The order matters, because the normal
 * computation indexes the positions without checks of its own.
 */
#include "runtime/gl3d/IndexedGeometry.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace runtime::gl3d {

namespace {

bool allFinite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Returns false in every case, so a check can report and leave in one statement.
bool fail(QString* error, const QString& why) {
    if (error) {
        *error = why;
    }
    return false;
}

QVector3D vertexAt(const std::vector<float>& positions, std::uint32_t index) {
    return QVector3D(positions[3 * index], positions[3 * index + 1], positions[3 * index + 2]);
}

// Area-weighted face normals summed per vertex. In this frame (x right, y up, z away from the viewer) a
// triangle wound counter-clockwise as seen from outside has its outward normal along (c - a) x (b - a).
std::vector<float> computeNormals(const std::vector<float>& positions,
                                  const std::vector<std::uint32_t>& indices) {
    std::vector<QVector3D> sums(positions.size() / 3);
    // Written as i + 2 < size because size - 2 would wrap around to a huge unsigned value for an
    // empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const QVector3D a = vertexAt(positions, indices[i]);
        const QVector3D b = vertexAt(positions, indices[i + 1]);
        const QVector3D c = vertexAt(positions, indices[i + 2]);
        // The cross product is twice as long as the triangle's area, which gives the weighting.
        // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) it is (0, 0, -1), pointing at the
        // viewer.
        const QVector3D n = QVector3D::crossProduct(c - a, b - a);
        sums[indices[i]] += n;
        sums[indices[i + 1]] += n;
        sums[indices[i + 2]] += n;
    }
    std::vector<float> normals;
    normals.reserve(positions.size());
    for (const QVector3D& sum : sums) {
        // A sum is zero for a vertex in no triangle, in triangles without area only, or where
        // opposite faces cancel out; such a vertex gets the up direction instead of a zero-length
        // normal.
        const QVector3D n = sum.lengthSquared() > 0 ? sum.normalized() : QVector3D(0, 1, 0);
        normals.insert(normals.end(), {n.x(), n.y(), n.z()});
    }
    return normals;
}

}  // namespace

IndexedGeometry::IndexedGeometry() : Geometry(1) {}

bool IndexedGeometry::setData(std::vector<float> positions, std::vector<float> normals,
                              std::vector<float> uvs, std::vector<std::uint32_t> indices,
                              std::vector<GeometryData::Range> faceSets, QString* error) {
    if (positions.size() % 3 != 0) {
        return fail(error, QStringLiteral("positions are not whole vertices"));
    }
    const std::size_t vertices = positions.size() / 3;
    if (vertices > static_cast<std::size_t>(kMaxVertices)) {
        return fail(error, QStringLiteral("too many vertices"));
    }
    if (!normals.empty() && normals.size() != positions.size()) {
        return fail(error, QStringLiteral("normals do not match the vertices"));
    }
    if (!uvs.empty() && uvs.size() != vertices * 2) {
        return fail(error, QStringLiteral("texture coordinates do not match the vertices"));
    }
    if (indices.size() % 3 != 0) {
        return fail(error, QStringLiteral("indices are not whole triangles"));
    }
    // Must come before computeNormals(), which reads positions and writes sums at these indices.
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices; })) {
        return fail(error, QStringLiteral("an index names no vertex"));
    }
    if (!allFinite(positions) || !allFinite(normals) || !allFinite(uvs)) {
        return fail(error, QStringLiteral("a vertex value is not a finite number"));
    }
    // With no triangles at all this adds the range {0, 0}, which passes the check below, so there
    // is always at least one face set.
    if (faceSets.empty()) {
        faceSets.push_back(GeometryData::Range{0, static_cast<int>(indices.size())});
    }
    for (const GeometryData::Range& range : faceSets) {
        // Negative values are refused first, so the conversion to size_t cannot wrap. With 6
        // indices, {3, 3} ends at 6 and passes, while {3, 6} ends at 9 and fails. Ranges may
        // overlap or leave triangles out.
        if (range.firstIndex < 0 || range.indexCount < 0 || range.firstIndex % 3 != 0 ||
            range.indexCount % 3 != 0 ||
            static_cast<std::size_t>(range.firstIndex) + range.indexCount > indices.size()) {
            return fail(error, QStringLiteral("a face set lies outside the triangles"));
        }
    }
    if (normals.empty()) {
        normals = computeNormals(positions, indices);
    }
    if (uvs.empty()) {
        uvs.assign(vertices * 2, 0.0f);
    }
    // Nothing can be refused from here on, so source_ is replaced as one consistent set.
    source_.positions = std::move(positions);
    source_.normals = std::move(normals);
    source_.uvs = std::move(uvs);
    source_.indices = std::move(indices);
    // The size has to be read before faceSets is moved away on the next line.
    setFaceSetCount(static_cast<int>(faceSets.size()));
    source_.faceSets = std::move(faceSets);
    invalidate();
    return true;
}

void IndexedGeometry::build(GeometryData& out) const {
    out = source_;
}

}  // namespace runtime::gl3d
