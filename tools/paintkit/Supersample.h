#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace paintkit {

// Draws at `factor` times the size and scales down smoothly: small pictures (flags of 16 by 11) keep
// soft, even edges that direct drawing at that size cannot give.
inline QImage supersampled(int width, int height, int factor, const std::function<void(QPainter&)>& draw) {
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(factor, factor);
        draw(p);
    }
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A transparent picture with an antialiased painter over it.
inline QImage drawn(int width, int height, const std::function<void(QPainter&)>& draw) {
    return supersampled(width, height, 1, draw);
}

}  // namespace paintkit
