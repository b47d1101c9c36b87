/*
 * Takes still pictures of four live layers and owns them through raw pointers until the next
 * capture or its own destruction. Callers only borrow them.
 */
#include "rovu/main/ScreenCaster.h"

#include "rovu/main/Data.h"
#include "runtime/display/Image.h"

ScreenCaster::~ScreenCaster() {
    release();
}

void ScreenCaster::release() {
    for (runtime::Image*& image : images_) {
        delete image;  // leaves whatever container holds it
        image = nullptr;
    }
}

void ScreenCaster::drawAll(runtime::DisplayObject* content, runtime::DisplayObject* outline,
                           runtime::DisplayObject* doors, runtime::DisplayObject* doorsOutline) {
    release();
    // doorsOutline is not in this list, so its visibility stays as the caller set it.
    for (runtime::DisplayObject* layer : {content, outline, doors}) {
        if (layer) {
            layer->setVisible(true);
        }
    }
    runtime::DisplayObject* layers[4] = {content, outline, doors, doorsOutline};
    for (int i = 0; i < 4; ++i) {
        runtime::TexturePtr texture = layers[i] ? Data::getSnapshot(layers[i]) : nullptr;
        if (!texture) {
            // An empty layer still gives a picture, of one transparent pixel.
            QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
            pixel.fill(Qt::transparent);
            texture = runtime::Texture::fromImage(pixel);
        }
        images_[i] = new runtime::Image(texture);
        // The tint scales each colour channel by 0x33 / 0xFF, that is 51 / 255 = 0.2, so white
        // comes out as 51.
        images_[i]->setColor(QColor::fromRgb(kTint));
    }
}
