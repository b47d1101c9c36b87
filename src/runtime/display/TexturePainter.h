#pragma once

#include "runtime/display/Texture.h"

#include <QPainter>
#include <QRectF>

namespace runtime {

// Draws a texture, or a part of it, honouring its trim frame.
class TexturePainter {
  public:
    // Draws the whole texture (its frame size) into target.
    static void draw(QPainter& painter, const Texture& texture, const QRectF& target);
    // Draws a part of the texture given in the texture's own coordinates (untrimmed region
    // pixels, without the frame) into target.
    static void drawPart(QPainter& painter, const Texture& texture, const QRectF& part, const QRectF& target);
};

}  // namespace runtime
