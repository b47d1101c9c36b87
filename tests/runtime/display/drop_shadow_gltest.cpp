// Drop shadows as the stage draws them (Mesa's software OpenGL under a virtual display): where they
// fall, how dark and how soft they are, and that they follow their object and cost no blur a frame.
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/ShadowLayer.h"
#include "runtime/display/ShadowPicture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>
#include <QTest>

#include <cmath>

using namespace runtime;

namespace {

// The look of the step screens' cards.
DropShadow cardLook(double blur = 1) {
    return DropShadow{
        .distance = 2, .angle = 0.785, .color = Qt::black, .alpha = 0.2, .blur = blur, .quality = 0.5};
}

// A shadow caster that paints nothing itself, so its whole shadow can be measured.
NineSliceImage* emptyArea(Sprite& parent, QRectF area) {
    auto* object = parent.addNew<NineSliceImage>(nullptr, QRectF());
    object->setSize(area.width(), area.height());
    object->setPosition(area.x(), area.y());
    return object;
}

// Black over white: the shadow's alpha at a pixel.
double shadowAlpha(const QImage& frame, int x, int y) {
    return (255 - qRed(frame.pixel(x, y))) / 255.0;
}

struct Moments {
    double total = 0;
    QPointF centre;
    double peak = 0;
};

Moments moments(const QImage& frame, QRect region) {
    Moments m;
    double sx = 0;
    double sy = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const double a = shadowAlpha(frame, x, y);
            m.total += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            m.peak = std::max(m.peak, a);
        }
    }
    if (m.total > 0) {
        m.centre = QPointF(sx / m.total, sy / m.total);
    }
    return m;
}

// Pixels over which the shadow's left edge rises from 10% to 90% of its height, along row y.
double edgeWidth(const QImage& frame, int y, int fromX, int toX) {
    double peak = 0;
    for (int x = fromX; x <= toX; ++x) {
        peak = std::max(peak, shadowAlpha(frame, x, y));
    }
    auto crossing = [&](double level) {
        for (int x = fromX; x < toX; ++x) {
            const double a = shadowAlpha(frame, x, y);
            const double b = shadowAlpha(frame, x + 1, y);
            if (a < level && b >= level) {
                return x + (level - a) / (b - a);
            }
        }
        return double(toX);
    };
    return crossing(0.9 * peak) - crossing(0.1 * peak);
}

class DropShadowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StageOptions options;
        options.size = QSize(400, 300);
        options.title = "drop shadow test";
        stage_ = std::make_unique<Stage>(options);
        stage_->setClearColor(Qt::white);
        stage_->setFrameTimerEnabled(false);
        stage_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stage_.get()));
    }

    QImage frame() {
        const quint64 before = stage_->framesDrawn();
        stage_->invalidate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stage_->framesDrawn() > before; }, 10000));
        return stage_->grabFrame().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<Stage> stage_;
};

TEST_F(DropShadowTest, FallsTwoPointsAtFortyFiveDegreesAtItsAlpha) {
    NineSliceImage* card = emptyArea(stage_->root(), QRectF(100, 80, 120, 80));
    card->setDropShadow(cardLook());
    const Moments m = moments(frame(), QRect(60, 40, 200, 160));
    // Its centre lies distance 2 along 0.785 rad from the card's centre: down and to the right.
    EXPECT_NEAR(m.centre.x(), 160 + 2 * std::cos(0.785), 0.25);
    EXPECT_NEAR(m.centre.y(), 120 + 2 * std::sin(0.785), 0.25);
    // Full strength under the middle of the card, and the area it darkens is the card's.
    EXPECT_NEAR(m.peak, 0.2, 0.02);
    EXPECT_NEAR(m.total / m.peak, 120 * 80, 120 * 80 * 0.05);

    // Nothing beyond the blur's reach.
    const QImage again = frame();
    EXPECT_EQ(shadowAlpha(again, 100 - 12, 120), 0);
    EXPECT_EQ(shadowAlpha(again, 220 + 14, 120), 0);
}

TEST_F(DropShadowTest, HalfTheBlurGivesASharperEdge) {
    emptyArea(stage_->root(), QRectF(40, 60, 120, 100))->setDropShadow(cardLook(1));
    emptyArea(stage_->root(), QRectF(240, 60, 120, 100))->setDropShadow(cardLook(0.5));
    const QImage shot = frame();
    const double card = edgeWidth(shot, 110, 20, 90);
    const double thumb = edgeWidth(shot, 110, 220, 290);
    // A Gaussian edge rises from 10% to 90% over 2.56 standard deviations (2 x blur points); the
    // half-resolution picture softens it by about a pixel more.
    EXPECT_NEAR(card, 2.56 * 2 + 1, 1.5) << card;
    EXPECT_NEAR(thumb, 2.56 * 1 + 1, 1.5) << thumb;
    EXPECT_GT(card, 1.4 * thumb) << card << " " << thumb;
}

TEST_F(DropShadowTest, FollowsItsObjectAndLeavesBoundsAndTouchesAlone) {
    auto* holder = stage_->root().addNew<Sprite>();
    NineSliceImage* card = emptyArea(*holder, QRectF(50, 50, 60, 40));
    const QRectF boundsBefore = holder->getBounds(nullptr);
    card->setDropShadow(cardLook());
    EXPECT_EQ(holder->getBounds(nullptr), boundsBefore);
    EXPECT_EQ(stage_->touches().hitTest(QPointF(112, 92)), nullptr);  // under the shadow only

    // Resized and moved: the shadow keeps to the new area.
    card->setSize(100, 60);
    holder->setPosition(100, 80);
    Moments m = moments(frame(), QRect(100, 80, 220, 160));
    EXPECT_NEAR(m.centre.x(), 100 + 50 + 100 / 2.0 + 1.41, 0.3);
    EXPECT_NEAR(m.centre.y(), 80 + 50 + 60 / 2.0 + 1.41, 0.3);

    // Faded with its object, hidden with it, gone when taken off.
    holder->setAlpha(0.5);
    EXPECT_NEAR(moments(frame(), QRect(100, 80, 220, 160)).peak, 0.1, 0.02);
    holder->setVisible(false);
    EXPECT_EQ(moments(frame(), QRect(100, 80, 220, 160)).total, 0);
    holder->setVisible(true);
    card->setDropShadow(std::nullopt);
    EXPECT_EQ(moments(frame(), QRect(100, 80, 220, 160)).total, 0);
}

TEST_F(DropShadowTest, FortyCardsOfFourSizesShareFourPictures) {
    const int before = ShadowPicture::cachedCount();
    for (int i = 0; i < 40; ++i) {
        auto* card = stage_->root().addNew<Quad>(41 + 2 * (i % 4), 23, Qt::white);
        card->setPosition(10 + (i % 8) * 48, 10 + (i / 8) * 40);
        card->setDropShadow(cardLook());
    }
    frame();
    EXPECT_EQ(ShadowPicture::cachedCount(), before + 4);
    // Further frames blur and make nothing.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(ShadowPicture::cachedCount(), before + 4);
}

TEST_F(DropShadowTest, AnOpaqueObjectLooksTheSameWithTheHiddenPartLeftOut) {
    // Two white cards over white, one saying it is opaque: the picture around them is the same,
    // also while they are faded (when the whole shadow shows through).
    DropShadow opaque = cardLook();
    opaque.objectIsOpaque = true;
    opaque.cornerRadius = 2;
    DropShadow plain = cardLook();
    plain.cornerRadius = 2;
    auto* left = stage_->root().addNew<Quad>(120, 80, QColor(0xF0, 0xF0, 0xF0));
    left->setPosition(30, 60);
    left->setDropShadow(opaque);
    auto* right = stage_->root().addNew<Quad>(120, 80, QColor(0xF0, 0xF0, 0xF0));
    right->setPosition(230, 60);
    right->setDropShadow(plain);
    for (double alpha : {1.0, 0.6}) {
        left->setAlpha(alpha);
        right->setAlpha(alpha);
        const QImage shot = frame();
        int differing = 0;
        for (int y = 40; y < 170; ++y) {
            for (int x = 10; x < 180; ++x) {
                differing += std::abs(qRed(shot.pixel(x, y)) - qRed(shot.pixel(x + 200, y))) > 1;
            }
        }
        EXPECT_EQ(differing, 0) << "at alpha " << alpha;
    }
}

TEST_F(DropShadowTest, SnapshotsCarryTheShadow) {
    auto* holder = stage_->root().addNew<Sprite>();
    holder->addNew<Quad>(200, 120, Qt::white);
    NineSliceImage* card = emptyArea(*holder, QRectF(40, 30, 100, 50));
    card->setDropShadow(cardLook());
    QImage shot = RenderTexture::snapshot(*holder, 1.0).convertToFormat(QImage::Format_RGB32);
    const Moments m = moments(shot, QRect(20, 10, 150, 90));
    EXPECT_NEAR(m.peak, 0.2, 0.02);
    EXPECT_NEAR(m.centre.x(), 90 + 1.41, 0.3);
}

}  // namespace
