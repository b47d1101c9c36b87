#pragma once

#include "runtime/display/Texture.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

namespace runtime {
class DisplayObject;
}

namespace runtime::ui {

// How a control paints a background or an icon: nothing, a flat colour, or a picture that is
// nine-sliced, tiled or stretched. textureScale is the picture's pixels per point (2 for an atlas
// drawn at twice the density), so the same look keeps its size at every density.
class Skin {
  public:
    enum class Kind { None, Flat, NineSlice, Tiled, Stretched };

    Skin() = default;
    static Skin flat(QColor color, double width = 0, double height = 0);
    static Skin nineSlice(TexturePtr texture, QRectF grid, double textureScale = 1);
    static Skin tiled(TexturePtr texture, double textureScale = 1);
    static Skin stretched(TexturePtr texture, double textureScale = 1);
    // The size a control measures the skin at (instead of the picture's own).
    Skin withSize(double width, double height) const;

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    QColor color() const { return color_; }
    const TexturePtr& texture() const { return texture_; }
    QSizeF naturalSize() const;

    // A new display object painting the skin, at its natural size.
    DisplayObject* create() const;
    // Resizes an object made by create().
    static void resize(DisplayObject& object, double width, double height);

    bool operator==(const Skin& other) const;

  private:
    Kind kind_ = Kind::None;
    QColor color_;
    TexturePtr texture_;
    QRectF grid_;
    double textureScale_ = 1;
    QSizeF size_;
};

}  // namespace runtime::ui
