/*
 * Draws one list row and follows it as the renderer is reused: a changed row, index or owner marks
 * the data invalid, and the next draw asks the slot for the picture. The answer files its size
 * under the index, then is shown or, while the list scrolls, parked until the scroll completes.
 * Showing it marks the size invalid, so another draw measures the row with that size. Taps and
 * keys both end in setSelected.
 */
#include "iface/theme/VuskItemRenderer.h"

#include "iface/theme/ThumbnailLoader.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/display/Tween.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double kUnloadedWidth = 100;
constexpr double kUnloadedHeight = 50;

std::shared_ptr<ThumbnailLoader>& defaultLoaderSlot() {
    static std::shared_ptr<ThumbnailLoader> loader;
    return loader;
}

}  // namespace

VuskItemRenderer::VuskItemRenderer(std::shared_ptr<ThumbnailLoader> loader)
    : thumbnailSlot_(loader ? std::move(loader) : defaultLoader()),
      band_(new runtime::Quad(kUnloadedWidth, Data::ITEM_RENDER_HEI, kBandColor)) {
    onTouch().add([this](runtime::TouchEvent& event) { handleTouch(event); });
    setFocusable(true);
}

bool VuskItemRenderer::keyPressed(Qt::Key key) {
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    // As a tap: choosing the row already chosen changes nothing.
    if (!isSelected()) {
        setSelected(true);
    }
    return true;
}

VuskItemRenderer::~VuskItemRenderer() {
    // Off the stage the band is kept off the renderer, so nothing else deletes it.
    if (band_->parent() != this) {
        delete band_;
    }
}

// Renderers already built keep the loader they took in their constructor.
void VuskItemRenderer::setDefaultLoader(std::shared_ptr<ThumbnailLoader> loader) {
    defaultLoaderSlot() = std::move(loader);
}

const std::shared_ptr<ThumbnailLoader>& VuskItemRenderer::defaultLoader() {
    return defaultLoaderSlot();
}

// Keyed by position, not by row, and shared by the renderers: a row that comes back into view
// measures at its former size before its picture has arrived again.
std::map<int, QSizeF>& VuskItemRenderer::naturalSizes() {
    static std::map<int, QSizeF> sizes;
    return sizes;
}

std::shared_ptr<ListItem> VuskItemRenderer::row() const {
    return data().value<std::shared_ptr<ListItem>>();
}

void VuskItemRenderer::initialize() {
    thumbnail_ = addNew<runtime::Image>(nullptr);
    thumbnail_->setVisible(false);
}

void VuskItemRenderer::enteredStage() {
    // At index 0 the band lies under the thumbnail; the marker, added last, lies over both.
    addChildAt(band_, 0);
    if (preloader) {
        marker_ = addNew<runtime::Image>(preloader);
        marker_->setWidth(Data::ITEM_RENDER_HEI);
        marker_->setHeight(Data::ITEM_RENDER_HEI);
        marker_->setAlpha(kMarkerAlpha);
        marker_->setPosition(0, 0);
    }
}

void VuskItemRenderer::leftStage() {
    if (marker_) {
        marker_->removeFromParent(true);
        marker_ = nullptr;
    }
    // Taken out but not deleted, so that enteredStage can add the same band again; until then the
    // destructor has to free it.
    removeChild(band_);
    touchId_ = -1;
}

void VuskItemRenderer::itemChanged() {
    const bool newOwner = owner() != watchedOwner_;
    if (newOwner) {
        watchOwner();
    }
    const std::shared_ptr<ListItem> next = row();
    const bool newRow = next != shownRow_;
    // The same row at the same index keeps its picture. If the same row moves from index 3 to 4 it
    // loads again, which files its size under 4, but a touch in progress goes on.
    if (!newOwner && !newRow && index() == shownIndex_) {
        return;
    }
    if (newRow) {
        touchId_ = -1;
    }
    shownRow_ = next;
    shownIndex_ = index();
    // From here on, what arrives for the previous load is not this row's.
    thumbnailSlot_.drop();
    waiting_ = QImage();
    invalidate(runtime::ui::InvalidData);
}

void VuskItemRenderer::watchOwner() {
    watchedOwner_ = owner();
    auto* scroller = dynamic_cast<runtime::ui::Scroller*>(watchedOwner_);
    scroller_ = scroller;
    // The former list's signals must no longer reach this row. An owner that is not a Scroller
    // leaves both connections empty, and arrivals are then shown at once.
    scrollStarted_.disconnect();
    scrollCompleted_.disconnect();
    if (scroller) {
        scrollStarted_ = scroller->scrollStarted().add([this] { touchId_ = -1; });
        scrollCompleted_ = scroller->scrollCompleted().add([this] { scrollCompleted(); });
    }
}

void VuskItemRenderer::selectionChanged() {
    band_->setColor(isSelected() ? kSelectedBandColor : kBandColor);
}

void VuskItemRenderer::draw() {
    if (isInvalid(runtime::ui::InvalidData)) {
        // The old fade ends and the thumbnail is hidden before the ask, because a loader may
        // answer within the call; hiding afterwards would cover the new picture.
        endFade();
        if (shownRow_) {
            thumbnail_->setVisible(false);
            loadThumbnail();
        } else {
            thumbnail_->setTexture(nullptr);
            thumbnail_->setVisible(false);
        }
    }
    measure();
    // Uses the actual size, so it has to follow measure.
    placeThumbnail();
    band_->setWidth(actualWidth());
}

void VuskItemRenderer::measure() {
    QSizeF natural(kUnloadedWidth, kUnloadedHeight);
    if (const auto it = naturalSizes().find(index()); it != naturalSizes().end()) {
        natural = it->second;
    }
    saveMeasurements(natural.width(), natural.height());
}

void VuskItemRenderer::placeThumbnail() {
    if (thumbnail_->texture()) {
        thumbnail_->setPosition(kMargin, kMargin);
        // A row of 100 x 50 gives a picture of 96 x 46 at (2, 2); a row narrower than 4 points
        // gives 0, not a negative width.
        thumbnail_->setWidth(std::max(0.0, actualWidth() - 2 * kMargin));
        thumbnail_->setHeight(std::max(0.0, actualHeight() - 2 * kMargin));
    }
}

void VuskItemRenderer::loadThumbnail() {
    thumbnailSlot_.ask(shownRow_->thumbURL, [this](const QImage& picture) { thumbnailLoaded(picture); });
}

void VuskItemRenderer::thumbnailLoaded(const QImage& picture) {
    if (picture.isNull()) {
        // The band shows alone.
        invalidate(runtime::ui::InvalidSize);
        return;
    }
    // Stored even while the list scrolls, so a measurement made before the picture is shown
    // already uses it. An index below 0 stores nothing.
    if (index() >= 0) {
        naturalSizes()[index()] = picture.size();
    }
    if (runtime::ui::Scroller* scroller = scroller_.get(); scroller && scroller->isScrolling()) {
        waiting_ = picture;
        return;
    }
    showThumbnail(picture);
}

void VuskItemRenderer::scrollCompleted() {
    if (!waiting_.isNull()) {
        // Emptied before showing, so the next completed scroll does not show the same picture
        // again.
        const QImage picture = std::exchange(waiting_, QImage());
        showThumbnail(picture);
    }
}

void VuskItemRenderer::showThumbnail(const QImage& picture) {
    thumbnail_->setTexture(runtime::Texture::fromImage(picture));
    thumbnail_->readjustSize();
    thumbnail_->setAlpha(0);
    thumbnail_->setVisible(true);
    placeThumbnail();
    endFade();
    if (runtime::ui::Toolkit* kit = toolkit()) {
        fade_ = kit->juggler().tween(thumbnail_, kFadeSeconds, runtime::Transition::EaseOut);
        fade_->fadeTo(1).onComplete([this] { fade_.reset(); });
    } else {
        // Without a toolkit there is no clock to run the fade.
        thumbnail_->setAlpha(1);
    }
    // Only the size is marked: marking the data would make the next draw hide the picture and load
    // it again.
    invalidate(runtime::ui::InvalidSize);
}

void VuskItemRenderer::endFade() {
    if (fade_) {
        // Jumps to the end; completing lets go of it.
        const std::shared_ptr<runtime::Tween> fade = fade_;
        // The local copy keeps the tween alive while its completion handler resets fade_ in the
        // middle of this call.
        fade->advanceTime(fade->totalTime());
        fade_.reset();
    }
}

void VuskItemRenderer::handleTouch(runtime::TouchEvent& event) {
    const runtime::Touch& touch = event.touch();
    // One finger is followed at a time: -1 means none, and until that finger ends, other touches
    // are ignored.
    if (touchId_ < 0) {
        if (touch.phase == runtime::TouchPhase::Began) {
            touchId_ = touch.id;
        }
        return;
    }
    if (touch.id != touchId_ || touch.phase != runtime::TouchPhase::Ended) {
        return;
    }
    touchId_ = -1;
    const bool inside = QRectF(0, 0, actualWidth(), actualHeight()).contains(touch.locationIn(this));
    // A press that stopped a scrolling list is no tap either.
    if (inside && !isSelected() && !runtime::ui::Scroller::claimsTouch(this, touch.id)) {
        setSelected(true);
    }
}
