#pragma once

#include "runtime/gl3d/Geometry.h"

#include <QString>

namespace runtime::gl3d {

// A geometry given as vertex arrays and a triangle list (a loaded model, a custom shape). Triangles are
// wound counter-clockwise as seen from outside; missing normals are computed from that winding, missing
// texture coordinates are 0.
class IndexedGeometry : public Geometry {
  public:
    static constexpr int kMaxVertices = 1 << 24;

    IndexedGeometry();

    // Replaces the data when it is consistent: whole vertices, normals and texture coordinates absent
    // or one per vertex, whole triangles, every index naming a vertex, every number finite, face sets
    // (none means one for all triangles) of whole triangles inside the list. Otherwise the geometry
    // keeps its data, error (if given) tells why, and the result is false.
    bool setData(std::vector<float> positions, std::vector<float> normals, std::vector<float> uvs,
                 std::vector<std::uint32_t> indices, std::vector<GeometryData::Range> faceSets = {},
                 QString* error = nullptr);

  protected:
    void build(GeometryData& out) const override;

  private:
    GeometryData source_;
};

}  // namespace runtime::gl3d
