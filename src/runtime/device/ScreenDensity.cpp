/*
 * Chooses the size of a point from the screen's diagonal in inches and derives the scale from it.
 */
#include "runtime/device/ScreenDensity.h"

#include <algorithm>
#include <cmath>

namespace runtime {

ScreenDensity ScreenDensity::of(QSize pixels, int dpi) {
    const double density = dpi > 0 ? dpi : kPointsPerInchInHand;
    const double inchesAcross = std::hypot(pixels.width(), pixels.height()) / density;
    const double pointsPerInch =
        inchesAcross >= kSmallestMonitorInches ? kPointsPerInchOnDesk : kPointsPerInchInHand;
    ScreenDensity result;
    // In the hand at 420 dpi: 420 / 160 = 2.625, rounded to 2.65, so layoutDpi is 424.
    result.contentScale = std::max(0.05, std::round(density / pointsPerInch * 20) / 20);
    result.layoutDpi = result.contentScale * kPointsPerInchInHand;
    return result;
}

}  // namespace runtime
