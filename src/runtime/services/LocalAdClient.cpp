/*
 * Draws a labelled banner in a host sprite and reports the outcome through events. show() checks
 * its arguments, measures the banner against the current screen, removes the old banner and adds
 * the new one. show() and bannerSize() both take their sizes from measure(), so the room an
 * application leaves matches what is drawn. At most one banner is kept, in banner_, until
 * removeBanner() clears it.
 */
#include "runtime/services/LocalAdClient.h"

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace runtime {

namespace {

const QColor kGround(0x30, 0x30, 0x30);
const QColor kEdge(0x8A, 0x8A, 0x8A);
const QColor kText(0xF0, 0xF0, 0xF0);

// The banner's size in 1/160 inch, or an empty size for an unknown code.
QSizeF unitsOf(int sizeCode, QSizeF screenUnits) {
    switch (sizeCode) {
        case LocalAdClient::Banner:
            return {320, 50};
        case LocalAdClient::Leaderboard:
            return {728, 90};
        case LocalAdClient::SmartBanner: {
            // As wide as the screen in whole units, as an advertising client measures it.
            const double h = screenUnits.height();
            // The height goes by the screen's height in units: up to 400 gives 32, up to 720 gives
            // 50, above that 90. A screen of 411.4 by 731 units gets 411 by 90.
            return {std::floor(screenUnits.width()), h <= 400 ? 32.0 : h <= 720 ? 50.0 : 90.0};
        }
        default:
            return {};
    }
}

bool isPlacement(int code) {
    return code == LocalAdClient::Start || code == LocalAdClient::Centre || code == LocalAdClient::End;
}

// Where a banner of that extent lies along a side of that length.
double place(int code, double extent, double length) {
    switch (code) {
        case LocalAdClient::Start:
            return 0;
        case LocalAdClient::Centre:
            // An extent of 320 along 375 leaves 55, so the banner starts at 27.5, rounded to 28.
            return std::round((length - extent) / 2);
        // Reached for End only, as show() has refused other codes through isPlacement().
        default:
            return length - extent;
    }
}

Sprite* makeBanner(QSizeF size, const QString& label) {
    auto* banner = new Sprite;
    banner->setName("ad banner");
    banner->setTouchable(false);
    banner->addNew<Quad>(size.width(), size.height(), kEdge);
    // Inset by 1 on each side, so the quad beneath shows as a border one point wide.
    banner->addNew<Quad>(size.width() - 2, size.height() - 2, kGround)->setPosition(1, 1);
    TextFormat format;
    // Heights of 32 and 50 give 9.6 and 15; 90 would give 27 and is held at 16.
    format.size = std::clamp(size.height() * 0.3, 8.0, 16.0);
    format.color = kText;
    banner->addNew<TextField>(size.width(), size.height(), label, format);
    return banner;
}

}  // namespace

LocalAdClient::LocalAdClient(Sprite& host, ScreenMetrics metrics)
    : host_(&host), metrics_(std::move(metrics)) {}

LocalAdClient::~LocalAdClient() {
    removeBanner();
}

std::optional<AdError> LocalAdClient::initialise() {
    initialised_ = true;
    events_.dispatch(INIT_OK);
    return std::nullopt;
}

std::optional<AdError> LocalAdClient::show(const QString& unitId, int sizeCode, int horizontalPlacement,
                                           int verticalPlacement) {
    if (!initialised_) {
        return AdError{1, QStringLiteral("the client is not initialised")};
    }
    if (unitId.isEmpty()) {
        return AdError{2, QStringLiteral("no banner unit")};
    }
    const Measured banner = measure(sizeCode);
    if (banner.units.isEmpty()) {
        return AdError{3, QStringLiteral("unknown banner size %1").arg(sizeCode)};
    }
    if (!isPlacement(horizontalPlacement) || !isPlacement(verticalPlacement)) {
        return AdError{
            4, QStringLiteral("unknown placement %1, %2").arg(horizontalPlacement).arg(verticalPlacement)};
    }

    // From here the call is accepted. A refused call leaves the old banner in place, but a banner
    // that does not fit, or has no host, still removes the old one and reports its failure as an
    // event, not as an error.
    removeBanner();
    Sprite* host = host_.get();
    if (!host || !banner.fits) {
        events_.dispatch(BANNER_SHOW_FAIL);
        return std::nullopt;
    }
    Sprite* shown =
        makeBanner(banner.points,
                   QStringLiteral("Ad %1 \u00d7 %2").arg(banner.units.width()).arg(banner.units.height()));
    shown->setPosition(place(horizontalPlacement, banner.points.width(), banner.screen.width()),
                       place(verticalPlacement, banner.points.height(), banner.screen.height()));
    host->addChild(shown);
    // Set before the event, so a listener that asks bannerArea() finds the new banner.
    banner_ = shown;
    events_.dispatch(BANNER_SHOW_OK);
    return std::nullopt;
}

std::optional<AdError> LocalAdClient::hide() {
    removeBanner();
    return std::nullopt;
}

LocalAdClient::Measured LocalAdClient::measure(int sizeCode) const {
    const Screen screen = metrics_ ? metrics_() : Screen{};
    const double perUnit = screen.pointsPerUnit > 0 ? screen.pointsPerUnit : 1;
    Measured m;
    m.screen = screen.size;
    // With 2 points a unit, a 750 by 1334 screen is 375 by 667 units; a SmartBanner is then 375 by
    // 50 units, or 750 by 100 points, and fits.
    m.units = unitsOf(sizeCode, screen.size / perUnit);
    m.points = QSizeF(std::round(m.units.width() * perUnit), std::round(m.units.height() * perUnit));
    m.fits = !m.units.isEmpty() && m.points.width() <= screen.size.width() &&
             m.points.height() <= screen.size.height();
    return m;
}

QSizeF LocalAdClient::bannerSize(int sizeCode) const {
    const Measured banner = measure(sizeCode);
    return banner.fits ? banner.points : QSizeF();
}

std::optional<QRectF> LocalAdClient::bannerArea() const {
    const DisplayObject* banner = banner_.get();
    if (!banner) {
        return std::nullopt;
    }
    return banner->getBounds(nullptr);
}

void LocalAdClient::removeBanner() {
    if (DisplayObject* banner = banner_.get()) {
        banner->removeFromParent(true);
    }
    banner_.reset();
}

}  // namespace runtime
