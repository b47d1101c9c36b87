/*
 * Paints a texture as three rows and three columns of parts. For each paint the grid is fitted
 * inside the texture's region, spans works out the cuts for columns and rows separately, and each
 * source cell is drawn into the target cell with the same indices. The grid is stored as given and
 * clamped only while painting, so one set before a smaller texture still fits.
 */
#include "runtime/display/NineSliceImage.h"

#include "runtime/display/TexturePainter.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace runtime {

namespace {

// Source and target edges of the three spans along one axis.
struct Spans {
    std::array<double, 4> source;
    std::array<double, 4> target;
};

// Head and tail keep their source length and the middle takes what is left. A side of 30 cut at 10
// and 20 and drawn 100 long gets target edges 0, 10, 90, 100. Drawn 10 long, head and tail total
// 20, so both halve and the edges are 0, 5, 5, 10, with an empty middle.
Spans spans(double textureSide, double gridStart, double gridEnd, double side) {
    const double head = gridStart;
    const double tail = textureSide - gridEnd;
    double headTarget = head;
    double tailTarget = tail;
    if (head + tail > side && head + tail > 0) {
        const double shrink = side / (head + tail);
        headTarget = head * shrink;
        tailTarget = tail * shrink;
    }
    return Spans{{0, gridStart, gridEnd, textureSide}, {0, headTarget, side - tailTarget, side}};
}

QRectF clampedGrid(QRectF grid, double w, double h) {
    const double left = std::clamp(grid.left(), 0.0, w);
    const double top = std::clamp(grid.top(), 0.0, h);
    // The lower limit is the left edge already clamped, so the grid cannot turn inside out and the
    // limits stay in order. With w at 30, a grid from 25 to 50 becomes 25 to 30.
    const double right = std::clamp(grid.right(), left, w);
    const double bottom = std::clamp(grid.bottom(), top, h);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace

NineSliceImage::NineSliceImage(TexturePtr texture, QRectF grid) : texture_(std::move(texture)), grid_(grid) {
    if (texture_) {
        setSize(texture_->region().width(), texture_->region().height());
    }
}

void NineSliceImage::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    update();
}

void NineSliceImage::setGrid(QRectF grid) {
    grid_ = grid;
    update();
}

void NineSliceImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!texture_ || localWidth() <= 0 || localHeight() <= 0) {
        return;
    }
    const double tw = texture_->region().width();
    const double th = texture_->region().height();
    const QRectF grid = clampedGrid(grid_, tw, th);
    const Spans columns = spans(tw, grid.left(), grid.right(), localWidth());
    const Spans rows = spans(th, grid.top(), grid.bottom(), localHeight());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smoothing());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF part(QPointF(columns.source[column], rows.source[row]),
                              QPointF(columns.source[column + 1], rows.source[row + 1]));
            const QRectF target(QPointF(columns.target[column], rows.target[row]),
                                QPointF(columns.target[column + 1], rows.target[row + 1]));
            TexturePainter::drawPart(*painter, *texture_, part, target);
        }
    }
}

}  // namespace runtime
