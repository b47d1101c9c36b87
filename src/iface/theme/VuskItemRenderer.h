#pragma once

#include "iface/theme/ThumbnailSlot.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Texture.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/ItemRenderer.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <map>
#include <memory>

class ListItem;
class ThumbnailLoader;
namespace runtime {
class Image;
class Quad;
class TouchEvent;
class Tween;
}  // namespace runtime
namespace runtime::ui {
class Scroller;
}

// One catalogue row (a ListItem) of a list drawn as its picture: the thumbnail fills the row with
// a margin of 2 points, stretched, over a band ITEM_RENDER_HEI high (as it was when the renderer
// was built) that is grey, or blue when the row is selected. An optional marker picture sits
// half-transparent at the top-left corner while the row is on the stage.
//
// Thumbnails come from a ThumbnailLoader and fade in over 0.6 s of the front clock. A new row
// hides the thumbnail until its own arrives; what arrives for a row the renderer no longer shows
// is dropped. A thumbnail that cannot be had or decoded leaves the band alone. While the owning
// list scrolls, arrived thumbnails wait for the scroll to complete.
//
// A touch that begins on the row and ends inside it selects the row; a touch that ends outside, a
// scroll of the list and a new row drop the touch. A tap never deselects: the list does that.
//
// Without an explicit size the row measures the natural size of the thumbnail last loaded for its
// index (shared by every renderer), or 100 x 50 before one has loaded.
class VuskItemRenderer : public runtime::ui::Control, public runtime::ui::ItemRenderer {
  public:
    static inline const QColor kBandColor{0xD1, 0xD1, 0xD1};
    static inline const QColor kSelectedBandColor{0x29, 0x7F, 0xB8};
    static constexpr double kFadeSeconds = 0.6;
    static constexpr double kMarkerAlpha = 0.6;
    static constexpr double kMargin = 2;

    // loader null: the default loader.
    explicit VuskItemRenderer(std::shared_ptr<ThumbnailLoader> loader = nullptr);
    ~VuskItemRenderer() override;

    // The loader of renderers made without one (the lists of the theme's styles).
    static void setDefaultLoader(std::shared_ptr<ThumbnailLoader> loader);
    static const std::shared_ptr<ThumbnailLoader>& defaultLoader();

    runtime::ui::StyleKind styleKind() const override { return runtime::ui::styleKindOf<VuskItemRenderer>(); }
    runtime::ui::Control& control() override { return *this; }
    // The row contract's members win over QGraphicsItem's of the same names.
    using ItemRenderer::data;
    using ItemRenderer::isSelected;
    using ItemRenderer::setData;
    using ItemRenderer::setSelected;

    // The marker picture, set by the list style right after construction; read when the renderer
    // is added to the stage.
    runtime::TexturePtr preloader;

    // The row shown, or null.
    std::shared_ptr<ListItem> row() const;
    // The parts, for looking at: the thumbnail (null before the renderer initialised), the band
    // (off the renderer while it is off the stage) and the marker (null without one).
    runtime::Image* thumbnail() const { return thumbnail_; }
    runtime::Quad& band() const { return *band_; }
    runtime::Image* marker() const { return marker_; }

    // Space and Enter choose the focused row, as a tap does.
    bool keyPressed(Qt::Key key) override;

  protected:
    void initialize() override;
    void draw() override;
    void enteredStage() override;
    void leftStage() override;
    void itemChanged() override;
    void selectionChanged() override;

  private:
    void watchOwner();
    void loadThumbnail();
    void thumbnailLoaded(const QImage& picture);
    void showThumbnail(const QImage& picture);
    void scrollCompleted();
    void endFade();
    void measure();
    // Fills the row as last measured, less the margin.
    void placeThumbnail();
    void handleTouch(runtime::TouchEvent& event);

    static std::map<int, QSizeF>& naturalSizes();

    ThumbnailSlot thumbnailSlot_;
    runtime::Quad* band_;
    runtime::Image* thumbnail_ = nullptr;
    runtime::Image* marker_ = nullptr;
    std::shared_ptr<runtime::Tween> fade_;
    // What the thumbnail was loaded for; an arrival for an older load is dropped.
    std::shared_ptr<ListItem> shownRow_;
    int shownIndex_ = -1;
    // Arrived while the list scrolled.
    QImage waiting_;
    runtime::ui::Control* watchedOwner_ = nullptr;
    runtime::ObjectRef<runtime::ui::Scroller> scroller_;
    runtime::ScopedConnection scrollStarted_;
    runtime::ScopedConnection scrollCompleted_;
    int touchId_ = -1;
};
