#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace runtime {
class DisplayObject;
}

// Fitting pictures and display objects into boxes. Alignment codes: "L", "TL", "BL" align left
// edges, "R", "TR", "BR" right edges, anything else centres horizontally; "T", "TL", "TR" align top
// edges, "B", "BL", "BR" bottom edges, anything else centres vertically.
//
// A size of zero or less (or an empty rectangle) cannot be fitted: the matrices are then the
// identity and callers leave the object as it is. No picture made here is smaller than 1 x 1.
class DisplayUtilsMod {
  public:
    DisplayUtilsMod() = delete;

    // The uniform scale and offset that fits (fill false) or fills (fill true) a w x h content into
    // rect with the alignment. apply has no effect here.
    static QTransform fitIntoRect(double w, double h, const QRectF& rect, bool fill = true,
                                  const QString& align = QStringLiteral("C"), bool apply = true);
    // The same for an object's unscaled size; with apply, the object takes the scale and position.
    static QTransform fitIntoRectReal(runtime::DisplayObject* object, const QRectF& rect, bool fill = true,
                                      const QString& align = QStringLiteral("C"), bool apply = true);
    // A redraw scaled to fit inside (or, filling, to cover) a box; a covering redraw larger than the
    // box is cut to the box, centred when asked. Opaque white behind the picture.
    static QImage fitImageProportionally(const QImage& picture, double boxWidth, double boxHeight,
                                         bool centre = true, bool fill = true);
    // A redraw stretched to exactly width x height, without transparency.
    static QImage BitmapScaled(const QImage& picture, int width, int height);
    // The width x height part of a picture starting at (left, top); uncovered pixels transparent.
    static QImage cropBitmap(const QImage& picture, double left, double top, int width, int height);
};
