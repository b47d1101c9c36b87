#pragma once

namespace runtime {
class DisplayObject;
class Image;
}  // namespace runtime

// The result step's captures of the four drawing layers, darkened. Each capture replaces and
// deletes the pictures of the one before, so one set exists at a time.
class ScreenCaster {
  public:
    ScreenCaster() = default;
    ~ScreenCaster();
    ScreenCaster(const ScreenCaster&) = delete;
    ScreenCaster& operator=(const ScreenCaster&) = delete;

    // The tint every capture is multiplied by.
    static constexpr unsigned kTint = 0x333333;

    // Captures the layers; the content, outline and door layers are left visible.
    void drawAll(runtime::DisplayObject* content, runtime::DisplayObject* outline,
                 runtime::DisplayObject* doors, runtime::DisplayObject* doorsOutline);

    // The pictures of the last capture (nullptr before the first). They belong to the caster; a
    // caller may place them in a container until the next capture.
    runtime::Image* contentImage() const { return images_[0]; }
    runtime::Image* outlineImage() const { return images_[1]; }
    runtime::Image* doorImage() const { return images_[2]; }
    runtime::Image* doorOutlineImage() const { return images_[3]; }

  private:
    void release();

    runtime::Image* images_[4] = {nullptr, nullptr, nullptr, nullptr};
};
