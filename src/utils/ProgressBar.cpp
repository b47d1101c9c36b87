/*
 * Paints a plate with a bar whose length follows a stored ratio. setRatio limits the value and
 * asks for a repaint, and paint derives all its geometry from the size fixed at construction.
 */
#include "utils/ProgressBar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Negative sizes become 0, and so does NaN, because 0.0 is the first argument of std::max.
ProgressBar::ProgressBar(double width, double height)
    : width_(std::max(0.0, width)), height_(std::max(0.0, height)) {}

void ProgressBar::setRatio(double ratio) {
    // A NaN or infinite ratio, such as one from 0 / 0, keeps the last good value.
    if (!std::isfinite(ratio)) {
        return;
    }
    ratio = std::clamp(ratio, 0.0, 1.0);
    if (ratio != ratio_) {
        ratio_ = ratio;
        update();
    }
}

void ProgressBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const double inset = 0.2 * height_;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 128));
    // The corner ellipses are twice the inset across, so their radius is the inset.
    painter->drawRoundedRect(QRectF(0, 0, width_, height_), inset, inset);

    // For a 200 x 20 bar the inset is 4 and the track 192 x 12, so ratio 0.5 fills 96.
    const QRectF track(inset, inset, width_ - 2 * inset, height_ - 2 * inset);
    if (ratio_ > 0 && track.width() > 0 && track.height() > 0) {
        QLinearGradient gradient(track.topLeft(), track.bottomLeft());
        gradient.setColorAt(0, QColor(0xEE, 0xEE, 0xEE));
        gradient.setColorAt(1, QColor(0xAA, 0xAA, 0xAA));
        painter->fillRect(QRectF(track.left(), track.top(), track.width() * ratio_, track.height()),
                          gradient);
    }
    painter->restore();
}
