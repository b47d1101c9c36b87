#include "rovu/main/ScreenCaster.h"

#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Label.h"

#include <QGraphicsItem>

#include <utility>
#include <vector>

namespace {

// The texts of the drawing wear a dark ring to read over the room on the screen; darkened on the
// light result view and on paper, the ring would swallow them, so the captures draw them plain.
// Labels are given the plain look themselves, since a label draws again whenever it is measured.
class PlainTexts {
  public:
    explicit PlainTexts(std::initializer_list<runtime::DisplayObject*> layers) {
        for (runtime::DisplayObject* layer : layers) {
            if (layer) {
                collect(*layer);
            }
        }
    }
    ~PlainTexts() {
        for (auto& [label, format] : labels_) {
            label->setTextFormat(format);
        }
        for (auto& [field, format] : fields_) {
            field->setFormat(format);
        }
    }
    PlainTexts(const PlainTexts&) = delete;
    PlainTexts& operator=(const PlainTexts&) = delete;

  private:
    static runtime::TextFormat plain(runtime::TextFormat format) {
        format.outlineWidth = 0;
        return format;
    }

    void collect(QGraphicsItem& item) {
        if (auto* label = dynamic_cast<runtime::ui::Label*>(&item)) {
            if (label->textFormat().outlineWidth > 0) {
                labels_.emplace_back(label, label->textFormat());
                label->setTextFormat(plain(label->textFormat()));
                label->validate();
            }
            return;
        }
        if (auto* field = dynamic_cast<runtime::TextField*>(&item);
            field && field->format().outlineWidth > 0) {
            fields_.emplace_back(field, field->format());
            field->setFormat(plain(field->format()));
        }
        for (QGraphicsItem* child : item.childItems()) {
            collect(*child);
        }
    }

    std::vector<std::pair<runtime::ui::Label*, runtime::TextFormat>> labels_;
    std::vector<std::pair<runtime::TextField*, runtime::TextFormat>> fields_;
};

}  // namespace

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
    for (runtime::DisplayObject* layer : {content, outline, doors}) {
        if (layer) {
            layer->setVisible(true);
        }
    }
    const PlainTexts plain{content, outline, doors, doorsOutline};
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
        images_[i]->setColor(QColor::fromRgb(kTint));
    }
}
