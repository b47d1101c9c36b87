#pragma once

// What the benchmarks of the running program share: the real start-up against the demo server in a
// window of the given device size, one whole frame drawn on demand, and designs built through the
// buses a design load uses. Header only; each benchmark program includes it once.

#include "ProcessCpu.h"
#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "runtime/device/DeviceOptions.h"
#include "runtime/display/Stage.h"
#include "scheme/SchemeElement.h"
#include "support/StartedProgram.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// The program started as a user who turned the tips off starts it, against the demo server, with
// the catalogue and its pictures in. The device options come from the command line (--size WxH
// --dpi N), as the program's own; they are taken out of argv, leaving the benchmark library's.
class RunningProgram {
  public:
    RunningProgram(int& argc, char** argv) {
        // Benchmarks are run by hand, not by ctest: the demo server's place comes from the build.
        if (qEnvironmentVariableIsEmpty("ROVU_DEMO_SERVER")) {
            qputenv("ROVU_DEMO_SERVER", ROVU_BENCH_DEMO_SERVER);
            qputenv("ROVU_DEMO_CONTENT", ROVU_BENCH_DEMO_CONTENT);
        }
        QStringList device;
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const QString argument = QString::fromLocal8Bit(argv[i]);
            if ((argument == "--size" || argument == "--dpi") && i + 1 < argc) {
                device << argument << QString::fromLocal8Bit(argv[++i]);
            } else {
                argv[kept++] = argv[i];
            }
        }
        argc = kept;
        options_ = runtime::DeviceOptions::parse(device).value_or(runtime::DeviceOptions());
        program_ = std::make_unique<::StartedProgram>(options_,
                                                      std::map<std::string, std::string>{{"tips", "false"}});
        // start() waits a bounded time; under valgrind the start-up takes minutes.
        bool started = false;
        for (int i = 0; i < 30 && program_->server.isRunning() && !started; ++i) {
            started = program_->start();
        }
        if (!started) {
            std::fprintf(stderr, "the program did not start against the demo server\n");
            std::exit(1);
        }
        stage().setFrameTimerEnabled(false);
        settle();
    }

    runtime::Stage& stage() const { return program_->app->stage(); }
    // "1024x600@160", for the labels.
    QString deviceName() const {
        return QStringLiteral("%1x%2@%3")
            .arg(options_.size.width())
            .arg(options_.size.height())
            .arg(options_.dpi);
    }

    // Lets the event loop run what is waiting (replies, delayed calls), then one tick of the
    // frame clock.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        stage().advanceFrame(1.0 / 60);
    }

    // One whole frame, asked for and drawn by the event loop as the frame clock's change would.
    void drawFrame() {
        runtime::Stage& s = stage();
        const quint64 drawn = s.framesDrawn();
        s.invalidate();
        while (s.framesDrawn() == drawn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    // With ROVU_BENCH_PICTURE=file.png, writes the frame now on screen there (to look at what a
    // benchmark draws).
    void savePictureIfAsked() {
        const QByteArray path = qgetenv("ROVU_BENCH_PICTURE");
        if (!path.isEmpty()) {
            drawFrame();
            stage().grabFrame().save(QString::fromLocal8Bit(path));
        }
    }

    // The frames the event loop draws in `ticks` ticks of the frame clock with nothing else done.
    quint64 framesInIdleTicks(int ticks) {
        runtime::Stage& s = stage();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const quint64 before = s.framesDrawn();
        for (int i = 0; i < ticks; ++i) {
            s.advanceFrame(1.0 / 60);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return s.framesDrawn() - before;
    }

  private:
    runtime::DeviceOptions options_;
    std::unique_ptr<::StartedProgram> program_;
};

inline QString guid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

inline std::shared_ptr<RovuElementData> record(const QString& type, double position, double begin, double end,
                                               const QString& parentBegin = QString(),
                                               const QString& parentEnd = QString()) {
    auto r = std::make_shared<RovuElementData>();
    r->elementType = type;
    r->element = QStringLiteral("polka");
    r->nameId = guid();
    r->position = position;
    r->posBegin = begin;
    r->posEnd = end;
    r->parentBegin = parentBegin;
    r->parentEnd = parentEnd;
    return r;
}

// The member records of a carcass of `partitions` partitions with `shelvesPerColumn` shelves in
// each column between them (the four frame members come from the carcass itself), in board points
// of the current carcass, parents by GUID as a design file holds them.
inline std::vector<std::shared_ptr<RovuElementData>> carcassRecords(int partitions, int shelvesPerColumn) {
    const double w = Data::REAL_WIDHT * Data::KOEF;
    const double h = Data::REAL_HEIGHT * Data::KOEF;
    std::vector<std::shared_ptr<RovuElementData>> records;
    std::vector<double> edges = {0};
    for (int i = 1; i <= partitions; ++i) {
        records.push_back(record(SchemeElement::VERTICAL, w * i / (partitions + 1), 0, h));
        edges.push_back(records.back()->position);
    }
    edges.push_back(w);
    for (int c = 0; c <= partitions; ++c) {
        for (int s = 1; s <= shelvesPerColumn; ++s) {
            records.push_back(
                record(SchemeElement::HORYZONTAL, h * s / (shelvesPerColumn + 1), edges[c], edges[c + 1]));
        }
    }
    return records;
}

// Replays carcass records as a design load does: the members, then the parent links.
inline void uploadCarcass(const std::vector<std::shared_ptr<RovuElementData>>& records) {
    for (const auto& r : records) {
        SaveOpenController::uploadSignal.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, r);
    }
    SaveOpenController::uploadSignal.dispatch(SaveOpenController::FIND_PARENTS, nullptr);
}

// A picture with grain, as a photographed door infill.
inline QImage panelPicture(int seed, int side = 256, QImage::Format format = QImage::Format_RGB32) {
    QImage image(side, side, format);
    quint32 noise = 2463534242u + seed;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = static_cast<int>(noise & 31);
            row[x] =
                qRgb((x / 4 + seed * 40 + grain) & 255, (y / 3 + grain) & 255, (x + y + seed * 10) / 8 & 255);
        }
    }
    return image;
}

// `doors` doors of three panels each, as a design load replays them; the panel `mirrorPanel`
// (counted over all doors, -1 for none) is a mirror. Panel n's picture is `picture(n)`.
inline void uploadDoors(
    int doors, int mirrorPanel,
    const std::function<QImage(int)>& picture = [](int n) { return panelPicture(n); }) {
    const double k = Data::KOEF;
    const double w = Data::REAL_WIDHT * k / doors;
    const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * k;
    using S = SaveOpenController;
    Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NUM, doors, 0);
    for (int d = 0; d < doors; ++d) {
        Signals::signalData.dispatch(Signals::UPDLOADED_DOORS_NEW_DOOR, d, 0);
        auto left = record(SchemeElement::VERTICAL, 0, 0, h);
        left->additionalName = DoorData::LEFT;
        auto right = record(SchemeElement::VERTICAL, w, 0, h);
        right->additionalName = DoorData::RIGHT;
        auto up = record(SchemeElement::HORYZONTAL, 0, 0, w, left->nameId, right->nameId);
        up->additionalName = DoorData::UP;
        up->doorBitmap = picture(d * 3);
        up->isMirror = mirrorPanel == d * 3;
        auto down = record(SchemeElement::HORYZONTAL, h, 0, w);
        down->additionalName = DoorData::DOWN;
        for (const auto& frame : {left, right, up, down}) {
            frame->element = QString();
            S::uploadSignal.dispatch(S::ADD_DOOR_ELEMENT, frame);
        }
        for (int p = 1; p <= 2; ++p) {
            auto divider = record(SchemeElement::HORYZONTAL, h * p / 3, 0, w, left->nameId, right->nameId);
            divider->element = QString();
            divider->doorBitmap = picture(d * 3 + p);
            divider->isMirror = mirrorPanel == d * 3 + p;
            S::uploadSignal.dispatch(S::ADD_DOOR_ELEMENT, divider);
        }
        S::uploadSignal.dispatch(S::FIND_PARENTS_DOOR, nullptr);
    }
}

// Switches 3D mode on or off, as the header's toggle does.
inline void setMode3D(bool on) {
    StateController::stateChanger.dispatch(StateController::CHANGE_MODE, QString(), on);
}

}  // namespace bench
