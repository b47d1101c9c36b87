/*
 * Keeps a local width and height and turns outer sizes into them by dividing by the scale's
 * magnitude; both setters end in setSize, which announces the change before storing it.
 */
#include "runtime/display/SizedObject.h"

#include <algorithm>
#include <cmath>

namespace runtime {

void SizedObject::setSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) {
        return;
    }
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width != width_ || height != height_) {
        areaWillChange();
        width_ = width;
        height_ = height;
    }
}

void SizedObject::setWidth(double width) {
    // A width of 50 at scale -2 gives a local width of 25; at scale 0 no local width could give
    // it, so the call does nothing.
    if (scaleX() != 0) {
        setSize(width / std::abs(scaleX()), height_);
    }
}

void SizedObject::setHeight(double height) {
    if (scaleY() != 0) {
        setSize(width_, height / std::abs(scaleY()));
    }
}

void SizedObject::setSmoothing(bool smoothing) {
    if (smoothing != smoothing_) {
        smoothing_ = smoothing;
        update();
    }
}

}  // namespace runtime
