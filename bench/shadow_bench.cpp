// What drop shadows cost a frame: forty cards of the toolkit (a skinned group holding a caption and
// a slider, as the step screens' cards do) on a 1024x600 stage drawn by OpenGL, without shadows
// and with the step screens' shadow on every card (and on every thumb). The two are measured in one run,
// alternating; the figures are medians of 3 repetitions; the machine's load comes first. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/shadow_bench
#include "ProcessCpu.h"
#include "iface/newtheme/ControlShadow.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace runtime;
using namespace runtime::ui;

constexpr int kCards = 40;

class CardStage {
  public:
    CardStage() : stage_(StageOptions{QSize(1024, 600), 160, "shadow bench"}), toolkit_(stage_) {
        auto theme = std::make_shared<BaseTheme>();
        toolkit_.setTheme(theme);
        stage_.setClearColor(BaseTheme::kBackgroundColor);
        for (int i = 0; i < kCards; ++i) {
            auto column = std::make_shared<VerticalLayout>();
            column->setPadding(8);
            column->setGap(8);
            column->setHorizontalAlign(HorizontalAlign::Justify);
            auto* card = new LayoutGroup;
            card->setLayout(column);
            card->setBackgroundSkin(theme->nineSlice("input", QRectF(8, 8, 16, 16)));
            card->setSize(190, 66);
            card->setPosition(10 + (i % 5) * 202, 8 + (i / 5) * 73);
            card->addChild(new Label(QStringLiteral("Width %1").arg(i)));
            auto* slider = new Slider;
            slider->setRange(0, 8000);
            slider->setValue(100 * i);
            card->addChild(slider);
            stage_.root().addChild(card);
            cards_.push_back(card);
            sliders_.push_back(slider);
        }
        stage_.setFrameTimerEnabled(false);
        stage_.show();
        toolkit_.validate();
        drawFrame();
    }

    // The cards' shadows, and with thumbs also their sliders' thumbs'.
    void setShadows(bool on, bool thumbs) {
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            cards_[i]->setDropShadow(on ? std::optional(controlShadow()) : std::nullopt);
            Button* thumb = sliders_[i]->thumb();
            thumb->setDropShadow(on && thumbs ? std::optional(controlShadow(0.5, thumb->width() / 2))
                                              : std::nullopt);
        }
        drawFrame();
    }

    void drawFrame() {
        const quint64 drawn = stage_.framesDrawn();
        stage_.invalidate();
        while (stage_.framesDrawn() == drawn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    QImage picture() { return stage_.grabFrame(); }

  private:
    Stage stage_;
    Toolkit toolkit_;
    std::vector<LayoutGroup*> cards_;
    std::vector<Slider*> sliders_;
};

CardStage* cards = nullptr;

using bench::processCpuMs;

// Frames with and without shadows alternate in short runs, so a change in the machine's load
// reaches both alike; each iteration is one run of each. Counters: milliseconds a frame, of the
// clock and of the CPU (all threads), and the clock's overhead of the shadows in percent.
// Argument 0: the forty cards cast shadows; 1: their forty slider thumbs too.
void BM_FrameOfFortyCards(benchmark::State& state) {
    const bool thumbs = state.range(0) != 0;
    constexpr int kFramesPerRun = 8;
    double without = 0;
    double with = 0;
    double withoutCpu = 0;
    double withCpu = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        for (bool shadows : {false, true}) {
            cards->setShadows(shadows, thumbs);
            const double cpu = processCpuMs();
            clock.start();
            for (int i = 0; i < kFramesPerRun; ++i) {
                cards->drawFrame();
            }
            (shadows ? with : without) += clock.nsecsElapsed() / 1e6 / kFramesPerRun;
            (shadows ? withCpu : withoutCpu) += (processCpuMs() - cpu) / kFramesPerRun;
        }
    }
    const double runs = double(state.iterations());
    state.counters["without_ms"] = without / runs;
    state.counters["with_ms"] = with / runs;
    state.counters["without_cpu_ms"] = withoutCpu / runs;
    state.counters["with_cpu_ms"] = withCpu / runs;
    state.counters["overhead_pct"] = 100 * (with - without) / without;
    state.SetLabel(thumbs ? "cards and thumbs" : "cards");
}
BENCHMARK(BM_FrameOfFortyCards)
    ->ArgName("thumbs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QProcess uptime;
    uptime.start(QStringLiteral("uptime"));
    uptime.waitForFinished();
    std::printf("load: %s", uptime.readAllStandardOutput().constData());
    CardStage stage;
    cards = &stage;
    // With ROVU_BENCH_PICTURE=file.png, the cards with their shadows are written there, to look at.
    if (const QByteArray path = qgetenv("ROVU_BENCH_PICTURE"); !path.isEmpty()) {
        stage.setShadows(true, true);
        stage.picture().save(QString::fromLocal8Bit(path));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cards = nullptr;
    return 0;
}
