// The control toolkit under load: a list of 10 000 rows dragged by a finger, one frame per step
// (touch, validation pass, drawing the tree into a picture). Prints the time of one frame and how
// many row renderers exist.
#include "runtime/display/Juggler.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Toolkit.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QVariantMap>

#include <memory>

namespace {

using namespace runtime;
using namespace runtime::ui;

void ScrollTenThousandRows(benchmark::State& state) {
    QGraphicsScene scene;
    auto* root = new Sprite;
    scene.addItem(root);
    TouchDispatcher touches(*root);
    Juggler juggler;
    const QSizeF stageSize(400, 600);
    Toolkit toolkit(*root, touches, juggler, stageSize);
    toolkit.setTheme(std::make_shared<BaseTheme>());
    QVariantList rows;
    for (int i = 0; i < 10000; ++i) {
        rows.append(QVariantMap{{"label", QString("Row number %1").arg(i)}});
    }
    auto* list = new List;
    list->setSize(stageSize.width(), stageSize.height());
    list->setHasElasticEdges(false);
    list->setDataProvider(std::make_shared<ListCollection>(rows));
    root->addChild(list);
    toolkit.validate();

    QImage frame(stageSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    qint64 clock = 0;
    double y = 500;
    touches.touchBegan(QPointF(200, y), clock);
    for (auto _ : state) {
        // A finger moving up 12 points a frame, starting over near the top.
        y -= 12;
        if (y < 100) {
            touches.touchEnded(QPointF(200, y), clock += 16);
            y = 500;
            touches.touchBegan(QPointF(200, y), clock += 16);
        }
        touches.touchMoved(QPointF(200, y), clock += 16);
        toolkit.validate();
        QPainter painter(&frame);
        scene.render(&painter, QRectF(QPointF(0, 0), stageSize), QRectF(QPointF(0, 0), stageSize));
        painter.end();
        benchmark::DoNotOptimize(frame.bits());
    }
    touches.touchEnded(QPointF(200, y), clock += 16);
    state.counters["renderers"] = list->rendererCount();
    state.counters["scrolled_to"] = list->verticalScrollPosition();
    state.SetLabel("time per iteration = one frame of scrolling");
}
BENCHMARK(ScrollTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
