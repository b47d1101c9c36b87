// Design storage with a large design shown: a carcass of 300 members (the four frame members, 8
// partitions and 288 shelves between them) and 4 doors of 3 panels, each panel with its own
// 512 x 512 picture. Measures writing it into a favourite slot (serialise, compress, write) and
// opening that slot (read, inflate, decode, rebuild every member, door and mesh), each as the
// median of 3 runs. Runs the real start-up; needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/storage_bench

#include "DurUvev.h"
#include "RovuStarter.h"
#include "RunningProgram.h"
#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using S = SaveOpenController;

constexpr int kPartitions = 8;
constexpr int kShelvesPerColumn = 32;
constexpr int kDoors = 4;
constexpr int kPictureSide = 512;

void buildCarcass() {
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2700, 2600);
    bench::uploadCarcass(bench::carcassRecords(kPartitions, kShelvesPerColumn));
}

// A photograph-like texture: smooth colour bands with grain, which zlib cannot shrink much.
QImage panelPicture(int seed) {
    return bench::panelPicture(seed, kPictureSide, QImage::Format_ARGB32);
}

QString slotPath() {
    return S::getFile(S::SLOT_FOLDER, S::slotFileName(1));
}

void BM_SaveDesignOf300MembersAnd4DoorsOfPictures(benchmark::State& state) {
    for (auto _ : state) {
        S::savesingal.dispatch(S::SAVE_DATA, QStringLiteral("1"), QImage());
    }
    state.counters["file_MiB"] = QFileInfo(slotPath()).size() / 1048576.0;
}
BENCHMARK(BM_SaveDesignOf300MembersAnd4DoorsOfPictures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_OpenDesignOf300MembersAnd4DoorsOfPictures(benchmark::State& state) {
    S::savesingal.dispatch(S::SAVE_DATA, QStringLiteral("1"), QImage());
    S::savesingal.dispatch(S::OPEN_LOAD_DIALOG, QString(), QImage());
    for (auto _ : state) {
        S::savesingal.dispatch(S::OPEN_DATA, QStringLiteral("0"), QImage());
    }
}
BENCHMARK(BM_OpenDesignOf300MembersAnd4DoorsOfPictures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir storage;
    qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    RovuStarter::splashDelayMs = 0;
    runtime::DeviceOptions options;
    DurUvev start(options);
    QElapsedTimer guard;
    guard.start();
    while (start.splashShown() && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    buildCarcass();
    bench::uploadDoors(kDoors, -1, panelPicture);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
