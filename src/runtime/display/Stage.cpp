#include "runtime/display/Stage.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/StatsPanel.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSurfaceFormat>

#include <cmath>
#include <functional>

namespace runtime {

namespace {

// 16 ms gives about 62 ticks a second; the time passed to the jugglers is measured, not assumed
// from this interval.
constexpr int kFrameIntervalMs = 16;
// A stall (a dialog, a debugger) must not jump animations far ahead.
constexpr double kLongestTick = 0.1;

// The scene of one of the stage's trees, which knows its stage (the background and overlay scenes
// have no view of their own to ask).
class StageScene : public QGraphicsScene {
  public:
    explicit StageScene(Stage* owner) : stage(owner) {}
    Stage* const stage;
};

// Starts from the application's default format, so that settings made there, such as the GL
// version, carry over and only the buffers are set here.
QSurfaceFormat stageFormat() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(4);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

}  // namespace

Stage::Stage(const StageOptions& options, QWidget* parent)
    : QGraphicsView(parent),
      glWidget_(new QOpenGLWidget),
      front_(std::make_unique<StageScene>(this)),
      background_(std::make_unique<StageScene>(this)),
      overlay_(std::make_unique<StageScene>(this)),
      root_(new Sprite),
      backgroundRoot_(new Sprite),
      overlayRoot_(new Sprite),
      touches_(*root_),
      size_(options.size.isValid() && !options.size.isEmpty() ? options.size : QSize(1024, 600)),
      dpi_(options.dpi > 0 ? options.dpi : 160) {
    glWidget_->setFormat(stageFormat());
    // Every frame is drawn whole anyway; keeping the framebuffer after composition is what lets
    // grabFrame() read the last frame instead of a freshly invalidated one.
    glWidget_->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setViewport(glWidget_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // The GL pass covers the whole picture, so every frame is a whole one.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    setCacheMode(QGraphicsView::CacheNone);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(Qt::NoBrush);
    setMouseTracking(false);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);

    for (QGraphicsScene* scene : {front_.get(), background_.get(), overlay_.get()}) {
        // Display trees move a lot; an index would be rebuilt all the time.
        scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    }
    front_->addItem(root_);
    background_->addItem(backgroundRoot_);
    overlay_->addItem(overlayRoot_);
    setScene(front_.get());
    // The background and overlay scenes have no view of their own: their changes ask this one for
    // a frame.
    connect(background_.get(), &QGraphicsScene::changed, this, [this] { backgroundChanged(); });
    connect(overlay_.get(), &QGraphicsScene::changed, this, [this] { invalidate(); });

    setWindowTitle(options.title);
    setFixedSize(size_);
    updateSceneRects();

    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameIntervalMs);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { tick(); });
    sinceTick_.start();
    frameTimer_.start();
}

Stage::~Stage() {
    frameTimer_.stop();
    // The context is destroyed with the viewport, in the base class destructor; by then the
    // handler would run on a stage whose members are gone. The renderer is therefore released by
    // hand below, if a context has been seen.
    disconnect(contextConnection_);
    if (watchedContext_ && renderer_) {
        releaseRenderer(*renderer_);
    }
    renderer_.reset();
    // The trees go before the view, while everything they may reach still exists.
    setScene(nullptr);
    juggler_.purge();
    backgroundJuggler_.purge();
}

// Finds the stage through the object's scene, so an object in no scene, or in a scene that is not
// a stage's, gives nullptr.
Stage* Stage::of(const DisplayObject& object) {
    const auto* scene = dynamic_cast<const StageScene*>(object.scene());
    return scene ? scene->stage : nullptr;
}

void Stage::setRenderer3D(std::shared_ptr<Renderer3D> renderer) {
    if (renderer == renderer_) {
        return;
    }
    if (renderer_ && watchedContext_) {
        releaseRenderer(*renderer_);
    }
    renderer_ = std::move(renderer);
    pictureKept_ = false;
    invalidate();
}

void Stage::setContentScaleFactor(double factor) {
    if (!std::isfinite(factor) || factor <= 0 || factor == contentScale_) {
        return;
    }
    contentScale_ = factor;
    setTransform(QTransform::fromScale(factor, factor));
    updateSceneRects();
    pictureStale_ = true;
    invalidate();
}

double Stage::stageWidth() const {
    return size_.width() / contentScale_;
}

double Stage::stageHeight() const {
    return size_.height() / contentScale_;
}

// The framebuffer's size depends on the screen's pixel ratio, not on the content scale: 1024 x 600
// at ratio 1.25 is 1280 x 750.
QSize Stage::viewportPixels() const {
    const double ratio = viewport()->devicePixelRatioF();
    return QSize(int(std::lround(size_.width() * ratio)), int(std::lround(size_.height() * ratio)));
}

void Stage::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    touches_.setEnabled(active);
    // Drops the time from before the switch, so that the front juggler's first tick after waking
    // counts from here.
    sinceTick_.restart();
}

void Stage::invalidate() {
    viewport()->update();
}

void Stage::advanceFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        return;
    }
    backgroundJuggler_.advanceTime(seconds);
    if (active_) {
        juggler_.advanceTime(seconds);
    }
    // Only the renderer needs an explicit request for a frame; changes in the trees reach the
    // viewport through their scenes.
    if (renderer_ && renderer_->advanceTime(seconds)) {
        invalidate();
    }
}

void Stage::setFrameTimerEnabled(bool enabled) {
    if (enabled) {
        sinceTick_.restart();
        frameTimer_.start();
    } else {
        frameTimer_.stop();
    }
}

void Stage::setStatisticsShown(bool shown) {
    if (shown == bool(statistics_)) {
        return;
    }
    if (!shown) {
        statistics_->removeFromParent(true);
        statistics_.reset();
        return;
    }
    framesAtStatistics_ = frames_;
    keptAtStatistics_ = keptFrames_;
    keptLine_ = QStringLiteral("KEPT 0/0");
    statistics_ = overlayRoot_->addNew<StatsPanel>(
        juggler_, [this] { return framesDrawn(); }, [this] { return statisticsLines(); });
    placeStatistics();
}

void Stage::placeStatistics() {
    if (StatsPanel* panel = statistics_.get()) {
        // Rounded to whole points: a 34-point panel on a 600-point stage sits at y = 283.
        panel->setPosition(stageWidth() - StatsPanel::kWidth,
                           std::round((stageHeight() - panel->height()) / 2));
    }
}

QStringList Stage::statisticsLines() {
    // Left as it was while no frame was drawn, so that the panel's own refresh asks for none.
    if (frames_ != framesAtStatistics_) {
        keptLine_ = QStringLiteral("KEPT %1/%2")
                        .arg(keptFrames_ - keptAtStatistics_)
                        .arg(frames_ - framesAtStatistics_);
        framesAtStatistics_ = frames_;
        keptAtStatistics_ = keptFrames_;
    }
    return {QStringLiteral("DRW %1").arg(drawnObjects()), keptLine_};
}

// Walks the front tree from its root. A hidden or fully transparent node cuts off its whole
// subtree, while a plain sprite is not counted but its children are visited. Position plays no
// part, so objects outside the stage's area count too.
int Stage::drawnObjects() const {
    int count = 0;
    std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& node) {
        if (!node.visible() || node.alpha() <= 0) {
            return;
        }
        if (!(node.flags() & QGraphicsItem::ItemHasNoContents)) {
            ++count;
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
            for (const DisplayObject* child : sprite->children()) {
                visit(*child);
            }
        }
    };
    visit(*root_);
    return count;
}

void Stage::setClearColor(QColor color) {
    if (color != clearColor_) {
        clearColor_ = color;
        pictureStale_ = true;
        invalidate();
    }
}

QImage Stage::grabFrame() {
    return frames_ ? glWidget_->grabFramebuffer() : QImage();
}

bool Stage::runInContext(const std::function<void()>& work) {
    QOpenGLContext* context = glWidget_->context();
    if (!context || !context->isValid()) {
        return false;
    }
    QOpenGLContext* before = QOpenGLContext::currentContext();
    // When the stage's context is already current, as inside a frame, it is left alone:
    // doneCurrent() would take it away from the painter at work.
    if (before != context) {
        glWidget_->makeCurrent();
        // makeCurrent() reports no result, so success is checked by comparing the current context.
        if (QOpenGLContext::currentContext() != context) {
            return false;
        }
    }
    work();
    if (before != context) {
        glWidget_->doneCurrent();
    }
    return true;
}

void Stage::drawBackground(QPainter* painter, const QRectF&) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context) {
        watchContext(context);
    }
    // The background scene gathers its changed items and tells of them from the event loop. What it
    // still holds back is delivered now, so that a change made just before this frame cannot leave
    // the kept picture stale.
    QCoreApplication::sendPostedEvents(background_.get(), QEvent::MetaCall);
    // Asked in every frame: the renderer brings its view up to date when asked.
    const bool changed = (context && renderer_ && renderer_->pictureChanged()) || pictureStale_ ||
                         keptSize_ != viewportPixels();
    lastFrameKept_ = !changed && pictureKept_ && drawKeptPicture(*painter);
    if (lastFrameKept_) {
        ++keptFrames_;
    } else {
        // While the picture changes frame after frame (a drag, a fade), a copy would be taken in every
        // frame and used in none: the first frame that finds it unchanged keeps it.
        drawPicture(*painter, !(changed && changedInLastFrame_));
    }
    changedInLastFrame_ = changed;
}

bool Stage::drawKeptPicture(QPainter& painter) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    painter.beginNativePainting();
    const bool drawn = context && renderer_ && renderer_->drawKeptPicture(*context->functions(), keptSize_);
    painter.endNativePainting();
    return drawn;
}

void Stage::drawPicture(QPainter& painter, bool keep) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    pictureKept_ = false;
    pictureStale_ = false;
    keptSize_ = viewportPixels();
    // The whole picture starts from the clear colour, whatever the last frame left.
    bool cleared = false;
    if (context && renderer_) {
        painter.beginNativePainting();
        cleared = renderer_->clearFrame(*context->functions(), clearColor_);
        painter.endNativePainting();
    }
    if (!cleared) {
        painter.save();
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()), clearColor_);
        painter.restore();
    }

    const QRectF area(0, 0, stageWidth(), stageHeight());
    background_->render(&painter, area, area, Qt::IgnoreAspectRatio);

    if (context && renderer_) {
        painter.beginNativePainting();
        renderer_->render(*context->functions(), keptSize_);
        pictureKept_ = keep && renderer_->keepPicture(*context->functions(), keptSize_);
        painter.endNativePainting();
    }
}

void Stage::backgroundChanged() {
    pictureStale_ = true;
    // A change delivered while a frame is being drawn is in that frame already.
    if (!painting_) {
        invalidate();
    }
}

void Stage::drawForeground(QPainter* painter, const QRectF&) {
    if (overlayRoot_->numChildren() > 0) {
        const QRectF area(0, 0, stageWidth(), stageHeight());
        overlay_->render(painter, area, area, Qt::IgnoreAspectRatio);
    }
}

void Stage::paintEvent(QPaintEvent* event) {
    painting_ = true;
    QGraphicsView::paintEvent(event);
    painting_ = false;
    ++frames_;
    framePresented_.dispatch();
}

bool Stage::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press; without this case every second
        // quick tap would be lost.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return true;  // one finger only: other buttons are no touch
            }
            if (!touches_.touchBegan(toStage(mouse->position()), qint64(mouse->timestamp()))) {
                break;  // an embedded widget's
            }
            // Reached only when the dispatcher took the press, so a press on an embedded widget
            // does not cost it the focus.
            if (front_->focusItem()) {
                front_->clearFocus();
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // With mouse tracking off, moves arrive only while a button is held. One the
            // dispatcher does not take goes on to Qt.
            if (touches_.touchMoved(toStage(mouse->position()), qint64(mouse->timestamp()))) {
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return true;
            }
            if (touches_.touchEnded(toStage(mouse->position()), qint64(mouse->timestamp()))) {
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QGraphicsView::viewportEvent(event);
}

// Undoes the content scale: window position (200, 100) at factor 2 is stage point (100, 50).
QPointF Stage::toStage(QPointF viewportPosition) const {
    bool invertible = false;
    const QTransform toScene = viewportTransform().inverted(&invertible);
    return invertible ? toScene.map(viewportPosition) : viewportPosition;
}

// Fixed rectangles stop the scenes from growing with items that leave the stage. The statistics
// panel is placed again because the right edge in points has moved.
void Stage::updateSceneRects() {
    const QRectF area(0, 0, stageWidth(), stageHeight());
    front_->setSceneRect(area);
    background_->setSceneRect(area);
    overlay_->setSceneRect(area);
    setSceneRect(area);
    placeStatistics();
}

// Called on each paint, and does nothing while the context stays the same. Qt can replace the
// context, for example when the widget moves to another window; the old connection is then dropped
// for a new one.
void Stage::watchContext(QOpenGLContext* context) {
    if (context == watchedContext_) {
        return;
    }
    disconnect(contextConnection_);
    watchedContext_ = context;
    // The connection is direct because a queued call would arrive after the context is gone.
    contextConnection_ = connect(
        context, &QOpenGLContext::aboutToBeDestroyed, this,
        [this] {
            // Free GL objects while the context is still there to free them in.
            if (renderer_) {
                releaseRenderer(*renderer_);
            }
            // Cleared so that neither the destructor nor setRenderer3D tries to release into a
            // dead context.
            watchedContext_ = nullptr;
        },
        Qt::DirectConnection);
}

void Stage::releaseRenderer(Renderer3D& renderer) {
    pictureKept_ = false;
    glWidget_->makeCurrent();
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        renderer.releaseResources(*context->functions());
    }
    glWidget_->doneCurrent();
}

void Stage::tick() {
    // restart() returns the milliseconds since the last call and starts over: 16 gives 0.016 s,
    // while a stall of 2500 is cut to 0.1 s.
    const double seconds = std::min(sinceTick_.restart() / 1000.0, kLongestTick);
    advanceFrame(seconds);
}

}  // namespace runtime
