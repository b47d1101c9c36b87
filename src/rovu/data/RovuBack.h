#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"
#include "runtime/signal/Signal.h"

#include <QPointF>
#include <QString>

namespace runtime {
class Image;
class Juggler;
class TiledImage;
}  // namespace runtime

// The background tree's root: one full-area picture behind the 3D model and the scheme — the room
// photograph in interior mode, the blueprint tile in blueprint mode, a plain fade in 3D mode.
//
// Driven by backFonSignal. Mode switches ("set sheme", "set off", "show fade on/off") take effect
// on the background tree's next frame; leaving 3D mode takes two frames. A received picture ("set
// back uploaded", "set from net") shows at once, whatever the mode, until the next switch.
//
// The picture covers the area (the drawing width by the stage height) at scale 1, whatever its
// texture's size; the positioning panel moves its centre off the drawing area's centre and scales
// it from that size. Only the last received picture is held; asset textures are shared and stay.
class RovuBack : public runtime::Sprite {
  public:
    // The per-frame check runs on this juggler (the background tree's, which never stops).
    explicit RovuBack(runtime::Juggler& juggler);
    ~RovuBack() override;

    // Side of one blueprint tile, in points.
    static constexpr double kTileSide = 200;
    // The smallest scale "change scale" gives: a size slider at 0 leaves a picture to see.
    static constexpr double kMinScale = 0.05;

    // Subscribes to backFonSignal; the start-up calls it before the background tree starts.
    void createNew();

    enum class Shown { None, Photo, Tile, Fade };
    // What the picture shows; None until "set start fonsss" built it.
    Shown shown() const { return shown_; }
    // The picture (null before it is built), the texture it shows and its offset.
    runtime::DisplayObject* picture() const { return picture_; }
    runtime::TexturePtr shownTexture() const;
    QPointF offset() const { return QPointF(dx_, dy_); }

    // One frame's check of the pending switches.
    void applyPendingSwitches();

  private:
    void onBackFon(const QString& command, const QString& text, double a, double b,
                   runtime::TexturePtr texture);
    void build();
    // Shows a texture stretched over the area, in place of the tile.
    void showStretched(const runtime::TexturePtr& texture, Shown shown);
    void switchTo(Shown shown);
    void reposition();

    runtime::ScopedConnection connection_;

    runtime::Sprite* picture_ = nullptr;   // carries the offset and the scale
    runtime::Image* photo_ = nullptr;      // photo and fade, stretched over the area
    runtime::TiledImage* tile_ = nullptr;  // the blueprint tile over the area
    runtime::TexturePtr photoTexture_;
    runtime::TexturePtr fadeTexture_;
    runtime::TexturePtr tileTexture_;
    double areaWidth_ = 0;
    double areaHeight_ = 0;
    double dx_ = 0;
    double dy_ = 0;
    Shown shown_ = Shown::None;

    bool toTile_ = false;
    bool toPhoto_ = false;
    bool toFade_ = false;
    bool toLastMode_ = false;
};
