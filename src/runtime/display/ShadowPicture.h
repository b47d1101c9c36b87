#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

#include <memory>

namespace runtime {

// The blurred picture a drop shadow is drawn from: a rounded rectangle in the shadow's colour with
// its edge blurred, the blur's reach around it. Each look is blurred once, small, and nine-sliced
// into pictures of the sizes asked for (corners and edges keep their blur); both are made once and
// shared, and the most recently asked for are kept. Drawing a shadow is then one picture draw.
class ShadowPicture {
  public:
    // How far the blur reaches, in standard deviations: beyond it a shadow of full alpha is fainter
    // than a thousandth, below what eight bits show.
    static constexpr double kReach = 2.5;

    // sigma and radius in the picture's pixels; size: the whole picture, the blur's reach included.
    // The colour's alpha is ignored (the painter's opacity carries the shadow's alpha).
    static std::shared_ptr<const ShadowPicture> get(double sigma, double radius, QColor color, QSize size);
    // Pixels between the blurred rectangle's edge and the picture's edge for a sigma.
    static int spreadFor(double sigma);
    // How many pictures of sizes are kept now (for tests).
    static int cachedCount();

    const QPixmap& pixmap() const { return pixmap_; }

  private:
    explicit ShadowPicture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}

    QPixmap pixmap_;
};

}  // namespace runtime
