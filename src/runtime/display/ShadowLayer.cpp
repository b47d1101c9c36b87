#include "runtime/display/ShadowLayer.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/ShadowPicture.h"

#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace runtime {

namespace {

// The blurred picture's resolution is matched to a quarter pixel per point, so a tween of the
// scale asks for a handful of pictures, not one a frame.
constexpr double kResolutionStep = 0.25;
// Standard deviation of the edge per unit of blur, in points.
constexpr double kSigmaPerBlur = 2;

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

DropShadow normalised(const DropShadow& look) {
    DropShadow n = look;
    n.distance = finiteOr(look.distance, 0);
    n.angle = finiteOr(look.angle, 0);
    n.alpha = std::clamp(finiteOr(look.alpha, 0), 0.0, 1.0);
    n.blur = std::clamp(finiteOr(look.blur, 0), 0.0, 16.0);
    n.quality = std::clamp(finiteOr(look.quality, 1), 0.1, 1.0);
    n.cornerRadius = std::clamp(finiteOr(look.cornerRadius, 0), 0.0, 64.0);
    return n;
}

QPointF offsetOf(const DropShadow& look) {
    return QPointF(look.distance * std::cos(look.angle), look.distance * std::sin(look.angle));
}

}  // namespace

ShadowLayer::ShadowLayer(DisplayObject& owner, const DropShadow& look) : owner_(owner), look_(look) {
    setFlag(ItemStacksBehindParent);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setParentItem(&owner);
}

void ShadowLayer::setLook(const DropShadow& look) {
    if (look == look_) {
        return;
    }
    prepareGeometryChange();
    look_ = look;
    update();
}

QRectF ShadowLayer::shadowRect(const QRectF& area, const DropShadow& look) {
    const DropShadow n = normalised(look);
    if (area.width() <= 0 || area.height() <= 0 || n.alpha <= 0) {
        return QRectF();
    }
    const double spread = ShadowPicture::kReach * kSigmaPerBlur * n.blur;
    return area.translated(offsetOf(n)).adjusted(-spread, -spread, spread, spread);
}

void ShadowLayer::paintShadow(QPainter& painter, const QRectF& area, const DropShadow& look) {
    const DropShadow n = normalised(look);
    if (shadowRect(area, n).isEmpty()) {
        return;
    }
    const QPaintDevice* device = painter.device();
    const double devicePixels = std::sqrt(std::abs(painter.worldTransform().determinant())) *
                                (device ? device->devicePixelRatioF() : 1.0);
    const double pixelsPerPoint =
        std::max(kResolutionStep, std::round(devicePixels * n.quality / kResolutionStep) * kResolutionStep);
    const double sigma = kSigmaPerBlur * n.blur * pixelsPerPoint;
    // The picture covers the area and the blur's reach around it, in whole pixels.
    const int spread = ShadowPicture::spreadFor(sigma);
    const QSize pixels(std::max(1, int(std::lround(area.width() * pixelsPerPoint))) + 2 * spread,
                       std::max(1, int(std::lround(area.height() * pixelsPerPoint))) + 2 * spread);
    const auto picture = ShadowPicture::get(sigma, n.cornerRadius * pixelsPerPoint, n.color, pixels);
    const double reach = spread / pixelsPerPoint;
    const QRectF target = area.translated(offsetOf(n)).adjusted(-reach, -reach, reach, reach);

    // Only the opacity changes: a full save and restore of the painter would cost more than the draw.
    const double opacity = painter.opacity();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity * n.alpha);
    if (!smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    const QPixmap& pixmap = picture->pixmap();
    // An opaque object at full opacity hides the shadow under it: the rectangle whose corners touch
    // its rounded corners, less its antialiased edge. Only the ring around that is drawn, in one
    // batched draw.
    const double inset = n.cornerRadius * (1 - std::numbers::sqrt2 / 2) + 0.5;
    const QRectF hidden = n.objectIsOpaque && opacity >= 1
                              ? area.adjusted(inset, inset, -inset, -inset).intersected(target)
                              : QRectF();
    if (hidden.isEmpty()) {
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    } else {
        const double sx = pixmap.width() / target.width();
        const double sy = pixmap.height() / target.height();
        const QRectF strips[] = {
            QRectF(QPointF(target.left(), target.top()), QPointF(target.right(), hidden.top())),
            QRectF(QPointF(target.left(), hidden.bottom()), QPointF(target.right(), target.bottom())),
            QRectF(QPointF(target.left(), hidden.top()), QPointF(hidden.left(), hidden.bottom())),
            QRectF(QPointF(hidden.right(), hidden.top()), QPointF(target.right(), hidden.bottom()))};
        std::array<QPainter::PixmapFragment, 4> fragments;
        int count = 0;
        for (const QRectF& strip : strips) {
            if (strip.width() > 0 && strip.height() > 0) {
                const QRectF source((strip.left() - target.left()) * sx, (strip.top() - target.top()) * sy,
                                    strip.width() * sx, strip.height() * sy);
                fragments[std::size_t(count++)] =
                    QPainter::PixmapFragment::create(strip.center(), source, 1 / sx, 1 / sy);
            }
        }
        painter.drawPixmapFragments(fragments.data(), count, pixmap);
    }
    if (!smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    painter.setOpacity(opacity);
}

QRectF ShadowLayer::boundingRect() const {
    const QRectF r = shadowRect(owner_.boundingRect(), look_);
    // The picture's reach is rounded up to whole pixels of its resolution (at worst a quarter
    // pixel per point).
    constexpr double kRounding = 1 / kResolutionStep;
    return r.isEmpty() ? r : r.adjusted(-kRounding, -kRounding, kRounding, kRounding);
}

void ShadowLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    paintShadow(*painter, owner_.boundingRect(), look_);
}

}  // namespace runtime
