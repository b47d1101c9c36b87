// The renderer as the stage uses it: inside a QOpenGLWidget's paint, between the painter's
// native-painting brackets, over a 2D background and under a 2D front.
#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/Renderer.h"
#include "runtime/gl3d/View3D.h"

#include <QOpenGLWidget>
#include <QPainter>

#include <gtest/gtest.h>

using namespace runtime::gl3d;

namespace {

// Paints one frame in the order background, 3D, front. The view and the renderer are public so a
// test can fill the scene before the first paint and read the statistics after it.
class StageLikeWidget : public QOpenGLWidget {
  public:
    StageLikeWidget() {
        QSurfaceFormat format;
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        format.setSamples(4);
        setFormat(format);
        resize(240, 160);
    }

    // GL objects can be released only while their context is current. The members are destroyed
    // after this body and before the base class, so the release has to happen here.
    ~StageLikeWidget() override {
        makeCurrent();
        renderer.releaseResources();
        doneCurrent();
    }

    View3D view;
    Renderer renderer;

  protected:
    void paintGL() override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(200, 200, 0));
        // Flushes what the painter has queued, so the background is in the framebuffer before the
        // renderer issues its own GL calls.
        painter.beginNativePainting();
        const qreal ratio = devicePixelRatioF();
        // The framebuffer is measured in device pixels, while width() and height() are logical: at
        // a ratio of 2 the 240 x 160 widget renders at 480 x 320.
        renderer.render(view, QSize(qRound(width() * ratio), qRound(height() * ratio)));
        painter.endNativePainting();
        painter.fillRect(QRect(0, 0, width(), 20), QColor(0, 0, 200));
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, width(), 20), Qt::AlignCenter, QStringLiteral("front"));
    }
};

}  // namespace

TEST(StageHook, ThreeDLandsBetweenThe2DBackgroundAndTheFront) {
    StageLikeWidget widget;
    widget.view.camera()->setPosition(0, 0, -400);
    auto box = std::make_shared<Mesh>(std::make_shared<BoxGeometry>(120, 120, 120),
                                      std::make_shared<ColorMaterial>(0xFF0000));
    widget.view.scene()->addChild(box);
    // A mirror on the left, so the reflection pass runs inside the painter's brackets too.
    auto glass = std::make_shared<ColorMaterial>(0x000000);
    glass->setReflection(std::make_shared<PlanarReflection>());
    auto mirror = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(100, 100), glass);
    mirror->setRotationX(-90);
    mirror->setPosition(-250, 0, 100);
    widget.view.scene()->addChild(mirror);

    const QImage first = widget.grabFramebuffer();
    // Painted twice: the painter's state after the first frame must still hold.
    const QImage image = widget.grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image, first);
    const int w = image.width();
    const int h = image.height();
    EXPECT_EQ(image.pixelColor(w / 2, h / 2), QColor(255, 0, 0)) << "the 3D box";
    // No mesh reaches this corner, so it shows the background only if the renderer leaves the
    // existing colour alone instead of clearing it.
    EXPECT_EQ(image.pixelColor(w - 5, h - 5), QColor(200, 200, 0)) << "the 2D background stays";
    EXPECT_EQ(image.pixelColor(w / 2, 2), QColor(0, 0, 200)) << "the 2D front covers the 3D";
    // Projects with the size of the grabbed picture, so the sampled point follows the device pixel
    // ratio.
    const QPoint mirrorCentre =
        widget.view.camera()->project(QVector3D(-250, 0, 100), QSizeF(w, h))->pixel.toPoint();
    EXPECT_EQ(image.pixelColor(mirrorCentre), QColor(0, 0, 0)) << "the mirror";
    // Two frames have been rendered by now, so the expected 1 counts a single frame and is not a
    // running sum.
    EXPECT_EQ(widget.renderer.statistics().reflections, 1);
}
