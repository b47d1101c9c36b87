// Frames of the running program with a large design in 3D mode: a carcass of 300 members (the four
// frame members, 8 partitions and 288 shelves between them), 4 doors of 3 panels each, one of them a
// mirror, in the room.
// - BM_FrameOfA300MemberDesignIn3D: a whole frame (background, the 3D view with its mirror, the
//   front scheme and the controls) after the camera turned a step, as a drag turns it.
// - BM_FrameWithOnlyAFrontTextChanged: a frame after only a text field of the front tree changed.
// The median of 3 repetitions at the device size given (--size WxH --dpi N); without one, at
// 1024x600@160 and then, in a second run of itself, at 1280x800@240. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/design_frame_bench

#include "RunningProgram.h"
#include "quarlend/vizulizator/MainVisualizer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/gl3d/OrbitController.h"

#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

bench::RunningProgram* program = nullptr;

// What a benchmark reports besides the time: the CPU time of all threads (the software renderer's
// too) per frame, and the share of frames that started from the kept picture of the background and
// the 3D view instead of drawing them.
class FrameCounters {
  public:
    FrameCounters()
        : cpuBefore_(bench::processCpuMs()),
          framesBefore_(program->stage().framesDrawn()),
          keptBefore_(program->stage().framesFromKeptPicture()) {}

    void report(benchmark::State& state) const {
        const runtime::Stage& stage = program->stage();
        const double frames = static_cast<double>(stage.framesDrawn() - framesBefore_);
        state.counters["all_threads_cpu_ms"] = (bench::processCpuMs() - cpuBefore_) / state.iterations();
        state.counters["from_kept_picture"] =
            frames > 0 ? static_cast<double>(stage.framesFromKeptPicture() - keptBefore_) / frames : 0;
        state.SetLabel(program->deviceName().toStdString());
    }

  private:
    double cpuBefore_;
    quint64 framesBefore_;
    quint64 keptBefore_;
};

void BM_FrameOfA300MemberDesignIn3D(benchmark::State& state) {
    auto* view = dynamic_cast<MainVisualizer*>(program->stage().renderer3D().get());
    if (!view) {
        state.SkipWithError("no 3D view");
        return;
    }
    const FrameCounters counters;
    bool turned = false;
    for (auto _ : state) {
        turned = !turned;
        view->orbit()->setPanAngle(turned ? 0.5 : 0);
        program->drawFrame();
    }
    view->orbit()->setPanAngle(0);
    counters.report(state);
}
BENCHMARK(BM_FrameOfA300MemberDesignIn3D)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_FrameWithOnlyAFrontTextChanged(benchmark::State& state) {
    runtime::Stage& stage = program->stage();
    auto* text = stage.root().addNew<runtime::TextField>(120, 24);
    text->setPosition(stage.stageWidth() - 130, stage.stageHeight() - 30);
    program->drawFrame();
    const FrameCounters counters;
    int typed = 0;
    for (auto _ : state) {
        text->setText(QStringLiteral("%1 mm").arg(1500 + typed++ % 100));
        program->drawFrame();
    }
    counters.report(state);
    text->removeFromParent(true);
}
BENCHMARK(BM_FrameWithOnlyAFrontTextChanged)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

bool sizeGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--size") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool secondSize = !sizeGiven(argc, argv);
    QStringList passedOn;
    for (int i = 1; i < argc; ++i) {
        passedOn << QString::fromLocal8Bit(argv[i]);
    }
    {
        bench::RunningProgram started(argc, argv);
        program = &started;
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2700, 2600);
        bench::uploadCarcass(bench::carcassRecords(8, 32));
        bench::uploadDoors(4, 3);
        // The doors step (its tab's visibility fan-out), then 3D mode.
        StateController::stateChanger.dispatch(StateController::CHANGE_TAB, StateController::TAB_DOORS, true);
        bench::setMode3D(true);
        started.settle();
        started.savePictureIfAsked();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        program = nullptr;
    }
    if (secondSize) {
        std::fflush(stdout);
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QCoreApplication::applicationFilePath(),
                     QStringList{"--size", "1280x800", "--dpi", "240"} + passedOn);
        second.waitForFinished(-1);
        return second.exitCode();
    }
    return 0;
}
