#pragma once

#include <QImage>

#include <cstdint>

namespace paintkit {

// Last touches on painted pictures: a soft blur and a fine grain, which keep large gradients from
// banding once they are saved as JPEG and take the drawn look off the room pictures.
class ImageFinish {
  public:
    // Box blur of the given radius, three passes (close to a Gaussian). wrap: the picture tiles, so
    // the blur reads across the opposite edge.
    static void blur(QImage& image, int radius, bool wrap = false);
    // Adds grain of up to +-amount (0..255) to each channel, the same value on all three.
    static void grain(QImage& image, int amount, std::uint32_t seed);
};

}  // namespace paintkit
