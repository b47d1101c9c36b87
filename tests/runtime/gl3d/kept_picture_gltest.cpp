// The stage with the engine's 3D pass in a real window: the background tree and the 3D view are kept
// as one picture while neither changes, and any change of either draws them anew.
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StatsPanel.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/View3D.h"
#include "runtime/gl3d/ViewPass.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace runtime;
using namespace runtime::gl3d;

namespace {

// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A stage of a background quad, a red box seen by the 3D pass, and a front of an opaque bar and a
// half-transparent veil over the box's edge.
class KeptPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StageOptions options;
        options.size = QSize(320, 200);
        options.title = "kept picture test";
        stage = std::make_unique<Stage>(options);
        background = stage->backgroundRoot().addNew<Quad>(320, 200, QColor(40, 120, 40));
        bar = stage->root().addNew<Quad>(320, 20, QColor(0, 0, 200));
        veil = stage->root().addNew<Quad>(veilArea.width(), veilArea.height(), QColor(255, 255, 255, 100));
        veil->setPosition(veilArea.x(), veilArea.y());
        pass->view().camera()->setPosition(0, 0, -400);
        pass->view().scene()->addChild(box);
        stage->setRenderer3D(pass);
        stage->setFrameTimerEnabled(false);
        stage->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return stage->framesDrawn() > 0; }, 10000));
    }

    void TearDown() override { stage.reset(); }

    // Frames until one comes from the kept picture.
    bool settled() {
        for (int i = 0; i < 5; ++i) {
            if (!frame().isNull() && stage->lastFrameFromKeptPicture()) {
                return true;
            }
        }
        return false;
    }

    // The next frame, asked for as the frame clock asks; empty if none came.
    QImage frame() {
        const quint64 drawn = stage->framesDrawn();
        stage->invalidate();
        if (!QTest::qWaitFor([&] { return stage->framesDrawn() > drawn; }, 5000)) {
            return QImage();
        }
        QCoreApplication::processEvents();
        return stage->grabFrame().convertToFormat(QImage::Format_RGB32);
    }

    std::shared_ptr<ColorMaterial> red = std::make_shared<ColorMaterial>(0xFF0000);
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(120, 120, 120), red);
    std::shared_ptr<ViewPass> pass = std::make_shared<ViewPass>();
    std::unique_ptr<Stage> stage;
    Quad* background = nullptr;
    Quad* bar = nullptr;
    Quad* veil = nullptr;
    // Half over the box's right edge (the box spans 130 to 190 and 70 to 130), where blending over a
    // resolved copy would differ from blending over the samples.
    const QRect veilArea{170, 60, 60, 60};
};

}  // namespace

TEST_F(KeptPictureTest, AFrontChangeCopiesTheKeptPictureWhichLooksAsTheWholeFrameDid) {
    box->setX(1);
    ASSERT_TRUE(settled());
    box->setX(0);
    const QImage whole = frame();
    ASSERT_FALSE(stage->lastFrameFromKeptPicture()) << "the box moved back";
    const quint64 rendered = pass->framesRendered();

    const QImage kept = frame();
    EXPECT_TRUE(stage->lastFrameFromKeptPicture());
    EXPECT_EQ(pass->framesRendered(), rendered) << "no 3D pass";
    // Sample for sample: even under the veil, over the box's edge, the front blends as it did.
    EXPECT_EQ(largestDifference(kept, whole), 0);

    bar->setColor(QColor(200, 200, 0));
    const QImage front = frame();
    EXPECT_TRUE(stage->lastFrameFromKeptPicture());
    EXPECT_EQ(pass->framesRendered(), rendered);
    EXPECT_EQ(front.pixel(160, 10), qRgb(200, 200, 0)) << "the front drawn over the kept picture";
    EXPECT_EQ(front.pixel(150, 100), whole.pixel(150, 100)) << "the box";
    EXPECT_EQ(qRed(front.pixel(150, 100)), 255);
    EXPECT_EQ(front.pixel(10, 190), qRgb(40, 120, 40)) << "the background";
}

TEST_F(KeptPictureTest, EveryChangeOfTheBackgroundOrThe3DDrawsThemAnew) {
    struct Change {
        const char* what;
        std::function<void()> make;
        // Where the change shows, and in what colour; (-1, -1) where it does not show as one pixel.
        QPoint at;
        QRgb colour;
    };
    const std::vector<Change> changes = {
        {"the camera", [&] { pass->view().camera()->setPosition(-150, 0, -400); }, {-1, -1}, 0},
        {"a mesh moved", [&] { box->setX(400); }, {150, 100}, qRgb(40, 120, 40)},
        {"a material", [&] { red->setColor(0x00FFFF); }, {-1, -1}, 0},
        {"the background tree",
         [&] { background->setColor(QColor(90, 10, 90)); },
         {10, 190},
         qRgb(90, 10, 90)},
        {"the clear colour", [&] { stage->setClearColor(Qt::darkGray); }, {-1, -1}, 0},
        {"the 3D view's rectangle", [&] { pass->view().setViewport(QRect(0, 0, 160, 200)); }, {-1, -1}, 0},
        {"the content scale", [&] { stage->setContentScaleFactor(2); }, {-1, -1}, 0},
    };
    for (const Change& change : changes) {
        ASSERT_TRUE(settled()) << "before " << change.what;
        const quint64 rendered = pass->framesRendered();
        change.make();
        const QImage drawn = frame();
        EXPECT_FALSE(stage->lastFrameFromKeptPicture()) << change.what;
        EXPECT_EQ(pass->framesRendered(), rendered + 1) << change.what;
        if (change.at.x() >= 0) {
            EXPECT_EQ(drawn.pixel(change.at), change.colour) << change.what;
        }
    }
}

TEST_F(KeptPictureTest, WhileThePictureChangesFrameAfterFrameTheFirstUnchangedFrameKeepsIt) {
    ASSERT_TRUE(settled());
    box->setX(10);
    frame();
    box->setX(20);
    frame();
    EXPECT_FALSE(stage->lastFrameFromKeptPicture());
    const quint64 rendered = pass->framesRendered();
    frame();
    EXPECT_FALSE(stage->lastFrameFromKeptPicture()) << "nothing was kept of the second change";
    EXPECT_EQ(pass->framesRendered(), rendered + 1);
    frame();
    EXPECT_TRUE(stage->lastFrameFromKeptPicture());
    EXPECT_EQ(pass->framesRendered(), rendered + 1);
}

TEST_F(KeptPictureTest, ABackgroundChangeTheEventLoopHasNotAnnouncedYetIsNotMissed) {
    ASSERT_TRUE(settled());
    // The frame drawn at once, before the background scene has told of its change from the event
    // loop.
    background->setColor(QColor(200, 100, 0));
    const quint64 before = stage->framesDrawn();
    stage->invalidate();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(stage.get(), &request);
    ASSERT_EQ(stage->framesDrawn(), before + 1);
    EXPECT_FALSE(stage->lastFrameFromKeptPicture());
    EXPECT_EQ(stage->grabFrame().pixel(10, 190) | 0xFF000000, qRgb(200, 100, 0));
}

TEST_F(KeptPictureTest, TheStatisticsTellHowManyFramesCameFromTheKeptPicture) {
    stage->setStatisticsShown(true);
    ASSERT_TRUE(settled());
    auto kept = [&] {
        stage->advanceFrame(StatsPanel::kRefreshSeconds);
        QCoreApplication::processEvents();
        const auto match = QRegularExpression(R"(KEPT (\d+)/(\d+))").match(stage->statistics()->text());
        return std::make_pair(match.captured(1).toInt(), match.captured(2).toInt());
    };
    kept();
    frame();
    frame();
    const auto [fromKept, frames] = kept();
    EXPECT_GE(frames, 2);
    EXPECT_EQ(fromKept, frames);

    box->setX(30);
    frame();
    const auto [afterMove, framesAfterMove] = kept();
    EXPECT_LT(afterMove, framesAfterMove);
}
