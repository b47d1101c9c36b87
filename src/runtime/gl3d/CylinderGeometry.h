#pragma once

#include "runtime/gl3d/Geometry.h"

namespace runtime::gl3d {

// A cylinder or cone along y, centred on its origin. Face sets: Side (texture u runs once around,
// starting at the side facing -z; v from top to bottom), TopCap, BottomCap (a disc mapping of the
// picture). A cap with radius 0, or switched off, has no triangles.
class CylinderGeometry : public Geometry {
  public:
    enum Face { Side = 0, TopCap = 1, BottomCap = 2 };
    static constexpr int kMaxSegments = 256;

    explicit CylinderGeometry(double topRadius = 50, double bottomRadius = 50, double height = 100,
                              int segmentsW = 16, int segmentsH = 1, bool topClosed = true,
                              bool bottomClosed = true);

    double topRadius() const { return topRadius_; }
    double bottomRadius() const { return bottomRadius_; }
    double height() const { return height_; }
    int segmentsW() const { return segmentsW_; }
    int segmentsH() const { return segmentsH_; }
    // Negative or non-finite values are ignored.
    void setTopRadius(double radius);
    void setBottomRadius(double radius);
    void setHeight(double height);
    // segmentsW is clamped to 3 .. kMaxSegments, segmentsH to 1 .. kMaxSegments.
    void setSegments(int segmentsW, int segmentsH);
    void setClosed(bool top, bool bottom);

  protected:
    void build(GeometryData& out) const override;

  private:
    double topRadius_;
    double bottomRadius_;
    double height_;
    int segmentsW_;
    int segmentsH_;
    bool topClosed_;
    bool bottomClosed_;
};

}  // namespace runtime::gl3d
