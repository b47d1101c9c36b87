// One whole frame of the running program (background, the 3D view with its mirror, the front scheme
// and the controls) with a large design in 3D mode: a carcass of 300 members (the four frame
// members, 8 partitions and 288 shelves between them), 4 doors of 3 panels each, one of them a
// mirror, in the room. The median of 3 repetitions at the device size given (--size WxH --dpi N);
// without one, at 1024x600@160 and then, in a second run of itself, at 1280x800@240. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/design_frame_bench

#include "RunningProgram.h"

#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

bench::RunningProgram* program = nullptr;

void BM_FrameOfA300MemberDesignIn3D(benchmark::State& state) {
    const double cpuBefore = bench::processCpuMs();
    for (auto _ : state) {
        program->drawFrame();
    }
    state.counters["all_threads_cpu_ms"] = (bench::processCpuMs() - cpuBefore) / state.iterations();
    state.SetLabel(program->deviceName().toStdString());
}
BENCHMARK(BM_FrameOfA300MemberDesignIn3D)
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
