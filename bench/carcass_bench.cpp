// The carcass editor on the real start-up, with a carcass of 100 members (the four frame members and
// 96 shelves):
// - rebuilding it from records, as opening a design does;
// - the road of a typed width while it is shown (redraw, plinth, redraw);
// - one pointer move of a finger dragging one of its shelves (clearances, dimension lines, 3D mesh);
// - one whole frame with it on screen;
// - how many frames the event loop draws in idle frame-clock ticks (none), and in ticks of a drag
//   with several pointer moves each (one per tick).
// Each as the median of 3 repetitions. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/carcass_bench [--size WxH --dpi N]

#include "RunningProgram.h"

#include "rovu/controller/QuantityHold.h"
#include "rovu/main/Data.h"
#include "runtime/display/Stage.h"

#include <benchmark/benchmark.h>

namespace {

bench::RunningProgram* program = nullptr;

constexpr int kShelves = 96;

void rebuildCarcass() {
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    bench::uploadCarcass(bench::carcassRecords(0, kShelves));
}

// What the event loop does after a rebuild, with the next frame: the scene's calls queued by it,
// its first pass over the items it was given among them. Left undone, the scene's list of those
// grows over the repetitions as it never does in the program, and each removal searches it.
void deliverSceneCalls() {
    QCoreApplication::sendPostedEvents(program->stage().scene(), QEvent::MetaCall);
}

void BM_CarcassOf100MembersRebuilt(benchmark::State& state) {
    for (auto _ : state) {
        rebuildCarcass();
        state.PauseTiming();
        deliverSceneCalls();
        state.ResumeTiming();
    }
    state.SetLabel("a design's 100 members replayed");
}
BENCHMARK(BM_CarcassOf100MembersRebuilt)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_WidthTypedWith100Members(benchmark::State& state) {
    bool wide = false;
    for (auto _ : state) {
        state.PauseTiming();
        rebuildCarcass();
        deliverSceneCalls();
        state.ResumeTiming();
        // What the size screen sends for a typed width, the plinth on, as one change.
        wide = !wide;
        const int width = wide ? 1600 : 1500;
        const QuantityHold oneChange;
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, width, Data::REAL_HEIGHT);
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL, 50, 0);
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, width, Data::REAL_HEIGHT);
    }
    state.SetLabel("redraw, plinth, redraw over 100 members");
}
BENCHMARK(BM_WidthTypedWith100Members)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A finger on the middle shelf's drag handle; the shelf it took, or null.
std::shared_ptr<SchemeElement> pressMiddleShelf(qint64 clock, QPointF& at) {
    std::shared_ptr<SchemeElement> taken;
    runtime::ScopedConnection watch = Signals::moveSignal.add(
        [&taken](const QString& command, const std::shared_ptr<SchemeElement>& member) {
            if (command == Signals::MOVESIGNAL_START_DRAG) {
                taken = member;
            }
        });
    const double h = Data::REAL_HEIGHT * Data::KOEF;
    const double w = Data::REAL_WIDHT * Data::KOEF;
    const double y = h * (kShelves / 2) / (kShelves + 1);
    at = QPointF(Data::ROVU_X + w / 2, Data::ROVU_Y + y);

    program->stage().touches().touchBegan(at, clock);
    return taken;
}

void BM_DragStepOfAShelfIn100Members(benchmark::State& state) {
    rebuildCarcass();
    program->settle();
    qint64 clock = 0;
    QPointF at;
    program->savePictureIfAsked();
    const auto shelf = pressMiddleShelf(clock, at);
    if (!shelf) {
        state.SkipWithError("no shelf under the finger");
        return;
    }
    runtime::TouchDispatcher& touches = program->stage().touches();
    // Up and down within the shelf's clearance, a fifth of a point a step.
    const double start = shelf->position();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 20;
        const double offset = (step < 10 ? step : 20 - step) * 0.2;
        touches.touchMoved(at + QPointF(0, offset), clock += 4);
    }
    touches.touchEnded(at, clock += 4);
    state.counters["moved_pt"] = shelf->position() - start;
    state.SetLabel("one pointer move");
}
BENCHMARK(BM_DragStepOfAShelfIn100Members)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_FrameWithTheCarcassShown(benchmark::State& state) {
    rebuildCarcass();
    program->settle();
    const double cpuBefore = bench::processCpuMs();
    for (auto _ : state) {
        program->drawFrame();
    }
    state.counters["all_threads_cpu_ms"] = (bench::processCpuMs() - cpuBefore) / state.iterations();
    state.SetLabel(program->deviceName().toStdString());
}
BENCHMARK(BM_FrameWithTheCarcassShown)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Frames drawn per tick: with nothing changed, and while a finger drags a shelf four moves a tick.
void BM_FramesPerTick(benchmark::State& state) {
    rebuildCarcass();
    program->settle();
    program->drawFrame();
    constexpr int kTicks = 30;
    quint64 idle = 0;
    quint64 dragged = 0;
    for (auto _ : state) {
        idle = program->framesInIdleTicks(kTicks);
        qint64 clock = 0;
        QPointF at;
        if (!pressMiddleShelf(clock, at)) {
            state.SkipWithError("no shelf under the finger");
            return;
        }
        runtime::Stage& stage = program->stage();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const quint64 before = stage.framesDrawn();
        for (int tick = 0; tick < kTicks; ++tick) {
            for (int move = 0; move < 4; ++move) {
                stage.touches().touchMoved(at + QPointF(0, ((tick * 4 + move) % 8) * 0.2), clock += 4);
            }
            stage.advanceFrame(1.0 / 60);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        dragged = stage.framesDrawn() - before;
        stage.touches().touchEnded(at, clock += 4);
    }
    state.counters["idle_frames_per_tick"] = static_cast<double>(idle) / kTicks;
    state.counters["drag_frames_per_tick"] = static_cast<double>(dragged) / kTicks;
    state.SetLabel("4 pointer moves per tick while dragging");
}
BENCHMARK(BM_FramesPerTick)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bench::RunningProgram started(argc, argv);
    program = &started;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program = nullptr;
    return 0;
}
