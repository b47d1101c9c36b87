/*
 * Draws one design of the gallery as a tile, with a title, a thumbnail and a strip of three sizes
 * and optionally the price, and selects it on a tap. New data enters through itemChanged(), which
 * restarts the thumbnail only for a different design but always refreshes the texts. layoutStrip()
 * gives the strip's cells their widths, and fitStrip(), run before each draw, shrinks the texts to
 * fit them. Both depend on iconViews_, the number of cells, so changing it calls for a new layout
 * and a new draw.
 */
#include "iface/theme/GalleryItemRender.h"

#include "iface/theme/VuskItemRenderer.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/VerticalLayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace runtime::ui;

namespace {

runtime::TexturePtr asset(const char* name) {
    return Rovu::assets ? Rovu::assets->findTexture(QLatin1String(name)) : nullptr;
}

// A header height of 50 gives a strip of 40, and iconSide() then gives floor(40 / 1.5) = 26.
double stripHeight() {
    return std::floor(Data::HEADER_HEIGHT * 0.8);
}

// In points, like the strip: ten times the content scale took half the price's cell on a phone.
constexpr double kPriceMargin = 10;

double iconSide() {
    return std::floor(stripHeight() / 1.5);
}

}  // namespace

GalleryItemRender::GalleryItemRender(std::shared_ptr<ThumbnailLoader> loader)
    : thumbnailSlot_(loader ? std::move(loader) : VuskItemRenderer::defaultLoader()),
      title_(new Label),
      pictureBox_(new LayoutGroup),
      thumbnail_(new runtime::Image(nullptr)),
      strip_(new LayoutGroup),
      priceCell_(new LayoutGroup),
      price_(new Label) {
    const double width = Data::GALLERY_ITEM_WID;
    auto column = std::make_shared<VerticalLayout>();
    column->setHorizontalAlign(HorizontalAlign::Center);
    setLayout(column);
    setBackgroundSkin(Skin::flat(kTileColor));

    title_->addStyleName(TEXT_STYLE);
    title_->setWidth(width);
    title_->setSmallestScale(kSmallestTitleScale);
    addChild(title_);

    pictureBox_->setSize(width, width / 2);
    thumbnail_->setVisible(false);
    pictureBox_->addChild(thumbnail_);
    addChild(pictureBox_);

    auto row = std::make_shared<HorizontalLayout>();
    row->setVerticalAlign(VerticalAlign::Middle);
    strip_->setLayout(row);
    strip_->setBackgroundSkin(Skin::flat(kStripColor));
    strip_->setSize(width, stripHeight());
    const char* iconNames[] = {"width", "height", "depth"};
    for (int i = 0; i < 3; ++i) {
        icons_[i] = new runtime::Image(asset(iconNames[i]));
        icons_[i]->setWidth(iconSide());
        icons_[i]->setHeight(iconSide());
        texts_[i] = new Label;
        texts_[i]->addStyleName(TEXT_STYLE);
        // Set smaller with the others (fitStrip) rather than cut off by the next icon.
        texts_[i]->setElided(true);
        strip_->addChild(icons_[i]);
        strip_->addChild(texts_[i]);
    }
    auto priceRow = std::make_shared<HorizontalLayout>();
    priceRow->setHorizontalAlign(HorizontalAlign::Right);
    priceRow->setVerticalAlign(VerticalAlign::Middle);
    priceRow->setPaddings(0, kPriceMargin, 0, 0);
    priceCell_->setLayout(priceRow);
    priceCell_->setHeight(stripHeight());
    price_->addStyleName(TEXT_STYLE);
    price_->setElided(true);
    priceCell_->addChild(price_);
    addChild(strip_);
    // Called last, since it goes through all three texts and the price cell. It also puts the
    // price cell on the strip, which is why that is not added above.
    layoutStrip();

    onTouch().add([this](runtime::TouchEvent& event) { handleTouch(event); });
}

GalleryItemRender::~GalleryItemRender() {
    // Off the strip the price cell is the tile's alone.
    if (!priceCell_->parent()) {
        delete priceCell_;
    }
}

void GalleryItemRender::setIconViews(int views) {
    // Any value other than kSizesOnly counts as sizes with price, so iconViews_ is never zero
    // through this setter and can be divided by.
    const int next = views == kSizesOnly ? kSizesOnly : kSizesAndPrice;
    if (next != iconViews_) {
        iconViews_ = next;
        layoutStrip();
        invalidate(InvalidData);
    }
}

std::shared_ptr<GalleryItem> GalleryItemRender::item() const {
    return data().value<std::shared_ptr<GalleryItem>>();
}

// Splits the tile's width evenly among the cells. In a 400 wide tile with 4 cells each is 100;
// with an icon of 26 a size text gets 74, and the price gets 100 - 10 = 90. The price cell joins
// or leaves the strip here, and is not deleted when it leaves.
void GalleryItemRender::layoutStrip() {
    const double cell = Data::GALLERY_ITEM_WID / iconViews_;
    for (Label* text : texts_) {
        text->setWidth(std::max(0.0, cell - iconSide()));
    }
    priceCell_->setWidth(cell);
    price_->setMaxWidth(std::max(0.0, cell - kPriceMargin));
    const bool withPrice = iconViews_ == kSizesAndPrice;
    if (withPrice && !priceCell_->parent()) {
        strip_->addChild(priceCell_);
    } else if (!withPrice && priceCell_->parent()) {
        priceCell_->removeFromParent();
    }
}

void GalleryItemRender::itemChanged() {
    const std::shared_ptr<GalleryItem> next = item();
    // Compares the pointers, so setting the same design again keeps its picture instead of loading
    // it anew.
    if (next != shown_) {
        shown_ = next;
        // A touch that began on the previous design must not select this one.
        touchId_ = -1;
        // From here on, what arrives for the previous design is not this one's.
        thumbnailSlot_.drop();
        thumbnail_->setTexture(nullptr);
        thumbnail_->setVisible(false);
        if (shown_) {
            loadThumbnail();
        }
    }
    showTexts();
}

// Without an item all texts are blanked. The final invalidate leads to a draw, where the new texts
// are measured.
void GalleryItemRender::showTexts() {
    const GalleryItem* shown = shown_.get();
    title_->setText(shown ? shown->nazva() : QString());
    texts_[0]->setText(shown ? shown->wid() : QString());
    texts_[1]->setText(shown ? shown->hei() : QString());
    texts_[2]->setText(shown ? shown->glub() : QString());
    price_->setText(shown ? shown->price() + QStringLiteral(" ") + shown->valuta : QString());
    invalidate(InvalidData);
}

void GalleryItemRender::draw() {
    fitStrip();
    LayoutGroup::draw();
}

void GalleryItemRender::fitStrip() {
    // The theme's look, taken once it has been given: the strip's texts are set from it below.
    if (!stripFormat_) {
        // Kept from the first draw on, so that every fit starts from the theme's size. Reading the
        // label again would start from the last reduced size, and the texts could never grow back.
        stripFormat_ = texts_[0]->textFormat();
    }
    const QFontMetricsF metrics(runtime::TextField::fontOf(*stripFormat_));
    const double cell = Data::GALLERY_ITEM_WID / iconViews_;
    double scale = 1;
    const auto fitInto = [&](const QString& text, double room) {
        const double needed = std::ceil(metrics.horizontalAdvance(text));
        // Text that fits leaves the scale alone. A cell without room is skipped, as it would bring
        // the scale to zero or below.
        if (needed > room && room > 0) {
            scale = std::min(scale, room / needed);
        }
    };
    for (Label* text : texts_) {
        fitInto(text->text(), cell - iconSide());
    }
    if (iconViews_ == kSizesAndPrice) {
        fitInto(price_->text(), cell - kPriceMargin);
    }
    runtime::TextFormat format = *stripFormat_;
    // All texts share the smallest scale: needs of 100 in a room of 74 and 100 in 90 give 0.74, so
    // size 16 becomes floor(11.84) = 11. The scale stops at kSmallestSizeScale, and beyond that
    // the labels elide.
    format.size = std::floor(format.size * std::max(scale, kSmallestSizeScale));
    for (Label* text : {texts_[0], texts_[1], texts_[2], price_}) {
        // This runs on each draw, so a format is set only where it differs.
        if (text->textFormat() != format) {
            text->setTextFormat(format);
        }
    }
}

void GalleryItemRender::selectionChanged() {
    setBackgroundSkin(Skin::flat(isSelected() ? kSelectedTileColor : kTileColor));
    // The title lies on the tile's band: the theme's grey reads on white, not on the dark blue.
    if (!titleFormat_) {
        // Taken before the selected colour is first applied, so that deselecting brings back the
        // theme's own colour.
        titleFormat_ = title_->textFormat();
    }
    runtime::TextFormat format = *titleFormat_;
    if (isSelected()) {
        format.color = kSelectedTitleColor;
    }
    title_->setTextFormat(format);
}

void GalleryItemRender::leftStage() {
    // The end of a touch may not reach a tile off the stage, and a stale id would make it ignore
    // new touches.
    touchId_ = -1;
}

// Needs shown_ to be set, which itemChanged() checks. A design without a thumbnail address keeps
// the empty box.
void GalleryItemRender::loadThumbnail() {
    if (!shown_->thumbUrl().isEmpty()) {
        thumbnailSlot_.ask(shown_->thumbUrl(), [this](const QImage& picture) { thumbnailLoaded(picture); });
    }
}

void GalleryItemRender::thumbnailLoaded(const QImage& picture) {
    // A failed load leaves the thumbnail hidden, as itemChanged() set it.
    if (picture.isNull()) {
        return;
    }
    thumbnail_->setTexture(runtime::Texture::fromImage(picture));
    thumbnail_->readjustSize();
    // Fitted into the box, centred, its proportions kept.
    const QSizeF box(pictureBox_->width(), pictureBox_->height());
    // A 300 by 300 picture in a 400 by 200 box becomes 200 by 200 and is placed at x = 100, y = 0.
    // Smaller pictures are enlarged by the same rule.
    const QSizeF fitted = QSizeF(picture.size()).scaled(box, Qt::KeepAspectRatio);
    thumbnail_->setWidth(fitted.width());
    thumbnail_->setHeight(fitted.height());
    thumbnail_->setPosition((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2);
    thumbnail_->setVisible(true);
}

// Follows one finger at a time: touchId_ is -1 when idle, takes the id of a touch that begins, and
// ignores other touches until that one ends. Disabling the tile drops the touch in progress.
void GalleryItemRender::handleTouch(runtime::TouchEvent& event) {
    const runtime::Touch& touch = event.touch();
    if (!isEnabled()) {
        touchId_ = -1;
        return;
    }
    if (touchId_ < 0) {
        if (touch.phase == runtime::TouchPhase::Began) {
            touchId_ = touch.id;
        }
        return;
    }
    if (touch.id != touchId_ || touch.phase != runtime::TouchPhase::Ended) {
        return;
    }
    // Freed before the scroll check, so the tile is ready for the next touch whichever way that
    // goes.
    touchId_ = -1;
    // A drag that scrolled the list is no choice.
    if (!Scroller::claimsTouch(this, touch.id)) {
        setSelected(true);
    }
}
