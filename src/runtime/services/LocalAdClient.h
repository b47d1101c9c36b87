#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/services/AdClient.h"

#include <QSizeF>

#include <functional>

namespace runtime {

class DisplayObject;
class Sprite;

// Stands in for a platform's banner advertising: a labelled placeholder rectangle of the banner's
// size, the topmost child of a display tree's root while it is shown. It takes no touches, so the
// controls under it stay usable.
//
// Sizes are in units of 1/160 inch, as the platforms' own: size code 1 is a banner of 320 x 50,
// 3 a leaderboard of 728 x 90, 5 a smart banner as wide as the screen and 32, 50 or 90 high on
// screens up to 400, up to 720 and over 720 units high. Placement codes: horizontally 10 left,
// 11 centre, 12 right; vertically 10 top, 11 middle, 12 bottom.
//
// show() refuses, with an error, calls before initialise(), an empty unit id and unknown codes. A
// banner that does not fit the screen, or a host that is gone, is reported as BANNER_SHOW_FAIL;
// a shown one as BANNER_SHOW_OK.
class LocalAdClient : public AdClient {
  public:
    // The host tree's size in points, and points per 1/160 inch; read at every show.
    struct Screen {
        QSizeF size;
        double pointsPerUnit = 1;
    };
    using ScreenMetrics = std::function<Screen()>;

    enum SizeCode { Banner = 1, Leaderboard = 3, SmartBanner = 5 };
    enum Placement { Start = 10, Centre = 11, End = 12 };

    LocalAdClient(Sprite& host, ScreenMetrics metrics);
    ~LocalAdClient() override;
    LocalAdClient(const LocalAdClient&) = delete;
    LocalAdClient& operator=(const LocalAdClient&) = delete;

    std::optional<AdError> initialise() override;
    std::optional<AdError> show(const QString& unitId, int sizeCode, int horizontalPlacement,
                                int verticalPlacement) override;
    std::optional<AdError> hide() override;
    std::optional<QRectF> bannerArea() const override;
    QSizeF bannerSize(int sizeCode) const override;

    // The banner shown now, or nullptr.
    DisplayObject* banner() const { return banner_.get(); }

  private:
    // A banner of a size code on the screen as it is now.
    struct Measured {
        QSizeF units;  // 1/160 inch; empty for an unknown code
        QSizeF points;
        QSizeF screen;  // the host tree's size in points
        bool fits = false;
    };
    Measured measure(int sizeCode) const;
    void removeBanner();

    ObjectRef<Sprite> host_;
    ScreenMetrics metrics_;
    ObjectRef<DisplayObject> banner_;
    bool initialised_ = false;
};

}  // namespace runtime
