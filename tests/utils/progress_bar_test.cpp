/*
 * Draws the bar into an image and reads its pixels back, so the tests compare what is seen with
 * what ratio() reports.
 */
#include "utils/ProgressBar.h"

#include "runtime/display/RenderTexture.h"

#include <gtest/gtest.h>

namespace {

// Share of the bar's middle row (inside the inset) drawn in the bar's light grey.
double filledShare(const ProgressBar& bar) {
    const QImage image = runtime::RenderTexture::snapshot(bar);
    const int y = image.height() / 2;
    int filled = 0, inside = 0;
    // Eight pixels are skipped at both ends, so the image has to be wider than 16 or there is
    // nothing to divide by.
    for (int x = 8; x < image.width() - 8; ++x, ++inside) {
        if (qGray(image.pixel(x, y)) > 150 && qAlpha(image.pixel(x, y)) == 255)
            ++filled;
    }
    return double(filled) / inside;
}

}  // namespace

TEST(ProgressBar, RatioIsClampedAndTheBarGrowsFromTheLeft) {
    struct Case {
        double set, ratio, share;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0.5, 0.5, 0.5}, {1.7, 1, 1}, {-0.2, 0, 0}}) {
        ProgressBar bar(175, 20);
        bar.setRatio(c.set);
        EXPECT_DOUBLE_EQ(bar.ratio(), c.ratio) << c.set;
        EXPECT_NEAR(filledShare(bar), c.share, 0.06) << c.set;
    }
    ProgressBar fresh(175, 20);
    EXPECT_DOUBLE_EQ(fresh.ratio(), 0) << "a new bar is empty";

    ProgressBar half(175, 20);
    half.setRatio(0.5);
    // Half of 175 is about column 87, so columns 20 and 150 lie well clear of the boundary.
    const QImage image = runtime::RenderTexture::snapshot(half);
    EXPECT_GT(qGray(image.pixel(20, 10)), 150) << "filled on the left";
    EXPECT_LT(qGray(image.pixel(150, 10)), 60) << "the plate shows on the right";
}
