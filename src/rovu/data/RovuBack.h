#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"
#include "runtime/signal/Signal.h"

#include <QString>

#include <memory>

namespace runtime {
class Image;
class Juggler;
class TiledImage;
}  // namespace runtime

// The background tree's root: one full-area picture behind the 3D model and the scheme — the room
// photograph in interior mode, the blueprint tile in blueprint mode, a plain fade in 3D mode. Mode
// switches take effect on the background tree's next frame.
class RovuBack : public runtime::Sprite {
  public:
    // The per-frame check runs on this juggler (the background tree's, which never stops).
    explicit RovuBack(runtime::Juggler& juggler);
    ~RovuBack() override;

    // Side of one blueprint tile, in points.
    static constexpr double kTileSide = 200;

    // Subscribes to backFonSignal; the start-up calls it before the background tree starts.
    void createNew();

    enum class Shown { None, Photo, Tile, Fade };
    Shown shown() const { return shown_; }
    // The picture on show and its offset (for tests and the positioning panel).
    runtime::DisplayObject* picture() const;
    QPointF offset() const { return QPointF(dx_, dy_); }

    // One frame's check of the pending switches.
    void applyPendingSwitches();

  private:
    void onBackFon(const QString& command, const QString& text, double a, double b,
                   runtime::TexturePtr texture);
    void build();
    void showPhotoTexture(runtime::TexturePtr texture);
    void reposition();
    void switchTo(Shown shown);

    runtime::ScopedConnection connection_;

    runtime::Image* photo_ = nullptr;      // photo and fade, stretched over the area
    runtime::TiledImage* tile_ = nullptr;  // the blueprint tile
    runtime::TexturePtr photoTexture_;
    runtime::TexturePtr fadeTexture_;
    runtime::TexturePtr tileTexture_;
    bool photoIsReceived_ = false;
    double areaWidth_ = 0;
    double areaHeight_ = 0;
    double dx_ = 0;
    double dy_ = 0;
    double baseScaleX_ = 1;  // the picture's scale when the last received picture was set
    double baseScaleY_ = 1;
    Shown shown_ = Shown::None;

    bool toTile_ = false;
    bool toPhoto_ = false;
    bool toFade_ = false;
    bool toLastMode_ = false;
};
