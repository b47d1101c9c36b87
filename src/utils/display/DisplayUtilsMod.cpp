/*
 * Computes scales and offsets that place content in a box, and redraws pictures to a wanted size.
 * fitIntoRect does the matrix arithmetic alone, and fitIntoRectReal feeds it an object's unscaled
 * size and can apply the result to that object. The picture functions work separately: each paints
 * into a new image and leaves its source unchanged.
 */
#include "utils/display/DisplayUtilsMod.h"

#include "runtime/display/DisplayObject.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

int side(double v) {
    // The fraction is cut off, so 12.9 gives 12, and anything below 1 is raised to 1 because a
    // QImage with a zero side is null and cannot be painted on.
    return std::max(1, static_cast<int>(std::isfinite(v) ? v : 1));
}

QImage opaqueWhite(int width, int height, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(side(width), side(height), format);
    image.fill(Qt::white);
    return image;
}

}  // namespace

QTransform DisplayUtilsMod::fitIntoRect(double w, double h, const QRectF& rect, bool fill,
                                        const QString& align, bool) {
    if (!positive(w) || !positive(h) || !positive(rect.width()) || !positive(rect.height())) {
        return QTransform();
    }
    const double sx = rect.width() / w;
    const double sy = rect.height() / h;
    const bool wider = w / h >= rect.width() / rect.height();
    // Content of 200 x 100 in a 100 x 100 rectangle is the wider one: fitting takes sx = 0.5 and
    // gives 100 x 50, filling takes sy = 1 and gives 200 x 100.
    const double s = fill ? (wider ? sy : sx) : (wider ? sx : sy);
    const double scaledW = w * s;
    const double scaledH = h * s;

    // dx and dy say how far the scaled content sticks out on the left and top, and are negative
    // where it is smaller. In the example above, filling gives dx = 50, a shift to the left, and
    // fitting gives dy = -25, a shift down.
    double dx = (scaledW - rect.width()) / 2;
    if (align == "L" || align == "TL" || align == "BL") {
        dx = 0;
    } else if (align == "R" || align == "TR" || align == "BR") {
        dx = scaledW - rect.width();
    }
    double dy = (scaledH - rect.height()) / 2;
    if (align == "T" || align == "TL" || align == "TR") {
        dy = 0;
    } else if (align == "B" || align == "BL" || align == "BR") {
        dy = scaledH - rect.height();
    }
    return QTransform(s, 0, 0, s, rect.left() - dx, rect.top() - dy);
}

QTransform DisplayUtilsMod::fitIntoRectReal(runtime::DisplayObject* object, const QRectF& rect, bool fill,
                                            const QString& align, bool apply) {
    if (!object || object->scaleX() == 0 || object->scaleY() == 0) {
        return QTransform();
    }
    // The current scale is divided out so that repeated fitting does not build on the previous
    // result. A mirrored object has a negative scale, hence the absolute value.
    const double w = object->width() / std::abs(object->scaleX());
    const double h = object->height() / std::abs(object->scaleY());
    const QTransform matrix = fitIntoRect(w, h, rect, fill, align, apply);
    if (apply && !matrix.isIdentity()) {
        // The matrix is uniform, so m11 stands for both axes.
        object->setScale(matrix.m11());
        object->setPosition(matrix.dx(), matrix.dy());
    }
    return matrix;
}

QImage DisplayUtilsMod::fitImageProportionally(const QImage& picture, double boxWidth, double boxHeight,
                                               bool centre, bool fill) {
    if (picture.isNull() || !positive(boxWidth) || !positive(boxHeight)) {
        return opaqueWhite(1, 1);
    }
    const double kx = boxWidth / picture.width();
    const double ky = boxHeight / picture.height();
    // A 400 x 200 picture in a 100 x 100 box has kx = 0.25 and ky = 0.5: filling redraws it at 200
    // x 100, fitting at 100 x 50.
    const double s = fill ? std::max(kx, ky) : std::min(kx, ky);

    QImage first = opaqueWhite(picture.width() * s, picture.height() * s);
    {
        // The block ends painting on the image before it is returned or drawn into the box.
        QPainter painter(&first);
        painter.scale(s, s);
        painter.drawImage(0, 0, picture);
    }
    // A fitted picture is returned at its own size, not padded to the box.
    if (first.width() <= boxWidth && first.height() <= boxHeight) {
        return first;
    }
    QImage box = opaqueWhite(boxWidth, boxHeight);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRectF(0, 0, boxWidth, boxHeight));
    if (centre) {
        // A 200 x 100 redraw in a 100 x 100 box moves 50 to the left, so equal strips are cut from
        // both sides.
        painter.translate(-std::abs((boxWidth - first.width()) / 2),
                          -std::abs((boxHeight - first.height()) / 2));
    }
    painter.drawImage(0, 0, first);
    return box;
}

QImage DisplayUtilsMod::BitmapScaled(const QImage& picture, int width, int height) {
    // RGB32 stores no alpha, so transparent parts blend into the white; a null picture gives a
    // plain white image.
    QImage result = opaqueWhite(width, height, QImage::Format_RGB32);
    if (!picture.isNull()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, result.width(), result.height()), picture);
    }
    return result;
}

QImage DisplayUtilsMod::cropBitmap(const QImage& picture, double left, double top, int width, int height) {
    QImage result(side(width), side(height), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(result.rect());
        // With left = 30 the picture is drawn at -30, so its column 30 lands in column 0. A
        // negative left leaves a transparent strip instead.
        painter.drawImage(QPointF(-left, -top), picture);
    }
    return result;
}
