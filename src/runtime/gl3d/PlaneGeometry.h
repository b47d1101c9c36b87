#pragma once

#include "runtime/gl3d/Geometry.h"

namespace runtime::gl3d {

// A flat rectangle centred on its origin, lying in the x-z plane and facing up (+y): width along x,
// height along z. Its texture's top edge lies at +z, so a plane turned -90 degrees about x stands
// upright facing the viewer with the picture the right way up. A double-sided plane also has the
// triangles of its underside (same face set, same texture coordinates).
class PlaneGeometry : public Geometry {
  public:
    static constexpr int kMaxSegments = 256;

    explicit PlaneGeometry(double width = 100, double height = 100, int segmentsW = 1, int segmentsH = 1,
                           bool doubleSided = false);

    double width() const { return width_; }
    double height() const { return height_; }
    bool doubleSided() const { return doubleSided_; }
    // Negative or non-finite sizes are ignored.
    void setWidth(double width);
    void setHeight(double height);
    void setSize(double width, double height);
    void setSegments(int segmentsW, int segmentsH);
    void setDoubleSided(bool doubleSided);

  protected:
    void build(GeometryData& out) const override;

  private:
    double width_;
    double height_;
    int segmentsW_;
    int segmentsH_;
    bool doubleSided_;
};

}  // namespace runtime::gl3d
