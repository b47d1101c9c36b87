// The 3D view in the running program: the start-up makes it the stage's 3D pass, and a carcass
// board handed over after a re-centre is drawn lit, centred in the drawing area, right of the tab
// column. Then 3D mode and a drag with the mouse.
#include "DurUvev.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StatsPanel.h"
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/services/LocalAnalytics.h"

#include "support/EventLoop.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <cmath>
#include <functional>

using namespace runtime::gl3d;

namespace {

int brightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

std::string describe(QRgb c) {
    return QString("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

// A carcass board as the design elements build it: scheme points, y negated, z from the front.
std::shared_ptr<Mesh> board(double x, double y, double w, double h, double d) {
    auto mesh = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(w, h, d));
    mesh->setPosition(x + w / 2, -(y + h / 2), d / 2);
    return mesh;
}

void space(const QString& command, std::shared_ptr<ObjectContainer3D> mesh = nullptr) {
    SpaceSignals::visualizer3DSignal.dispatch(command, std::move(mesh), QPointF(0, 0), 100, 100);
}

}  // namespace

TEST(VisualizerSpaceGl, CarcassBoardIsDrawnLitWhereTheRecentrePutsIt) {
    StartedProgram program;
    ASSERT_TRUE(program.start());
    DurUvev& app = *program.app;
    runtime::Stage& stage = app.stage();
    ASSERT_TRUE(app.starter());
    VisualizerSpace* view = app.starter()->visualizer();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(stage.renderer3D().get(), view);

    // Only the test's own board on a black ground: the start-up carcass is cleared away, and the
    // background picture and the front tree (the interface and its tips) hidden.
    Signals::signalData.dispatch(Signals::CLEAR_ROVU, 0, 0);
    stage.backgroundRoot().setVisible(false);
    stage.root().setVisible(false);

    // The carcass editor's scale for the default 1500 x 2000 mm carcass.
    const double koef =
        std::min(double(Data::MAX_WID) / Data::DEFAULT_WIDHT, double(Data::MAX_HEI) / Data::DEFAULT_HEIGHT);
    Data::KOEF = koef;
    const double W = Data::REAL_WIDHT * koef;
    const double H = Data::REAL_HEIGHT * koef;
    const double D = Data::REAL_DEPTH * koef;
    space(SpaceSignals::UPDATE_CENTER);
    auto carcass = board(0, 0, W, H, D);
    space(SpaceSignals::ADD_POLKA_SPACE, carcass);

    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const double px = Data::SCALE_FACTOR;
    // The front plane is drawn at the scheme's scale, the carcass where the scheme draws it.
    const double middleX = (Data::ROVU_X + W / 2) * px;
    const double middleY = (Data::ROVU_Y + H / 2) * px;
    const double halfW = W / 2 * px;
    const double halfH = H / 2 * px;

    const QRgb centre = frame.pixel(int(middleX), int(middleY));
    EXPECT_GT(brightness(centre), 3 * 170) << "the lit wood of the carcass material, " << describe(centre);
    EXPECT_GT(qRed(centre), qBlue(centre) + 10) << "warm, not the engine's grey, " << describe(centre);
    for (const QPointF inside :
         {QPointF(middleX - halfW + 4, middleY), QPointF(middleX + halfW - 4, middleY),
          QPointF(middleX, middleY - halfH + 4), QPointF(middleX, middleY + halfH - 4)}) {
        EXPECT_GT(brightness(frame.pixel(inside.toPoint())), 3 * 150) << "inside the front face";
    }
    for (const QPointF outside :
         {QPointF(middleX - halfW - 6, middleY), QPointF(middleX + halfW + 6, middleY),
          QPointF(middleX, middleY - halfH - 6), QPointF(middleX, middleY + halfH + 6)}) {
        EXPECT_LT(brightness(frame.pixel(outside.toPoint())), 60)
            << "outside the carcass, " << describe(frame.pixel(outside.toPoint()));
    }

    // Nothing changed since that frame: the idle stage is not asked to draw again.
    EXPECT_FALSE(view->advanceTime(0.016));

    // The carcass material is the one the positioning panel dims.
    StateController::stateChanger.dispatch(StateController::SPACE_POSITIONER_MODE, QString(), true);
    EXPECT_TRUE(view->advanceTime(0.016));
    const QRgb dimmed = nextFrame(stage).pixel(int(middleX), int(middleY));
    // See-through to the back panel, itself dimmed over the black stage.
    EXPECT_LT(brightness(dimmed), brightness(centre) - 3 * 15) << describe(dimmed);
    StateController::stateChanger.dispatch(StateController::SPACE_POSITIONER_MODE, QString(), false);

    // A board far wider than the view is cut at the tab column's edge.
    auto wide = board(-3 * W, H / 2, 7 * W, 10, D);
    space(SpaceSignals::ADD_POLKA_SPACE, wide);
    const QImage cut = nextFrame(stage);
    const int edge = int(std::lround(Data::TABS_WIDTH * px));
    const int boardY = int(middleY);
    EXPECT_GT(brightness(cut.pixel(edge + 3, boardY)), 3 * 150) << "the board in the view";
    EXPECT_LT(brightness(cut.pixel(edge - 3, boardY)), 60) << "nothing of it over the tab column";
    space(SpaceSignals::REMOVE_POLKA_SPACE, wide);

    // 3D mode: a mouse drag across the drawing area turns the model.
    StateController::stateChanger.dispatch(StateController::ALLOW_ROTATION_SHOW_SPACE, QString(), true);
    const QPoint probe(int(middleX + halfW - 4), int(middleY));
    const QRgb facing = nextFrame(stage).pixel(probe);
    QWidget* surface = stage.viewport();
    const QPoint from(int(middleX), int(Data::STAGE_HEI / 2 * px));
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, from + QPoint(100, 0));
    ASSERT_TRUE(runUntil([&] { return std::abs(view->orbit()->panAngle() - 30) < 1e-6; }))
        << "pan " << view->orbit()->panAngle();
    const QImage turned = nextFrame(stage);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(100, 0));
    EXPECT_FALSE(view->dragging());
    EXPECT_NE(turned.pixel(probe), facing) << "the picture follows the turn";
}

TEST(VisualizerSpaceGl, StatisticsShowWithStatsAndARenderFailureIsLoggedOnce) {
    runtime::DeviceOptions options;
    options.showStatistics = true;
    StartedProgram program(options);
    ASSERT_TRUE(program.start());
    DurUvev& app = *program.app;
    EXPECT_TRUE(Data::SHOW_DEBUG_PANELS);
    runtime::Stage& stage = app.stage();
    VisualizerSpace* view = app.starter()->visualizer();

    // The front tree's panel at the right edge, vertically centred; the 3D view's at its left
    // edge, a header's height down.
    runtime::StatsPanel* front = stage.statistics();
    ASSERT_NE(front, nullptr);
    EXPECT_DOUBLE_EQ(front->x() + runtime::StatsPanel::kWidth, stage.stageWidth());
    EXPECT_NEAR(front->y() + front->height() / 2, stage.stageHeight() / 2, 1);
    runtime::StatsPanel* engine = nullptr;
    for (runtime::DisplayObject* child : stage.overlayRoot().children()) {
        if (auto* panel = dynamic_cast<runtime::StatsPanel*>(child); panel && panel != front) {
            engine = panel;
        }
    }
    ASSERT_NE(engine, nullptr);
    EXPECT_DOUBLE_EQ(engine->x(), Data::TABS_WIDTH);
    EXPECT_DOUBLE_EQ(engine->y(), Data::HEADER_HEIGHT);
    // Once refreshed, the 3D panel counts the carcass's meshes and the front one its objects.
    ASSERT_TRUE(runUntil([&] {
        stage.invalidate();
        return engine->text().contains("MESH") && !engine->text().contains("MESH 0") &&
               !front->text().contains("DRW 0");
    })) << engine->text().toStdString()
        << " / " << front->text().toStdString();

    // A pass without a GL context fails; the failure reaches the log and stderr once, however
    // often it repeats.
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        context->doneCurrent();
    }
    QOpenGLFunctions noContext;
    testing::internal::CaptureStderr();
    view->render(noContext, QSize(100, 100));
    view->render(noContext, QSize(100, 100));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the 3D view cannot draw: no current OpenGL context"), std::string::npos) << err;
    QFile log(program.storage.filePath("analytics.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("RENDER FAILEDno current OpenGL context"), 1);
}
