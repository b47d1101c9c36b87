/*
 * Maps a texture's region, or a part of it, to a target rectangle and draws it straight from the
 * shared image, without copying pixels.
 */
#include "runtime/display/TexturePainter.h"

namespace runtime {

void TexturePainter::draw(QPainter& painter, const Texture& texture, const QRectF& target) {
    const QRect region = texture.region();
    if (region.isEmpty() || target.isEmpty()) {
        return;
    }
    QRectF placed = target;
    const QRectF frame = texture.frame();
    if (frame.isValid() && frame.width() > 0 && frame.height() > 0) {
        // A trimmed frame: the region sits at (-frame.x, -frame.y) inside the frame's full size.
        const double sx = target.width() / frame.width();
        const double sy = target.height() / frame.height();
        // For a 10 by 10 region with frame (-1, -1, 12, 12) and a 24 by 24 target at the origin,
        // both scales are 2 and the region lands at (2, 2), 20 by 20.
        placed = QRectF(target.x() - frame.x() * sx, target.y() - frame.y() * sy, region.width() * sx,
                        region.height() * sy);
    }
    painter.drawImage(placed, texture.sourceImage(), QRectF(region));
}

// The part is moved by the region's corner into image coordinates. It is not clipped to the
// region, so the caller keeps it inside.
void TexturePainter::drawPart(QPainter& painter, const Texture& texture, const QRectF& part,
                              const QRectF& target) {
    if (part.isEmpty() || target.isEmpty()) {
        return;
    }
    painter.drawImage(target, texture.sourceImage(), part.translated(texture.region().topLeft()));
}

}  // namespace runtime
