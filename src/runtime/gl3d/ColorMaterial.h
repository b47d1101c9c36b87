#pragma once

#include "runtime/gl3d/Material.h"

#include <QColor>

namespace runtime::gl3d {

// A plain colour, given as 0xRRGGBB, with its alpha.
class ColorMaterial : public Material {
  public:
    explicit ColorMaterial(std::uint32_t rgb = 0xCCCCCC, double alpha = 1);

    std::uint32_t color() const { return rgb_; }
    void setColor(std::uint32_t rgb);
    QColor qcolor() const { return QColor::fromRgb(rgb_ & 0xFFFFFF); }

  private:
    std::uint32_t rgb_;
};

}  // namespace runtime::gl3d
