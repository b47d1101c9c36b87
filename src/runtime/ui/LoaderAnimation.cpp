/*
 * Steps one child image through a set of textures. A repeating juggler call only advances the
 * frame index and invalidates; draw() then shows that frame and measures the control from it.
 * Entering the stage starts the call and leaving it stops it.
 */
#include "runtime/ui/LoaderAnimation.h"

#include "runtime/display/DelayedCall.h"
#include "runtime/display/Image.h"
#include "runtime/display/Juggler.h"
#include "runtime/ui/Toolkit.h"

#include <cmath>

namespace runtime::ui {

LoaderAnimation::LoaderAnimation() {
    setHitsEmptyArea(false);
}

LoaderAnimation::~LoaderAnimation() {
    // The repeating call captures this, so it must not outlive the object.
    stop();
}

void LoaderAnimation::setFrames(std::vector<TexturePtr> frames, double textureScale) {
    frames_.clear();
    for (auto& frame : frames) {
        if (frame) {
            // Null textures are dropped, so draw() can dereference whichever frame it picks.
            frames_.push_back(std::move(frame));
        }
    }
    textureScale_ = std::isfinite(textureScale) && textureScale > 0 ? textureScale : 1;
    current_ = 0;
    invalidate(InvalidData);
    // Restarting also covers a frame count that crosses two: start() makes no call for fewer.
    if (isOnStage() && isInitialized()) {
        stop();
        start();
    }
}

void LoaderAnimation::setFramesPerSecond(double fps) {
    if (std::isfinite(fps) && fps > 0 && fps != fps_) {
        fps_ = fps;
        // The interval is passed once, when the call is made, so a new rate needs a new call; the
        // current frame stays.
        if (isPlaying()) {
            stop();
            start();
        }
    }
}

void LoaderAnimation::enteredStage() {
    start();
}

void LoaderAnimation::leftStage() {
    stop();
}

void LoaderAnimation::start() {
    if (ticker_ || frames_.size() < 2 || !toolkit()) {
        return;
    }
    ticker_ = toolkit()->juggler().repeatCall(
        [this] {
            current_ = (current_ + 1) % int(frames_.size());
            invalidate(InvalidData);
        },
        1 / fps_, 0, this);
}

void LoaderAnimation::stop() {
    if (ticker_) {
        ticker_->cancel();
        ticker_.reset();
    }
}

void LoaderAnimation::draw() {
    if (frames_.empty()) {
        saveMeasurements(0, 0);
        if (image_) {
            image_->setVisible(false);
        }
        return;
    }
    const TexturePtr& frame = frames_[std::size_t(current_) % frames_.size()];
    if (!image_) {
        image_ = new Image(frame);
        image_->setTouchable(false);
        addChild(image_);
    } else {
        image_->setTexture(frame);
    }
    image_->setVisible(true);
    image_->readjustSize();
    const double w = frame->width() / textureScale_;
    const double h = frame->height() / textureScale_;
    saveMeasurements(w, h);
    // An explicit size wins over the measured one, and the image is stretched to it.
    image_->setWidth(actualWidth());
    image_->setHeight(actualHeight());
}

}  // namespace runtime::ui
