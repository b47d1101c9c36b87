#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// Packs named pictures into one sheet, row after row (tallest first), with a transparent gutter
// around each so that filtering never bleeds a neighbour in.
class ShelfPacker {
  public:
    struct Piece {
        QString name;
        QImage image;
        QRect place;
    };

    void add(const QString& name, QImage image);
    // Lays the pieces out in a sheet of the given width; returns the sheet's size.
    QSize pack(int width, int gutter = 2);
    QImage sheet() const;
    // The frame list in the display tree's atlas format.
    QString xml(const QString& imagePath) const;

  private:
    std::vector<Piece> pieces_;
    QSize size_;
};
