/*
 * Describes how something is painted as a plain value and turns that value into a display object
 * on demand. The factories record a kind with its colour or texture, withSize() overrides the
 * measured size, and create() builds the matching object at naturalSize(). Later size changes go
 * through resize(), while equality lets SkinLayer recognise a skin it has already built.
 */
#include "runtime/ui/Skin.h"

#include "runtime/display/Image.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TiledImage.h"

#include <cmath>

namespace runtime::ui {

namespace {

// The result is used as a divisor in naturalSize() and create(), so zero, negative, infinite and
// NaN scales all fall back to 1.
double positiveScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

}  // namespace

Skin Skin::flat(QColor color, double width, double height) {
    Skin skin;
    skin.kind_ = Kind::Flat;
    skin.color_ = color;
    skin.size_ = QSizeF(width, height);
    return skin;
}

Skin Skin::nineSlice(TexturePtr texture, QRectF grid, double textureScale) {
    Skin skin;
    // Without a texture the skin stays Kind::None, so create() returns null instead of building an
    // image around nothing.
    if (!texture) {
        return skin;
    }
    skin.kind_ = Kind::NineSlice;
    skin.texture_ = std::move(texture);
    skin.grid_ = grid;
    skin.textureScale_ = positiveScale(textureScale);
    return skin;
}

Skin Skin::tiled(TexturePtr texture, double textureScale) {
    Skin skin;
    if (!texture) {
        return skin;
    }
    skin.kind_ = Kind::Tiled;
    skin.texture_ = std::move(texture);
    skin.textureScale_ = positiveScale(textureScale);
    return skin;
}

Skin Skin::stretched(TexturePtr texture, double textureScale) {
    Skin skin;
    if (!texture) {
        return skin;
    }
    skin.kind_ = Kind::Stretched;
    skin.texture_ = std::move(texture);
    skin.textureScale_ = positiveScale(textureScale);
    return skin;
}

// Works on a copy. An axis that is not finite and positive is stored as 0, which naturalSize()
// reads as not overridden: withSize(40, 0) on a 100 by 60 texture at scale 2 measures 40 by 30.
Skin Skin::withSize(double width, double height) const {
    Skin skin = *this;
    skin.size_ = QSizeF(std::isfinite(width) && width > 0 ? width : 0,
                        std::isfinite(height) && height > 0 ? height : 0);
    return skin;
}

QSizeF Skin::naturalSize() const {
    QSizeF natural(0, 0);
    if (texture_) {
        natural = QSizeF(texture_->width() / textureScale_, texture_->height() / textureScale_);
    }
    return QSizeF(size_.width() > 0 ? size_.width() : natural.width(),
                  size_.height() > 0 ? size_.height() : natural.height());
}

DisplayObject* Skin::create() const {
    DisplayObject* object = nullptr;
    switch (kind_) {
        case Kind::None:
            return nullptr;
        case Kind::Flat:
            // The 1 by 1 size is provisional; the resize() at the end sets the real one, which is
            // 0 by 0 for a flat skin given no size.
            object = new Quad(1, 1, color_);
            break;
        case Kind::NineSlice: {
            auto* image = new NineSliceImage(texture_, grid_);
            image->setScale(1 / textureScale_);
            object = image;
            break;
        }
        case Kind::Tiled: {
            auto* image = new TiledImage(texture_, 1, 1);
            image->setTileScale(1 / textureScale_);
            object = image;
            break;
        }
        case Kind::Stretched:
            object = new Image(texture_);
            object->setScale(1 / textureScale_);
            break;
    }
    const QSizeF size = naturalSize();
    resize(*object, size.width(), size.height());
    return object;
}

void Skin::resize(DisplayObject& object, double width, double height) {
    // The constant comes first on purpose: std::max then returns 0 for NaN as well as for negative
    // sizes.
    object.setWidth(std::max(0.0, width));
    object.setHeight(std::max(0.0, height));
}

bool Skin::operator==(const Skin& other) const {
    return kind_ == other.kind_ && color_ == other.color_ && texture_ == other.texture_ &&
           grid_ == other.grid_ && textureScale_ == other.textureScale_ && size_ == other.size_;
}

}  // namespace runtime::ui
