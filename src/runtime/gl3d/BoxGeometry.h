#pragma once

#include "runtime/gl3d/Geometry.h"

namespace runtime::gl3d {

// A box centred on its origin: width along x, height along y, depth along z. Six face sets, in the
// order of Face; each face's texture runs from its top-left corner as seen from outside the box (the
// top face is seen from above with its far edge up, the bottom face from below with its near edge up).
class BoxGeometry : public Geometry {
  public:
    enum Face { Top = 0, Bottom = 1, Front = 2, Back = 3, Left = 4, Right = 5 };
    static constexpr int kMaxSegments = 64;

    explicit BoxGeometry(double width = 100, double height = 100, double depth = 100, int segmentsW = 1,
                         int segmentsH = 1, int segmentsD = 1);

    double width() const { return width_; }
    double height() const { return height_; }
    double depth() const { return depth_; }
    // Negative or non-finite sizes are ignored; 0 is allowed (a collapsed box).
    void setWidth(double width);
    void setHeight(double height);
    void setDepth(double depth);
    void setSize(double width, double height, double depth);

    int segmentsW() const { return segmentsW_; }
    int segmentsH() const { return segmentsH_; }
    int segmentsD() const { return segmentsD_; }
    // Clamped to 1 .. kMaxSegments.
    void setSegments(int segmentsW, int segmentsH, int segmentsD);

  protected:
    void build(GeometryData& out) const override;

  private:
    double width_;
    double height_;
    double depth_;
    int segmentsW_;
    int segmentsH_;
    int segmentsD_;
};

}  // namespace runtime::gl3d
