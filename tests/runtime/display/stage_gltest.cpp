// The stage in a real window under a virtual display, drawn by Mesa's software OpenGL.
#include "runtime/display/Image.h"
#include "runtime/display/NineSliceImage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "support/DemoComposition.h"

#include <gtest/gtest.h>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTest>

#include <cstdlib>

using namespace runtime;

namespace {

// Compares the channels one by one and ignores alpha; a difference equal to the tolerance still
// passes.
bool near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// Cuts off alpha and pads to six digits, so opaque blue reads 0000ff in a failure message.
std::string hex(QRgb c) {
    return QString::number(c & 0xFFFFFF, 16).rightJustified(6, '0').toStdString();
}

// The plain sum of the channels, from 0 to 765.
int brightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

// Lets queued scene updates and repaint requests run; no time passes for the jugglers.
void settle() {
    // Handling one event can post another, such as a scene update that then asks for a repaint, so
    // a single round might stop too early.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void showAndWaitForAFrame(Stage& stage) {
    // The frame timer is off so that stage time moves only through advanceFrame and the tests can
    // count frames exactly.
    stage.setFrameTimerEnabled(false);
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.framesDrawn() > 0; }, 10000));
    settle();
}

// The count has to be read before the change under test, or the frame may already be included in
// it. Returns false if none arrives within 5 seconds.
bool waitForFrameAfter(Stage& stage, quint64 frames) {
    return QTest::qWaitFor([&] { return stage.framesDrawn() > frames; }, 5000);
}

StageOptions smallStage() {
    StageOptions options;
    options.size = QSize(320, 200);
    options.title = "stage test";
    return options;
}

}  // namespace

TEST(Stage, DrawsTheDemoCompositionInLayers) {
    Stage stage;
    DemoComposition demo(stage);
    showAndWaitForAFrame(stage);
    // Converting to a format without alpha makes the pixels comparable with the expected opaque
    // colours.
    const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(1024, 600));

    // The background picture at a corner, away from its grid lines.
    const QImage picture = DemoComposition::testPicture(QSize(1024, 600));
    for (QPoint p : {QPoint(5, 5), QPoint(1018, 594), QPoint(5, 594)}) {
        EXPECT_TRUE(near(frame.pixel(p), picture.pixel(p), 3))
            << hex(frame.pixel(p)) << " vs " << hex(picture.pixel(p)) << " at " << p.x() << "," << p.y();
    }

    // The lit cube in the centre: its colour, brighter than the unlit (ambient only) colour, and
    // faces turned differently to the light of different brightness.
    const QColor base = demo.cube()->baseColor();
    // Base colour times the ambient share, channel by channel: what a face would show if no light
    // reached it.
    const QRgb unlit =
        qRgb(int(base.red() * demo.cube()->ambient()), int(base.green() * demo.cube()->ambient()),
             int(base.blue() * demo.cube()->ambient()));
    const QRgb centre = frame.pixel(512, 300);
    EXPECT_GT(qRed(centre), qGreen(centre)) << hex(centre);
    EXPECT_GT(qGreen(centre), qBlue(centre)) << hex(centre);
    EXPECT_GT(brightness(centre), 2 * brightness(unlit)) << hex(centre) << " vs unlit " << hex(unlit);
    // The start of 1000 lies above the largest possible brightness of 765, so the first point
    // replaces it.
    int brightest = 0, darkest = 1000;
    for (QPoint p : {QPoint(512, 300), QPoint(500, 200), QPoint(610, 300)}) {
        brightest = std::max(brightest, brightness(frame.pixel(p)));
        darkest = std::min(darkest, brightness(frame.pixel(p)));
        EXPECT_FALSE(near(frame.pixel(p), picture.pixel(p), 20)) << "no cube at " << p.x() << "," << p.y();
    }
    EXPECT_GT(brightest, 2 * darkest);

    // The panel of the front tree over the cube's lower part.
    const QRectF panel = demo.panel().getBounds(nullptr);
    // Measured inward from the bottom right corner of the panel, to land on its plain ground.
    const QPoint onPanel(int(panel.right()) - 24, int(panel.bottom()) - 10);
    EXPECT_TRUE(near(frame.pixel(onPanel), DemoComposition::kPanelColor, 4)) << hex(frame.pixel(onPanel));
    const QPoint label = demo.label().getBounds(nullptr).center().toPoint();
    // Level with the label's centre but 6 below the panel's top edge.
    EXPECT_TRUE(near(frame.pixel(label.x(), int(panel.top()) + 6), DemoComposition::kPanelColor, 4));
}

TEST(Stage, WithoutARendererTheTreesStillDraw) {
    Stage stage(smallStage());
    stage.setClearColor(Qt::green);
    stage.root().addNew<Quad>(10, 10, Qt::white);
    // No renderer has been given to this stage, so the clear colour must fill what the 10 by 10
    // quad leaves free.
    showAndWaitForAFrame(stage);
    const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(near(frame.pixel(5, 5), qRgb(255, 255, 255), 1));
    EXPECT_TRUE(near(frame.pixel(100, 100), qRgb(0, 255, 0), 1)) << hex(frame.pixel(100, 100));
}

TEST(Stage, AnIdleStageDrawsNothingAndChangesAskForAFrame) {
    Stage stage(smallStage());
    DemoComposition demo(stage);
    showAndWaitForAFrame(stage);

    const quint64 idle = stage.framesDrawn();
    // Time passes and events are handled, but nothing changes, so the frame count must stand
    // still.
    for (int i = 0; i < 10; ++i) {
        stage.advanceFrame(1.0 / 60);
        settle();
    }
    EXPECT_EQ(stage.framesDrawn(), idle);

    // A running tween of the front tree.
    stage.juggler().tween(&demo.panel(), 0.05)->fadeTo(0.5);
    // The tween lasts three ticks of 1/60. This tick and the five below make 0.1 seconds, twice
    // its length, so it has surely ended by then.
    stage.advanceFrame(1.0 / 60);
    ASSERT_TRUE(waitForFrameAfter(stage, idle));
    for (int i = 0; i < 5; ++i) {
        stage.advanceFrame(1.0 / 60);
        settle();
    }
    EXPECT_TRUE(stage.juggler().isEmpty());
    const quint64 afterTween = stage.framesDrawn();
    // With the tween gone, another tick must find nothing to draw.
    stage.advanceFrame(1.0 / 60);
    settle();
    EXPECT_EQ(stage.framesDrawn(), afterTween);

    // A change in the background tree, which is not the view's own scene.
    demo.background().setColor(QColor(128, 128, 255));
    ASSERT_TRUE(waitForFrameAfter(stage, afterTween));
    settle();

    // The 3D pass saying its picture changed.
    const quint64 beforeTurn = stage.framesDrawn();
    demo.cube()->setOrientation(0.3, 0.2);
    settle();
    EXPECT_EQ(stage.framesDrawn(), beforeTurn);  // only the next tick asks
    stage.advanceFrame(1.0 / 60);
    ASSERT_TRUE(waitForFrameAfter(stage, beforeTurn));
}

TEST(Stage, WhileInactiveTheFrontJugglerStandsStill) {
    Stage stage(smallStage());
    auto* quad = stage.root().addNew<Quad>(10, 10);
    double behind = 0;
    stage.juggler().tween(quad, 1.0)->moveTo(100, 0);
    stage.backgroundJuggler().tween(nullptr, 1.0)->animate([&](double v) { behind = v; }, 0, 1);
    // Stops the front juggler only; the background one goes on, which the two tweens of equal
    // length show.
    stage.setActive(false);
    stage.advanceFrame(0.5);
    EXPECT_EQ(quad->x(), 0);
    EXPECT_DOUBLE_EQ(behind, 0.5);
    stage.setActive(true);
    // The half second spent inactive is not caught up: x is 50 after this step, where 100 would
    // mean that it was.
    stage.advanceFrame(0.5);
    EXPECT_DOUBLE_EQ(quad->x(), 50);
}

TEST(Stage, RunsWorkInItsContextOnlyOnceTheContextExists) {
    Stage stage(smallStage());
    bool ran = false;
    // The work is refused, not queued: the result is false and the callback has not run.
    EXPECT_FALSE(stage.runInContext([&] { ran = true; })) << "not shown yet: no context";
    EXPECT_FALSE(ran);

    showAndWaitForAFrame(stage);
    auto* gl = qobject_cast<QOpenGLWidget*>(stage.viewport());
    ASSERT_NE(gl, nullptr);
    // Leaves no context current, so the next call has to make it current itself and release it
    // afterwards.
    gl->doneCurrent();
    QOpenGLContext* seen = nullptr;
    EXPECT_TRUE(stage.runInContext([&] { seen = QOpenGLContext::currentContext(); }));
    EXPECT_EQ(seen, gl->context());
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr) << "released again";

    // Inside a frame (the context already current) it stays current afterwards.
    gl->makeCurrent();
    EXPECT_TRUE(stage.runInContext([] {}));
    EXPECT_EQ(QOpenGLContext::currentContext(), gl->context());
    gl->doneCurrent();
}

TEST(Stage, MouseInputReachesTheTreeInStagePoints) {
    Stage stage(smallStage());
    auto* button = stage.root().addNew<Quad>(40, 40, Qt::blue);
    button->setPosition(20, 10);
    std::vector<QPointF> stageTouches;
    std::vector<DisplayObject*> targets;
    stage.touches().stageTouches().add([&](const Touch& t) {
        stageTouches.push_back(t.position);
        targets.push_back(t.target);
    });
    stage.setContentScaleFactor(2);
    EXPECT_DOUBLE_EQ(stage.stageWidth(), 160);
    showAndWaitForAFrame(stage);

    // With a factor of 2, pixel (60, 40) is point (30, 20), inside the button, which spans 20 to
    // 60 across and 10 to 50 down.
    QTest::mousePress(stage.viewport(), Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(stage.viewport(), QPoint(200, 40));
    QTest::mouseRelease(stage.viewport(), Qt::LeftButton, {}, QPoint(200, 40));
    // The number of moves reported between press and release is left open, so only the first and
    // last touches are checked.
    ASSERT_GE(stageTouches.size(), 2u);
    EXPECT_EQ(stageTouches.front(), QPointF(30, 20));
    EXPECT_EQ(stageTouches.back(), QPointF(100, 20));
    EXPECT_EQ(targets.front(), button);
    // The release at point (100, 20) is outside the button, yet the touch keeps the target it
    // began on.
    EXPECT_EQ(targets.back(), button);

    // The picture follows the factor too: the 40-point button covers 80 pixels.
    const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
    // The button's right edge is at (20 + 40) * 2 = 120 pixels, so 115 is inside and 125 outside.
    EXPECT_TRUE(near(frame.pixel(115, 95), qRgb(0, 0, 255), 1)) << hex(frame.pixel(115, 95));
    EXPECT_FALSE(near(frame.pixel(125, 95), qRgb(0, 0, 255), 1));
}

TEST(Stage, AnEmbeddedLineEditTakesItsClicksAndTypingFromQt) {
    Stage stage(smallStage());
    // Covers the whole stage, so a click that the line edit fails to take would be counted here.
    auto* below = stage.root().addNew<Quad>(320, 200, Qt::gray);
    int treeTouches = 0;
    below->onTouch().add([&](TouchEvent&) { ++treeTouches; });
    auto* host = stage.root().addNew<Sprite>();
    host->setPosition(20, 20);
    auto* edit = new QLineEdit;
    edit->resize(120, 30);
    auto* proxy = new QGraphicsProxyWidget(host);
    // The proxy takes ownership of the line edit and is itself a child of host, so neither needs
    // deleting here.
    proxy->setWidget(edit);
    showAndWaitForAFrame(stage);
    stage.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stage));

    // The edit covers 20 to 140 across and 20 to 50 down, so this click is inside it.
    QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, QPoint(60, 35));
    EXPECT_EQ(treeTouches, 0);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(stage.viewport(), "42");
    EXPECT_EQ(edit->text(), "42");

    // A press elsewhere is the tree's and takes the keyboard away from the field.
    QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, QPoint(250, 150));
    // One click is two touch events, the press and the release.
    EXPECT_EQ(treeTouches, 2);
    EXPECT_FALSE(edit->hasFocus());
    QTest::keyClicks(stage.viewport(), "7");
    EXPECT_EQ(edit->text(), "42");
}

TEST(Stage, ASnapshotOnTheStageHasThePixelsTheStageShowsAPointWith) {
    Stage stage(smallStage());
    stage.setContentScaleFactor(2);
    auto* onStage = stage.root().addNew<Quad>(10, 5, Qt::red);
    auto* behind = stage.backgroundRoot().addNew<Quad>(10, 5, Qt::red);
    Quad offStage(10, 5, Qt::red);
    const double ratio = stage.devicePixelRatioF();
    // 10 points at a factor of 2 are 20 pixels, times the screen's own ratio. The background tree
    // follows the same rule, while an object on no stage gets one pixel a point.
    EXPECT_EQ(RenderTexture::snapshot(*onStage).size(), QSize(qRound(20 * ratio), qRound(10 * ratio)));
    EXPECT_EQ(RenderTexture::snapshot(*behind).size(), QSize(qRound(20 * ratio), qRound(10 * ratio)));
    EXPECT_EQ(RenderTexture::snapshot(offStage).size(), QSize(10, 5));
    // A given scale replaces both the factor and the screen's ratio: 10 by 5 at 3 is 30 by 15.
    EXPECT_EQ(RenderTexture::snapshot(*onStage, 3).size(), QSize(30, 15)) << "a given scale holds";
}
