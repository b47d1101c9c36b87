#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Draws every picture of the toolkit's base theme at a density (pixels per point). Each picture
// is described in points, so the three densities show the same shapes at their own sharpness.
class UiArtPainter {
  public:
    struct Picture {
        QString name;
        QImage image;
    };

    explicit UiArtPainter(double scale) : scale_(scale) {}
    std::vector<Picture> paintAll() const;

  private:
    // A transparent picture of w by h points with a painter scaled to points.
    QImage draw(double w, double h, const std::function<void(class QPainter&)>& paint) const;

    double scale_;
};
