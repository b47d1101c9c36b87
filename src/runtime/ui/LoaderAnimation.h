#pragma once

#include "runtime/display/Texture.h"
#include "runtime/ui/Control.h"

#include <memory>
#include <vector>

namespace runtime {
class DelayedCall;
class Image;
}  // namespace runtime

namespace runtime::ui {

// A busy indicator: pictures shown one after another on the front juggler while it is on the
// stage; it stands still off the stage.
class LoaderAnimation : public Control {
  public:
    LoaderAnimation();
    ~LoaderAnimation() override;
    StyleKind styleKind() const override { return styleKindOf<LoaderAnimation>(); }

    // textureScale: the frames' pixels per point.
    void setFrames(std::vector<TexturePtr> frames, double textureScale = 1);
    void setFramesPerSecond(double fps);
    int currentFrame() const { return current_; }
    int frameCount() const { return int(frames_.size()); }
    bool isPlaying() const { return ticker_ != nullptr; }

  protected:
    void draw() override;
    void enteredStage() override;
    void leftStage() override;

  private:
    void start();
    void stop();

    std::vector<TexturePtr> frames_;
    double textureScale_ = 1;
    double fps_ = 12;
    int current_ = 0;
    Image* image_ = nullptr;
    std::shared_ptr<DelayedCall> ticker_;
};

}  // namespace runtime::ui
