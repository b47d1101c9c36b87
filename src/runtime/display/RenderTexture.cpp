/*
 * Renders a display subtree into a QImage with QPainter, without going through the scene. The
 * snapshot functions size a picture to the object's bounds and call draw(), which hands the tree
 * to a recursive painter carrying the accumulated transform and opacity. A picture with a zero
 * side stays a null image, and drawing or clearing it does nothing.
 */
#include "runtime/display/RenderTexture.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/ShadowLayer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace runtime {

namespace {

// Pictures larger than this per side are refused rather than allocated.
constexpr int kMaxSide = 16384;

int pixels(double points, double scale) {
    // The small subtraction absorbs floating-point noise before rounding up: 100 points at scale
    // 1.1 multiply to slightly over 110 and must give 110 pixels, not 111, while 10.2 still gives
    // 11.
    const double v = std::ceil(points * scale - 1e-9);
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, double(kMaxSide))) : 0;
}

// Paints a subtree as the stage would: parents before children, children in their order, alpha
// multiplying down, children of a clipping node only inside its shape (a scrolled list shows its
// viewport alone), a node's drop shadow behind it. The first node may be forced visible and opaque.
void paintTree(QPainter& painter, const DisplayObject& node, const QTransform& nodeToPicture, double alpha,
               bool forced) {
    if (!forced && !node.visible()) {
        return;
    }
    // A forced node counts as 1 whatever its own alpha; below it, a child at 0.5 with its own
    // child at 0.5 paints the latter at 0.25.
    const double effective = alpha * (forced ? 1.0 : node.alpha());
    if (effective <= 0) {
        return;
    }
    if (const ShadowLayer* shadow = node.shadowLayer()) {
        painter.save();
        painter.setTransform(nodeToPicture);
        painter.setOpacity(effective);
        ShadowLayer::paintShadow(painter, node.boundingRect(), shadow->look());
        painter.restore();
    }
    if (!(node.flags() & QGraphicsItem::ItemHasNoContents)) {
        painter.save();
        // setTransform replaces the painter's matrix, so nodeToPicture must already be the whole
        // mapping from local space to pixels.
        painter.setTransform(nodeToPicture);
        painter.setOpacity(effective);
        QStyleOptionGraphicsItem option;
        option.exposedRect = node.boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        const_cast<DisplayObject&>(node).paint(&painter, &option, nullptr);
        painter.restore();
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        const bool clips = node.flags() & QGraphicsItem::ItemClipsChildrenToShape;
        if (clips) {
            painter.save();
            painter.setTransform(nodeToPicture);
            // The clip stays fixed in the picture while children set their own transforms, and
            // intersecting keeps nested clips within the outer ones.
            painter.setClipPath(node.shape(), Qt::IntersectClip);
        }
        for (const DisplayObject* child : sprite->children()) {
            // Qt applies the left matrix first: child to parent, then parent to picture.
            paintTree(painter, *child, child->transformationMatrix() * nodeToPicture, effective, false);
        }
        if (clips) {
            painter.restore();
        }
    }
}

}  // namespace

RenderTexture::RenderTexture(double width, double height, double scale)
    : scale_(std::isfinite(scale) && scale > 0 ? scale : 1) {
    const int w = pixels(width, scale_);
    const int h = pixels(height, scale_);
    if (w > 0 && h > 0) {
        image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels.
        image_.fill(Qt::transparent);
    }
}

void RenderTexture::draw(const DisplayObject& object, const QTransform& transform) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // Scaling comes last, so translations in transform are in points: at scale 2, x = 5 moved by
    // 10 lands on pixel 30.
    paintTree(painter, object, transform * QTransform::fromScale(scale_, scale_), 1.0, true);
}

void RenderTexture::draw(const DisplayObject& object) {
    draw(object, object.transformationMatrix());
}

void RenderTexture::clear(QColor color) {
    if (!image_.isNull()) {
        image_.fill(color);
    }
}

QImage RenderTexture::snapshot(const DisplayObject& object) {
    const Stage* stage = Stage::of(object);
    return snapshot(object, stage ? stage->contentScaleFactor() * stage->devicePixelRatioF() : 1.0);
}

QImage RenderTexture::snapshot(const DisplayObject& object, double scale) {
    const QRectF bounds = object.bounds();
    RenderTexture picture(bounds.width(), bounds.height(), scale);
    // Shifts the bounds' top left corner to the origin: bounds starting at (-20, 5) move by (20,
    // -5). A drop shadow reaching past the bounds is cut off.
    picture.draw(object,
                 object.transformationMatrix() * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    return picture.image();
}

}  // namespace runtime
