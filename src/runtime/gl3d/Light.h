#pragma once

#include "runtime/gl3d/ObjectContainer3D.h"

#include <QVector3D>

#include <cstdint>

namespace runtime::gl3d {

// What every light has: a colour (0xRRGGBB) and the strengths of its ambient, diffuse and specular
// parts (not negative). A light lights the materials whose light picker lists it.
class Light : public ObjectContainer3D {
  public:
    std::uint32_t color() const { return rgb_; }
    void setColor(std::uint32_t rgb);
    // The colour as 0 .. 1 components.
    QVector3D colorVector() const;

    double ambient() const { return ambient_; }
    double diffuse() const { return diffuse_; }
    double specular() const { return specular_; }
    void setAmbient(double ambient);
    void setDiffuse(double diffuse);
    void setSpecular(double specular);

  protected:
    Light() = default;

  private:
    std::uint32_t rgb_ = 0xFFFFFF;
    double ambient_ = 0;
    double diffuse_ = 1;
    double specular_ = 1;
};

}  // namespace runtime::gl3d
