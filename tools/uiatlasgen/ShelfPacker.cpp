/*
 * Places images on shelves from left to right and writes the result as one picture and an XML
 * frame list. Callers add pieces, then call pack, which sorts them and sets each place and the
 * sheet's size; sheet and xml read those and so have to come after it.
 */
#include "ShelfPacker.h"

#include <QPainter>

#include <algorithm>

void ShelfPacker::add(const QString& name, QImage image) {
    pieces_.push_back(Piece{name, std::move(image), QRect()});
}

QSize ShelfPacker::pack(int width, int gutter) {
    // Stable, so pieces of equal height keep the order they were added in and the layout repeats
    // from run to run.
    std::stable_sort(pieces_.begin(), pieces_.end(),
                     [](const Piece& a, const Piece& b) { return a.image.height() > b.image.height(); });
    int x = gutter;
    int y = gutter;
    int rowHeight = 0;
    for (Piece& piece : pieces_) {
        const QSize s = piece.image.size();
        // With width 256, gutter 2 and pieces 32 wide, seven fit: the eighth would start at 240
        // and need 274.
        if (x + s.width() + gutter > width) {
            x = gutter;
            y += rowHeight + gutter;
            rowHeight = 0;
        }
        piece.place = QRect(QPoint(x, y), s);
        x += s.width() + gutter;
        rowHeight = std::max(rowHeight, s.height());
    }
    int height = y + rowHeight + gutter;
    // Power-of-two sides keep every GPU happy.
    int h = 1;
    // Only the height is rounded up, for example 130 to 256; the width stays as the caller gave
    // it.
    while (h < height) {
        h *= 2;
    }
    size_ = QSize(width, h);
    return size_;
}

QImage ShelfPacker::sheet() const {
    QImage sheet(size_, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    // Copies pixels with their alpha instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Piece& piece : pieces_) {
        painter.drawImage(piece.place.topLeft(), piece.image);
    }
    return sheet;
}

QString ShelfPacker::xml(const QString& imagePath) const {
    std::vector<const Piece*> byName;
    for (const Piece& piece : pieces_) {
        byName.push_back(&piece);
    }
    // Sorted by name, so the list does not follow the packing order.
    std::sort(byName.begin(), byName.end(), [](const Piece* a, const Piece* b) { return a->name < b->name; });
    QString out = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"%1\">\n")
                      .arg(imagePath);
    for (const Piece* piece : byName) {
        out += QString("  <SubTexture name=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>\n")
                   .arg(piece->name)
                   .arg(piece->place.x())
                   .arg(piece->place.y())
                   .arg(piece->place.width())
                   .arg(piece->place.height());
    }
    out += "</TextureAtlas>\n";
    return out;
}
