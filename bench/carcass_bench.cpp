// The carcass editor and the frame with the design shown: a carcass of 100 members (the four frame
// members and 96 shelves) built from records as a design load does, and the time of one whole frame
// (background, 3D model, 2D scheme) with it on screen. Runs the real start-up; needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/carcass_bench

#include "DurUvev.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "runtime/display/Stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

DurUvev* app = nullptr;

constexpr int kShelves = 96;

void uploadCarcass() {
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    const double w = Data::REAL_WIDHT * Data::KOEF;
    const double h = Data::REAL_HEIGHT * Data::KOEF;
    for (int i = 0; i < kShelves; ++i) {
        auto record = std::make_shared<RovuElementData>();
        record->elementType = QStringLiteral("horyzont");
        record->element = QStringLiteral("polka");
        record->nameId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        record->position = h * (i + 1) / (kShelves + 1);
        record->posBegin = 0;
        record->posEnd = w;
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, record);
    }
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS, nullptr);
}

void BM_CarcassOf100MembersRebuilt(benchmark::State& state) {
    for (auto _ : state) {
        uploadCarcass();
    }
}
BENCHMARK(BM_CarcassOf100MembersRebuilt)->Unit(benchmark::kMillisecond);

void BM_FrameWithTheCarcassShown(benchmark::State& state) {
    uploadCarcass();
    runtime::Stage& stage = app->stage();
    stage.setFrameTimerEnabled(false);
    for (auto _ : state) {
        // One whole frame: asked for, then drawn by the event loop.
        const quint64 drawn = stage.framesDrawn();
        stage.invalidate();
        while (stage.framesDrawn() == drawn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    stage.setFrameTimerEnabled(true);
}
BENCHMARK(BM_FrameWithTheCarcassShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir storage;
    qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    RovuStarter::splashDelayMs = 0;
    runtime::DeviceOptions options;
    DurUvev start(options);
    app = &start;
    QElapsedTimer guard;
    guard.start();
    while (start.splashShown() && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
