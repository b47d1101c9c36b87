#include "quarlend/vizulizator/MainVisualizer.h"

#include "rovu/main/Data.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StatsPanel.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/gl3d/Bounds3D.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/ObjectContainer3D.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/Renderer.h"
#include "runtime/gl3d/View3D.h"
#include "runtime/services/Analytics.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace runtime::gl3d;

namespace {

// Beyond the farthest corner, so that rounding never clips it.
constexpr double kFarPlaneMargin = 1.05;

// Rounds to the nearest pixel, halves away from zero: 33 points at a scale of 1.5 are 49.5, which
// gives 50.
int pixels(double points) {
    return static_cast<int>(std::lround(points * Data::SCALE_FACTOR));
}

}  // namespace

MainVisualizer::MainVisualizer(runtime::TouchDispatcher& touches, runtime::Stage* stage)
    : camera_(view().camera()),
      _conteiner(std::make_shared<ObjectContainer3D>()),
      mainLight(std::make_shared<PointLight>()),
      directLight(std::make_shared<DirectionalLight>(QVector3D(-0.5f, -0.5f, 1.0f))),
      lightPicker(std::make_shared<LightPicker>()),
      stage_(stage) {
    // The view draws into the frame the 2D trees share, right of the tab column, full height.
    view().setAntiAlias(4);
    viewport_ = QRect(pixels(Data::TABS_WIDTH), 0, std::max(1, pixels(Data::STAGE_WID - Data::TABS_WIDTH)),
                      std::max(1, pixels(Data::STAGE_HEI)));
    view().setViewport(viewport_);

    camera_->setFieldOfView(kFieldOfView);
    if (Data::STAGE_WID > kWideStage) {
        camera_->setFarPlane(kWideStageFarPlane);
    }
    baseFarPlane_ = camera_->farPlane();
    camera_->setPosition(0, 0, kStartDistance);

    view().scene()->addChild(_conteiner);

    mainLight->setPosition(0, 0, 200);
    mainLight->setDiffuse(0.2);
    mainLight->setSpecular(0.2);
    mainLight->setAmbient(0);
    _conteiner->addChild(mainLight);

    directLight->setAmbient(0.8);
    directLight->setDiffuse(0.4);
    directLight->setSpecular(0.5);

    lightPicker->setLights({directLight, mainLight});

    initController();

    // Every phase of every press: the finger's place is needed whatever the press began on.
    touchConnection_ = touches.stageTouches().add(this, &MainVisualizer::onStageTouch);
}

MainVisualizer::~MainVisualizer() = default;

// The orbit starts at pan 0 and tilt 0 around the origin. The distance is negative, so code that
// needs a length takes its absolute value.
void MainVisualizer::initController() {
    controller = std::make_shared<OrbitController>(camera_, QVector3D(0, 0, 0), 0, 0, kStartDistance);
    controller->setPanLimits(kMinPan, kMaxPan);
    controller->setTiltLimits(kMinTilt, kMaxTilt);
    controller->setVerticalFactor(1);
}

void MainVisualizer::initListners() {}

QRectF MainVisualizer::viewArea() const {
    return QRectF(Data::TABS_WIDTH, 0, Data::STAGE_WID - Data::TABS_WIDTH, Data::STAGE_HEI);
}

QRect MainVisualizer::viewportPixels() const {
    return viewport_;
}

// With a tab column 100 points wide and a scale of 2, the stage point (150, 30) becomes (100, 60).
// Points left of the view give a negative x, and y still grows downwards.
QPointF MainVisualizer::toViewPixels(QPointF stagePoint) const {
    return QPointF((stagePoint.x() - Data::TABS_WIDTH) * Data::SCALE_FACTOR,
                   stagePoint.y() * Data::SCALE_FACTOR);
}

void MainVisualizer::allowRotation(bool on) {
    rotationAllowed_ = on;
    // Either way the model faces the viewer again, and no drag survives the switch (its release
    // may never come).
    controller->setPanAngle(0);
    controller->setTiltAngle(0);
    moveForMouse = false;
    lastPanAngle = 0;
    lastTiltAngle = 0;
    if (on) {
        lastMouseX = pointer_.x();
        lastMouseY = -pointer_.y();
    }
}

// The pointer is stored before the phase is looked at, since startDrag() takes its starting place
// from it.
void MainVisualizer::onStageTouch(const runtime::Touch& touch) {
    pointer_ = toViewPixels(touch.position);
    switch (touch.phase) {
        case runtime::TouchPhase::Began:
            // A press that a front object took (a button, a member's handle) is that object's.
            if (rotationAllowed_ && !touch.target && viewArea().contains(touch.position)) {
                startDrag();
            }
            break;
        case runtime::TouchPhase::Moved:
            break;
        case runtime::TouchPhase::Ended:
            // Wherever the finger is lifted.
            moveForMouse = false;
            break;
    }
}

// Records the angles and the finger's place at the press. applyDrag() works from the total travel
// since then, not from steps, so running it in both advanceTime() and render() turns the model no
// further.
void MainVisualizer::startDrag() {
    moveForMouse = true;
    lastPanAngle = controller->panAngle();
    lastTiltAngle = controller->tiltAngle();
    lastMouseX = pointer_.x();
    lastMouseY = -pointer_.y();
}

void MainVisualizer::applyDrag() {
    if (!moveForMouse || !rotationAllowed_) {
        return;
    }
    // The controller keeps both angles inside their limits, so the next drag starts from there.
    controller->setPanAngle(kPanPerPixel * (pointer_.x() - lastMouseX) + lastPanAngle);
    // With y negated at both ends, moving the finger up raises the tilt. From pan 0 and tilt 0, a
    // finger 100 pixels right and 50 down gives a pan of 30 and a tilt of -5.
    controller->setTiltAngle(kTiltPerPixel * (-pointer_.y() - lastMouseY) + lastTiltAngle);
}

// An empty box counts as reaching no farther than the look-at point. At a distance of -800 with
// the farthest corner 200 away, the plane is needed at (800 + 200) * 1.05 = 1050, and is set there
// unless the base value is larger.
void MainVisualizer::holdInView(const Bounds3D& sceneBounds) {
    double farthest = 0;
    if (!sceneBounds.isEmpty()) {
        const QVector3D lookAt = controller->lookAtPosition();
        const QVector3D lo = sceneBounds.min();
        const QVector3D hi = sceneBounds.max();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose the low or high side of x, y and z: corner 5 is high
            // x, low y, high z.
            const QVector3D p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                              corner & 4 ? hi.z() : lo.z());
            farthest = std::max(farthest, double((p - lookAt).length()));
        }
    }
    // The camera stays |distance| from the look-at point, so no corner is farther than this.
    const double needed = (std::abs(controller->distance()) + farthest) * kFarPlaneMargin;
    camera_->setFarPlane(std::max(baseFarPlane_, needed));
}

// With f = 3.7, a view 1000 pixels high and 2 pixels per point, the result is 3.7 * 1000 / 2 / 2 =
// 925. It is a positive length, unlike kStartDistance.
double MainVisualizer::frontPlaneDistance() const {
    const double aspect = double(viewport_.width()) / viewport_.height();
    // Clip y over depth: a unit at distance L spans f / L of the half height in pixels.
    const double f = camera_->projectionMatrix(aspect)(1, 1);
    // A scale that is zero or negative counts as 1, so the division below stays defined.
    const double pixelsPerPoint = Data::SCALE_FACTOR > 0 ? Data::SCALE_FACTOR : 1;
    return f * viewport_.height() / 2 / pixelsPerPoint;
}

QPointF MainVisualizer::lookAtOnStage() const {
    const double pixelsPerPoint = Data::SCALE_FACTOR > 0 ? Data::SCALE_FACTOR : 1;
    return QPointF(viewport_.x() + viewport_.width() / 2.0, viewport_.y() + viewport_.height() / 2.0) /
           pixelsPerPoint;
}

QImage MainVisualizer::capture() {
    const QSize size(std::max(1, pixels(Data::STAGE_WID)), std::max(1, pixels(Data::STAGE_HEI)));
    controller->update();
    QImage drawn;
    if (stage_) {
        stage_->runInContext([&] { drawn = renderer().snapshot(view(), size); });
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    if (!drawn.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, drawn);
    }
    return picture;
}

// The header is limited to one pixel less than the view's height, so at least one row remains. A
// header of 80 pixels in a view 600 high leaves 520 rows, starting at y = 80.
QRect MainVisualizer::drawingAreaPixels() const {
    // From the view's own rectangle: the layout's pixel fields are left stale outside mobile mode.
    const int header = std::clamp(pixels(Data::HEADER_HEIGHT), 0, std::max(0, viewport_.height() - 1));
    return viewport_.adjusted(0, header, 0, 0);
}

bool MainVisualizer::advanceTime(double seconds) {
    // A finger held still asks for frames too: its next move is drawn at once.
    return ViewPass::advanceTime(seconds) || moveForMouse;
}

void MainVisualizer::updateView() {
    applyDrag();
    controller->update();
}

void MainVisualizer::rendered() {
    const QString error = renderer().lastError();
    if (error == reportedError_) {
        return;
    }
    reportedError_ = error;
    if (error.isEmpty()) {
        return;
    }
    std::fprintf(stderr, "rovu: the 3D view cannot draw: %s\n", qPrintable(error));
    if (errorLog_) {
        errorLog_->logError(QStringLiteral("RENDER"), QStringLiteral("RENDER FAILED") + error);
    }
}

void MainVisualizer::showStatistics(runtime::Sprite& layer, runtime::Juggler& juggler) {
    auto* panel = layer.addNew<runtime::StatsPanel>(
        juggler, [this] { return framesRendered(); }, [this] { return renderer().statistics().lines(); });
    // The layer is in stage points, SCALE_FACTOR pixels each.
    panel->setPosition(Data::TABS_WIDTH, Data::HEADER_HEIGHT);
}
