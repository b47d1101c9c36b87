#include "rovu/data/RovuBack.h"

#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Animatable.h"
#include "runtime/display/Image.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/TiledImage.h"

#include <cmath>

// Runs the background root's check once per frame of the background tree, for as long as the
// root exists (the juggler may outlive it, or go first when the stage is taken down).
class FrameCheck : public runtime::Animatable {
  public:
    explicit FrameCheck(RovuBack& back) : back_(&back) {}
    void advanceTime(double) override {
        if (RovuBack* back = back_.get()) {
            back->applyPendingSwitches();
        } else {
            leaveJuggler();
        }
    }

  private:
    runtime::ObjectRef<RovuBack> back_;
};

RovuBack::RovuBack(runtime::Juggler& juggler) {
    juggler.add(std::make_shared<FrameCheck>(*this));
}

RovuBack::~RovuBack() = default;

void RovuBack::createNew() {
    connection_ = Signals::backFonSignal.add(this, &RovuBack::onBackFon);
}

runtime::DisplayObject* RovuBack::picture() const {
    if (shown_ == Shown::Tile) {
        return tile_;
    }
    return photo_;
}

void RovuBack::onBackFon(const QString& command, const QString&, double a, double b,
                         runtime::TexturePtr texture) {
    if (command == Signals::SET_START_FON) {
        build();
    } else if (command == Signals::SET_SCHEME_ON) {
        Data::TILE = true;
        toTile_ = true;
    } else if (command == Signals::SET_SCHEME_OFF) {
        Data::TILE = false;
        toPhoto_ = true;
    } else if (command == Signals::SHOW_FADE_ON) {
        toFade_ = true;
    } else if (command == Signals::SHOW_FADE_OFF) {
        toLastMode_ = true;
    } else if (command == Signals::SET_FON_BACK_UPLOADED) {
        if (texture && photo_) {
            // A received picture replaces the photo at once, whatever the mode; asset textures are
            // shared and stay, a received one is let go.
            photoTexture_ = texture;
            photoIsReceived_ = true;
            showPhotoTexture(texture);
            baseScaleX_ = photo_->scaleX();
            baseScaleY_ = photo_->scaleY();
            reposition();
        }
    } else if (command == Signals::SET_FON_BACK_NET) {
        if (texture && photo_) {
            showPhotoTexture(texture);
            dx_ = dy_ = 0;
            reposition();
        }
    } else if (command == Signals::CHANGE_POS) {
        if (std::isfinite(a) && std::isfinite(b)) {
            dx_ = a;
            dy_ = b;
            reposition();
        }
    } else if (command == Signals::CHANGE_SCALE) {
        if (photo_ && std::isfinite(a) && a > 0) {
            photo_->setScaleX(baseScaleX_ * a);
            photo_->setScaleY(baseScaleY_ * a);
            reposition();
        }
    }
}

void RovuBack::build() {
    areaWidth_ = std::max(1.0, Data::STAGE_WID - Data::TABS_WIDTH);
    areaHeight_ = std::max(1.0, Data::STAGE_HEI);
    const auto& assets = Rovu::assets;
    photoTexture_ = assets ? assets->getTexture("backfon") : runtime::Texture::placeholder();
    fadeTexture_ = assets ? assets->getTexture("fade") : runtime::Texture::placeholder();
    tileTexture_ = assets ? assets->getTexture("pattern") : runtime::Texture::placeholder();
    photoIsReceived_ = false;

    removeChildren(0, -1, true);
    photo_ = addNew<runtime::Image>(photoTexture_);
    tile_ = addNew<runtime::TiledImage>(tileTexture_, areaWidth_, areaHeight_);
    tile_->setTileScale(kTileSide / std::max(1.0, tileTexture_->width()));
    showPhotoTexture(photoTexture_);
    switchTo(Shown::Photo);
    if (Data::TILE) {
        toTile_ = true;
    }
    reposition();
}

void RovuBack::showPhotoTexture(runtime::TexturePtr texture) {
    photo_->setTexture(std::move(texture));
    photo_->setScale(1);
    photo_->setWidth(areaWidth_);
    photo_->setHeight(areaHeight_);
}

void RovuBack::switchTo(Shown shown) {
    shown_ = shown;
    if (!photo_ || !tile_) {
        return;
    }
    tile_->setVisible(shown == Shown::Tile);
    photo_->setVisible(shown == Shown::Photo || shown == Shown::Fade);
    if (shown == Shown::Photo) {
        showPhotoTexture(photoTexture_);
    } else if (shown == Shown::Fade) {
        showPhotoTexture(fadeTexture_);
    }
    reposition();
}

void RovuBack::applyPendingSwitches() {
    if (!photo_) {
        return;
    }
    // In this order, so that a pending fade wins over the tile and the photo.
    if (toTile_) {
        toTile_ = false;
        switchTo(Shown::Tile);
    }
    if (toPhoto_) {
        toPhoto_ = false;
        switchTo(Shown::Photo);
    }
    if (toFade_) {
        toFade_ = false;
        switchTo(Shown::Fade);
    }
    if (toLastMode_) {
        toLastMode_ = false;
        (Data::TILE ? toTile_ : toPhoto_) = true;
    }
}

void RovuBack::reposition() {
    for (runtime::DisplayObject* picture :
         {static_cast<runtime::DisplayObject*>(photo_), static_cast<runtime::DisplayObject*>(tile_)}) {
        if (picture) {
            picture->setPosition(Data::CENTER_X - (picture->width() / 2 + dx_),
                                 Data::CENTER_Y - (picture->height() / 2 + dy_));
        }
    }
}
