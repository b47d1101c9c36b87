#pragma once

#include "runtime/display/Juggler.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Renderer3D.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/signal/Signal.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QGraphicsScene;
class QOpenGLContext;
class QOpenGLWidget;

namespace runtime {

class DisplayObject;
class Sprite;
class StatsPanel;

struct StageOptions {
    QSize size{1024, 600};  // the window, in pixels
    int dpi = 160;
    QString title;
};

// The application's one window: a QGraphicsView drawn by OpenGL (a QOpenGLWidget viewport with
// 4x multisampling, depth and stencil). It owns two display trees in stage points, the front
// tree (the view's scene, which takes touches) and the background tree, and their jugglers.
//
// A frame: the clear colour, the background tree, the 3D renderer between native-painting
// brackets (it leaves the GL state as it found it), then the front tree. The stage makes no GL
// calls of its own. A 60 Hz timer advances the background juggler,
// the front juggler (only while active) and the renderer's clock. A frame is drawn only when
// something changed: either tree's scene, the renderer (advanceTime returned true), or
// invalidate(); an idle stage draws nothing.
//
// The clear colour, the background tree and the 3D pass are kept as one picture (by a renderer
// that can keep it, Renderer3D::keepPicture): a frame in which none of them changed starts from a
// copy of that picture and draws only the front tree over it. What makes the picture stale is found
// out here, not told: the background scene's own change signal, the renderer's word on its 3D
// picture, the clear colour, the content scale and the framebuffer's size.
//
// Touch screens arrive as Qt's mouse events of the primary touch point; all pointer input goes
// through touches(), except presses on embedded widgets, which go on to Qt. A press elsewhere
// takes keyboard focus from an embedded widget.
class Stage : public QGraphicsView {
  public:
    explicit Stage(const StageOptions& options = StageOptions(), QWidget* parent = nullptr);
    ~Stage() override;

    // The stage whose trees hold the object, or nullptr.
    static Stage* of(const DisplayObject& object);

    Sprite& root() { return *root_; }
    Sprite& backgroundRoot() { return *backgroundRoot_; }
    // Drawn over everything and never touched: the native layer of a mobile runtime, where the
    // splash picture and the start-up progress bar live.
    Sprite& overlayRoot() { return *overlayRoot_; }
    QGraphicsScene& frontScene() { return *front_; }
    QGraphicsScene& backgroundScene() { return *background_; }
    Juggler& juggler() { return juggler_; }
    Juggler& backgroundJuggler() { return backgroundJuggler_; }
    TouchDispatcher& touches() { return touches_; }

    // The 3D pass; nullptr: none.
    void setRenderer3D(std::shared_ptr<Renderer3D> renderer);
    const std::shared_ptr<Renderer3D>& renderer3D() const { return renderer_; }

    // Pixels per point; the trees' size in points follows it.
    double contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(double factor);
    double stageWidth() const;
    double stageHeight() const;
    QSize viewportPixels() const;
    int dpi() const { return dpi_; }

    // While inactive the front juggler stands still and touches are swallowed; the background
    // tree and the frame clock go on.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // Asks for a frame at the next turn of the event loop.
    void invalidate();
    // One tick of the frame clock (what the timer does with the time since its last tick).
    void advanceFrame(double seconds);
    // Tests stop the wall-clock timer and call advanceFrame themselves.
    void setFrameTimerEnabled(bool enabled);

    // The front tree's frame statistics (frames per second, objects drawn, and "KEPT k/n": k of the
    // n frames since the last refresh started from the kept picture) in a panel over everything at
    // the right edge, vertically centred; for developers.
    void setStatisticsShown(bool shown);
    StatsPanel* statistics() const { return statistics_.get(); }
    // Objects of the front tree drawn in a frame: visible, not transparent, with content.
    int drawnObjects() const;

    QColor clearColor() const { return clearColor_; }
    void setClearColor(QColor color);

    // After each drawn frame. framesDrawn() counts them.
    Signal<>& framePresented() { return framePresented_; }
    quint64 framesDrawn() const { return frames_; }
    // Frames that started from the kept picture instead of drawing the background tree and the 3D
    // pass, and whether the last frame did.
    quint64 framesFromKeptPicture() const { return keptFrames_; }
    bool lastFrameFromKeptPicture() const { return lastFrameKept_; }
    // The last frame as drawn (null before the first).
    QImage grabFrame();

    // Runs GPU work outside a frame (an off-screen snapshot) with the stage's GL context current, and
    // makes it current again afterwards if it was. False, without running it, before the context exists.
    bool runInContext(const std::function<void()>& work);

  protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    // The kept picture copied into the frame; false when the renderer has none to copy.
    bool drawKeptPicture(QPainter& painter);
    // The clear colour, the background tree and the 3D pass, kept as the picture when asked and the
    // renderer can.
    void drawPicture(QPainter& painter, bool keep);
    void backgroundChanged();
    QStringList statisticsLines();
    QPointF toStage(QPointF viewportPosition) const;
    void updateSceneRects();
    void placeStatistics();
    void watchContext(QOpenGLContext* context);
    void releaseRenderer(Renderer3D& renderer);
    void tick();

    QOpenGLWidget* glWidget_;
    std::unique_ptr<QGraphicsScene> front_;
    std::unique_ptr<QGraphicsScene> background_;
    std::unique_ptr<QGraphicsScene> overlay_;
    Sprite* root_;
    Sprite* backgroundRoot_;
    Sprite* overlayRoot_;
    ObjectRef<StatsPanel> statistics_;
    TouchDispatcher touches_;
    Juggler juggler_;
    Juggler backgroundJuggler_;
    std::shared_ptr<Renderer3D> renderer_;
    QOpenGLContext* watchedContext_ = nullptr;
    QMetaObject::Connection contextConnection_;
    QTimer frameTimer_;
    QElapsedTimer sinceTick_;
    Signal<> framePresented_;
    QSize size_;
    int dpi_;
    double contentScale_ = 1;
    bool active_ = true;
    bool painting_ = false;
    quint64 frames_ = 0;
    // The kept picture: whether there is one, of what size, and whether what it shows changed since.
    bool pictureKept_ = false;
    bool pictureStale_ = true;
    bool changedInLastFrame_ = false;
    QSize keptSize_;
    bool lastFrameKept_ = false;
    quint64 keptFrames_ = 0;
    // What the statistics panel showed last of the kept picture, and the counts then.
    QString keptLine_;
    quint64 framesAtStatistics_ = 0;
    quint64 keptAtStatistics_ = 0;
    QColor clearColor_ = Qt::black;
};

}  // namespace runtime
