#pragma once

#include <QSize>

namespace runtime {

// How the program's points map to a screen. Points are what the layout and the control toolkit
// measure in. On a screen held in the hand a point is 1/160 inch, as the mobile platforms count
// it; a monitor (13 inches across and more) is seen from about twice as far, and there a point is
// 1/96 inch, as desktop systems count it, so controls and texts look as large from the chair as
// on a phone in the hand.
struct ScreenDensity {
    static constexpr double kPointsPerInchInHand = 160;
    static constexpr double kPointsPerInchOnDesk = 96;
    static constexpr double kSmallestMonitorInches = 13;

    // Pixels per point, a multiple of 1/20.
    double contentScale = 1;
    // The pixels of one inch as the layout counts inches (160 points): the screen's density in
    // the hand, and more on a monitor.
    double layoutDpi = 160;

    // For a screen of that many pixels at that density (0: unknown, taken as 160).
    static ScreenDensity of(QSize pixels, int dpi);
};

}  // namespace runtime
