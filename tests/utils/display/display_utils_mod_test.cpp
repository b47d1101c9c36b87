/*
 * Checks the fitting helpers against hand-worked numbers: matrices first, then a display object,
 * then redrawn pictures. Fit takes the smaller of the two side ratios and fill the larger, and the
 * alignment shares out what is left over or cut off. The picture tests also sample colours from
 * the banded image, so a result of the right size that shows the wrong part still fails.
 */
#include "utils/display/DisplayUtilsMod.h"

#include "runtime/display/Quad.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Vertical bands red | green | blue of equal width: a wrong offset or scale shows in the colours.
QImage bands(int width, int height) {
    // The middle band takes the remainder of the division, so the three rectangles cover the
    // uninitialised image without a gap: 500 wide gives 166, 168 and 166.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 3, height, Qt::red);
    p.fillRect(width / 3, 0, width - 2 * (width / 3), height, Qt::green);
    p.fillRect(width - width / 3, 0, width / 3, height, Qt::blue);
    return image;
}

}  // namespace

TEST(DisplayUtilsMod, FitAndFillMatrices) {
    struct Case {
        const char* what;
        double w, h;
        QRectF rect;
        bool fill;
        QString align;
        double s, tx, ty;
    };
    // In the first row the ratios are 332 / 1500 = 0.2213 and 305 / 2000 = 0.1525. The smaller
    // wins, the content becomes 228.75 wide, and half of the spare 103.25 is 51.625. The last
    // three rows have no usable ratio and expect the identity matrix.
    const std::vector<Case> cases = {
        {"worked example", 1500, 2000, {0, 0, 332, 305}, false, "C", 0.1525, 51.625, 0},
        {"equal aspects, fit", 200, 100, {10, 20, 400, 200}, false, "C", 2, 10, 20},
        {"equal aspects, fill", 200, 100, {10, 20, 400, 200}, true, "C", 2, 10, 20},
        {"fill, top left", 100, 100, {5, 7, 200, 100}, true, "TL", 2, 5, 7},
        {"fill, bottom right", 100, 100, {5, 7, 200, 100}, true, "BR", 2, 5, 7 - 100},
        {"fill centred", 100, 100, {0, 0, 200, 100}, true, "C", 2, 0, -50},
        {"fit, right", 100, 100, {0, 0, 200, 100}, false, "R", 1, 100, 0},
        {"fit, unknown code centres", 100, 100, {0, 0, 200, 100}, false, "X", 1, 50, 0},
        {"zero width", 0, 100, {0, 0, 200, 100}, false, "C", 1, 0, 0},
        {"negative height", 10, -1, {0, 0, 200, 100}, true, "C", 1, 0, 0},
        {"empty rectangle", 10, 10, {0, 0, 0, 100}, true, "C", 1, 0, 0},
    };
    for (const auto& c : cases) {
        const QTransform m = DisplayUtilsMod::fitIntoRect(c.w, c.h, c.rect, c.fill, c.align);
        EXPECT_NEAR(m.m11(), c.s, 1e-9) << c.what;
        EXPECT_NEAR(m.m22(), c.s, 1e-9) << c.what;
        EXPECT_NEAR(m.dx(), c.tx, 1e-9) << c.what;
        EXPECT_NEAR(m.dy(), c.ty, 1e-9) << c.what;
    }
    // Bottom-right fill: the content's far corner lands on the rectangle's.
    const QTransform br = DisplayUtilsMod::fitIntoRect(100, 100, {5, 7, 200, 100}, true, "BR");
    EXPECT_EQ(br.map(QPointF(100, 100)), QPointF(205, 107));
}

TEST(DisplayUtilsMod, FitIntoRectRealScalesAnObjectToCoverTheStage) {
    runtime::Quad splash(100, 50, Qt::red);
    splash.setScale(3);  // its unscaled size counts, not what it shows now
    DisplayUtilsMod::fitIntoRectReal(&splash, {0, 0, 300, 300});
    // Covering takes the larger of 300 / 100 and 300 / 50, and x is (300 - 600) / 2. Measuring the
    // already tripled quad would give 2 instead.
    EXPECT_DOUBLE_EQ(splash.scale(), 6);
    EXPECT_DOUBLE_EQ(splash.x(), -150);
    EXPECT_DOUBLE_EQ(splash.y(), 0);
}

TEST(DisplayUtilsMod, ProportionalRedrawsKeepTheMiddle) {
    // A fitted result has the size of the scaled content and is not padded to the box: ratio 4
    // gives 2000 by 1200.
    const QImage fit = DisplayUtilsMod::fitImageProportionally(bands(500, 300), 2000, 2000, true, false);
    EXPECT_EQ(fit.size(), QSize(2000, 1200));
    const QImage wide = DisplayUtilsMod::fitImageProportionally(bands(4000, 1000), 2000, 2000, true, false);
    EXPECT_EQ(wide.size(), QSize(2000, 500));

    // Filling 300 by 300 bands into 100 by 300 keeps the green middle band.
    const QImage filled = DisplayUtilsMod::fitImageProportionally(bands(300, 300), 100, 300, true, true);
    // The scale is 1, so 200 columns are cut; centred, source columns 100 to 199 remain, exactly
    // the green band.
    EXPECT_EQ(filled.size(), QSize(100, 300));
    EXPECT_EQ(filled.pixelColor(2, 150), QColor(Qt::green));
    EXPECT_EQ(filled.pixelColor(97, 150), QColor(Qt::green));
    const QImage uncentred = DisplayUtilsMod::fitImageProportionally(bands(300, 300), 100, 300, false, true);
    EXPECT_EQ(uncentred.pixelColor(50, 150), QColor(Qt::red)) << "without centring the left band stays";

    EXPECT_EQ(DisplayUtilsMod::fitImageProportionally(bands(30, 30), 0, 10).size(), QSize(1, 1));
}

TEST(DisplayUtilsMod, StretchAndCrop) {
    const QImage stretched = DisplayUtilsMod::BitmapScaled(bands(600, 300), 1024, 1024);
    EXPECT_EQ(stretched.size(), QSize(1024, 1024));
    EXPECT_FALSE(stretched.hasAlphaChannel());
    EXPECT_EQ(stretched.pixelColor(512, 1000), QColor(Qt::green));
    EXPECT_EQ(stretched.pixelColor(5, 5), QColor(Qt::red));

    const QImage crop = DisplayUtilsMod::cropBitmap(bands(300, 30), 250, 0, 100, 30);
    // The crop asks for source columns 250 to 349 of 300: its first 50 are blue, and column 80
    // falls on 330, outside.
    EXPECT_EQ(crop.size(), QSize(100, 30));
    EXPECT_EQ(crop.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(crop.pixelColor(80, 10).alpha(), 0) << "beyond the picture stays transparent";
    EXPECT_EQ(DisplayUtilsMod::cropBitmap(bands(30, 30), 0, 0, 0, -4).size(), QSize(1, 1));
}
