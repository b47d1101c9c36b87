#pragma once

#include "iface/theme/ThumbnailSlot.h"
#include "runtime/display/TextFormat.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/LayoutGroup.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <optional>

class GalleryItem;
class ThumbnailLoader;
namespace runtime {
class Image;
class TouchEvent;
}  // namespace runtime
namespace runtime::ui {
class Label;
}

// One design of the web gallery drawn as a tile, GALLERY_ITEM_WID wide: its name on top, its
// thumbnail below (in a box half as high as wide, proportions kept) and a strip with the width,
// height and depth beside their icons and, with iconViews 4, the price followed by a blank and
// the currency symbol, all four in one type size, smaller when one would not fit. The tile is white, dark
// blue while selected.
//
// The thumbnail comes from a ThumbnailLoader; what arrives for a design the tile no longer shows
// is dropped, and a thumbnail that cannot be had or decoded leaves the box empty.
//
// A touch that begins on the tile selects it when it ends, wherever it ends, unless the list took
// it over to scroll; a disabled tile takes no touch, and a tile off the stage forgets its touch.
class GalleryItemRender : public runtime::ui::LayoutGroup, public runtime::ui::ItemRenderer {
  public:
    static inline const QString TEXT_STYLE = QStringLiteral("dark label");
    static inline const QColor kTileColor{0xFF, 0xFF, 0xFF};
    static inline const QColor kSelectedTileColor{0x26, 0x67, 0x92};
    static inline const QColor kSelectedTitleColor{0xFF, 0xFF, 0xFF};
    // A long name or size is set smaller (a name then ends in an ellipsis) rather than cut off.
    static constexpr double kSmallestTitleScale = 0.8;
    static constexpr double kSmallestSizeScale = 0.5;
    static inline const QColor kStripColor{0xE5, 0xE5, 0xE5};
    // Sizes only, or sizes and price.
    static constexpr int kSizesOnly = 3;
    static constexpr int kSizesAndPrice = 4;

    // loader null: the default loader of the catalogue rows.
    explicit GalleryItemRender(std::shared_ptr<ThumbnailLoader> loader = nullptr);
    ~GalleryItemRender() override;

    runtime::ui::StyleKind styleKind() const override {
        return runtime::ui::styleKindOf<GalleryItemRender>();
    }
    runtime::ui::Control& control() override { return *this; }
    // The row contract's members win over QGraphicsItem's of the same names.
    using ItemRenderer::data;
    using ItemRenderer::isSelected;
    using ItemRenderer::setData;
    using ItemRenderer::setSelected;

    int iconViews() const { return iconViews_; }
    // 3 or 4; anything else counts as 4.
    void setIconViews(int views);

    // The design shown, or null.
    std::shared_ptr<GalleryItem> item() const;

    // The parts, for looking at.
    runtime::ui::Label& title() const { return *title_; }
    runtime::Image& thumbnail() const { return *thumbnail_; }
    runtime::ui::Label& widthText() const { return *texts_[0]; }
    runtime::ui::Label& heightText() const { return *texts_[1]; }
    runtime::ui::Label& depthText() const { return *texts_[2]; }
    // On the strip only with iconViews 4.
    runtime::ui::Label& priceText() const { return *price_; }
    runtime::ui::LayoutGroup& strip() const { return *strip_; }

  protected:
    void draw() override;
    void itemChanged() override;
    void selectionChanged() override;
    void leftStage() override;

  private:
    void showTexts();
    void layoutStrip();
    // The sizes and the price share one type size, the largest at which each fits its cell (down to
    // kSmallestSizeScale of the theme's size; what still does not fit then ends in an ellipsis).
    void fitStrip();
    void loadThumbnail();
    void thumbnailLoaded(const QImage& picture);
    void handleTouch(runtime::TouchEvent& event);

    ThumbnailSlot thumbnailSlot_;
    int iconViews_ = kSizesAndPrice;
    runtime::ui::Label* title_;
    // The title's look as the theme gave it, before the selection changed it.
    std::optional<runtime::TextFormat> titleFormat_;
    std::optional<runtime::TextFormat> stripFormat_;
    runtime::ui::LayoutGroup* pictureBox_;
    runtime::Image* thumbnail_;
    runtime::ui::LayoutGroup* strip_;
    runtime::Image* icons_[3];
    runtime::ui::Label* texts_[3];
    runtime::ui::LayoutGroup* priceCell_;
    runtime::ui::Label* price_;
    std::shared_ptr<GalleryItem> shown_;
    int touchId_ = -1;
};
