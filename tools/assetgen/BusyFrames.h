#pragma once

#include <QImage>

#include <vector>

namespace assetgen {

// The busy pictures of the "export" atlas: the spinner of the modal loader and the picture shown while
// an order is being sent. Both sit on a dark rounded plate, so they read over a dimmed screen and over
// a light alert alike.
class BusyFrames {
  public:
    static constexpr int kSteps = 12;
    static constexpr int kSpinnerSize = 96;

    // kSteps frames of the spinner; frame i has its bright spoke at i o'clock.
    static std::vector<QImage> spinner();
    // An envelope on its way: the order is being sent.
    static QImage sending();
};

}  // namespace assetgen
