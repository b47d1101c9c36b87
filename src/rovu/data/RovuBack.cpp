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

#include <algorithm>
#include <cmath>

namespace {

runtime::TexturePtr assetTexture(const QString& name) {
    return Rovu::assets ? Rovu::assets->getTexture(name) : runtime::Texture::placeholder();
}

bool hasPicture(const runtime::TexturePtr& texture) {
    return texture && texture->width() > 0 && texture->height() > 0;
}

}  // namespace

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

runtime::TexturePtr RovuBack::shownTexture() const {
    if (!photo_) {
        return nullptr;
    }
    return shown_ == Shown::Tile ? tile_->texture() : photo_->texture();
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
    } else if (!photo_) {
        // The commands below act on the built picture.
    } else if (command == Signals::SET_FON_BACK_UPLOADED) {
        if (hasPicture(texture)) {
            // The received picture becomes the photo; the one received before is let go here (the
            // asset photo stays in the store). It starts unscaled, covering the area.
            photoTexture_ = texture;
            showStretched(texture, Shown::Photo);
            picture_->setScale(1);
            reposition();
        }
    } else if (command == Signals::SET_FON_BACK_NET) {
        if (hasPicture(texture)) {
            showStretched(texture, Shown::Photo);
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
        if (std::isfinite(a)) {
            picture_->setScale(std::max(a, kMinScale));
            reposition();
        }
    }
}

void RovuBack::build() {
    areaWidth_ = std::max(1.0, Data::STAGE_WID - Data::TABS_WIDTH);
    // Centred on the drawing, which ends above the banners' room: that much taller, the picture
    // still reaches the foot of the stage.
    areaHeight_ = std::max(1.0, Data::STAGE_HEI + Data::BANNER_HEIGHT);
    photoTexture_ = assetTexture("backfon");
    fadeTexture_ = assetTexture("fade");
    tileTexture_ = assetTexture("pattern");

    removeChildren(0, -1, true);
    picture_ = addNew<runtime::Sprite>();
    photo_ = picture_->addNew<runtime::Image>(photoTexture_);
    tile_ = picture_->addNew<runtime::TiledImage>(tileTexture_, areaWidth_, areaHeight_);
    tile_->setTileScale(kTileSide / std::max(1.0, tileTexture_->width()));
    dx_ = dy_ = 0;
    switchTo(Shown::Photo);
    if (Data::TILE) {
        toTile_ = true;
    }
    reposition();
}

void RovuBack::showStretched(const runtime::TexturePtr& texture, Shown shown) {
    photo_->setTexture(texture);
    photo_->readjustSize();
    photo_->setWidth(areaWidth_);
    photo_->setHeight(areaHeight_);
    photo_->setVisible(true);
    tile_->setVisible(false);
    shown_ = shown;
}

void RovuBack::switchTo(Shown shown) {
    if (shown == Shown::Tile) {
        tile_->setVisible(true);
        photo_->setVisible(false);
        shown_ = Shown::Tile;
    } else {
        showStretched(shown == Shown::Fade ? fadeTexture_ : photoTexture_, shown);
    }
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
    // The centre goes to the drawing area's centre less the offset.
    const double scale = picture_->scale();
    picture_->setPosition(Data::CENTER_X - (areaWidth_ * scale / 2 + dx_),
                          Data::CENTER_Y - (areaHeight_ * scale / 2 + dy_));
}
