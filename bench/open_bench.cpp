// Opening design files as the user opens a named file, in the running program: two large designs
// the program itself wrote, and hostile files (a "doors" array of 1 000 000 null entries in 1 KB, a
// zlib bomb, a 200 MB file, a stream of millions of tiny objects). For each, the median of 3 opens:
//  - open_ms: from the choice of the file until the design is shown or the notice is raised;
//  - freeze_ms: the longest time the interface thread was busy in one go meanwhile (the event loop
//    is spun without waiting, so every gap is work on the interface thread);
//  - peak_MiB: the most the program's resident memory rose above what it was before the open;
//  - kept_MiB: how much more it holds once the open is over.
// And the favourites panel's listing of eight slots of the second large design (freeze_ms).
// Memory freed by earlier runs is handed back to the system before each run.
// Runs the real start-up against the demo server; needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/open_bench

#include "RunningProgram.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/amf/Zlib.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

using S = SaveOpenController;

bench::RunningProgram* program = nullptr;

double residentMiB() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
        resident = 0;
    }
    if (statm) {
        std::fclose(statm);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The peak resident memory since the last resetPeak (VmHWM).
double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

QString namedPath(const QString& name) {
    return S::getFileSave(S::NAMED_FOLDER, name + S::EXTENSION);
}

void store(const QString& name, const QByteArray& bytes) {
    const QString path = namedPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A design object of sound sizes, as bare AMF3 without the end of its dynamic members, so that a
// hostile member can be written after it by hand.
QByteArray soundDesignHead() {
    auto design = std::make_shared<runtime::amf::Object>();
    design->set("x", "1500");
    design->set("y", "2000");
    design->set("z", "400");
    design->set("cocol", "0");
    design->set("koef", 0.25);
    QByteArray amf = bytesOf(*runtime::amf::FileCodec::encode(design, runtime::amf::Container::Bare));
    amf.chop(1);  // the empty name that ends the dynamic members
    return amf;
}

// A U29 as AMF3 writes lengths and references.
QByteArray u29(std::uint32_t value) {
    QByteArray out;
    if (value < 0x80) {
        out.append(char(value));
    } else if (value < 0x4000) {
        out.append(char(0x80 | (value >> 7))).append(char(value & 0x7F));
    } else if (value < 0x200000) {
        out.append(char(0x80 | (value >> 14))).append(char(0x80 | ((value >> 7) & 0x7F)));
        out.append(char(value & 0x7F));
    } else {
        out.append(char(0x80 | (value >> 22))).append(char(0x80 | ((value >> 15) & 0x7F)));
        out.append(char(0x80 | ((value >> 8) & 0x7F))).append(char(value & 0xFF));
    }
    return out;
}

QByteArray member(const char* name) {
    return u29(std::uint32_t(qstrlen(name)) << 1 | 1) + QByteArray(name);
}

QByteArray zlib(const QByteArray& amf) {
    return bytesOf(*runtime::amf::Zlib::compress(
        std::span(reinterpret_cast<const std::uint8_t*>(amf.constData()), std::size_t(amf.size()))));
}

// "doors": a dense array of `count` nulls.
QByteArray nullDoors(std::uint32_t count) {
    QByteArray amf = soundDesignHead() + member("doors") + '\x09' + u29(count << 1 | 1) + '\x01';
    amf.append(QByteArray(qsizetype(count), '\x01'));
    return zlib(amf + '\x01');
}

// A byte array of `bytes` bytes under a key nobody reads, zeros (a bomb once compressed) or noise.
QByteArray byteArrayDesign(std::uint32_t bytes, bool noise) {
    QByteArray payload(qsizetype(bytes), '\0');
    if (noise) {
        quint32 state = 2463534242u;
        for (char& c : payload) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = char(state);
        }
    }
    return soundDesignHead() + member("junk") + '\x0C' + u29(bytes << 1 | 1) + payload + '\x01';
}

// "vert": a dense array of `count` distinct empty anonymous objects, 3 bytes each.
QByteArray tinyObjects(std::uint32_t count) {
    QByteArray amf = soundDesignHead() + member("vert") + '\x09' + u29(count << 1 | 1) + '\x01';
    amf.append("\x0A\x0B\x01\x01", 4);  // the first: anonymous dynamic traits, no members
    for (std::uint32_t i = 1; i < count; ++i) {
        amf.append("\x0A\x01\x01", 3);  // the others: by the traits' reference
    }
    return zlib(amf + '\x01');
}

// One open of the named file through the side panel's list, as the user chooses it.
void open(benchmark::State& state, const QString& name) {
    const QString path = namedPath(name);
    double peak = 0, kept = 0, freeze = 0, total = 0;
    for (auto _ : state) {
        bool done = false;
        runtime::ConnectionList watch;
        watch += MessageSignal::messageSignal.add(
            [&](const QString&, const std::shared_ptr<MessageItem>&) { done = true; });
        watch += StateController::stateChanger.add([&](const QString& command, const QString&, bool) {
            if (command == StateController::FADE_DOORS) {
                done = true;
            }
        });
        program->settle();
        // What earlier runs freed goes back first, so that every run starts from the same ground.
        malloc_trim(0);
        const double before = residentMiB();
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        S::saveBrowseSignal.dispatch(S::FILE_SELECTED, {QFileInfo(path)});
        while (!done && clock.elapsed() < 60000) {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        longest = std::max(longest, clock.elapsed() - last);
        total = double(clock.elapsed());
        freeze = double(longest);
        peak = peakMiB() - before;
        program->settle();
        kept = residentMiB() - before;
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["open_ms"] = total;
    state.counters["freeze_ms"] = freeze;
    state.counters["peak_MiB"] = peak;
    state.counters["kept_MiB"] = kept;
}

void registerOpen(const char* label, const QString& name) {
    benchmark::RegisterBenchmark(label, [name](benchmark::State& state) { open(state, name); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

// The favourites panel lists the eight slots, each holding the design with 1024 x 1024 pictures:
// every slot is read and decoded for its thumbnail, on the interface thread.
void listFavourites(benchmark::State& state) {
    for (int slot = 1; slot <= S::kSlots; ++slot) {
        QFile::remove(S::getFile(S::SLOT_FOLDER, S::slotFileName(slot)));
        QFile::copy(namedPath(QStringLiteral("Heavy")), S::getFile(S::SLOT_FOLDER, S::slotFileName(slot)));
    }
    double freeze = 0;
    for (auto _ : state) {
        program->settle();
        QElapsedTimer clock;
        clock.start();
        S::savesingal.dispatch(S::OPEN_LOAD_DIALOG, QString(), QImage());
        freeze = double(clock.elapsed());
        state.SetIterationTime(freeze / 1000.0);
    }
    state.counters["freeze_ms"] = freeze;
}

// The large design of storage_bench, written by the program into a named file; then the same
// with 1024 x 1024 panel pictures.
void writeLargeDesigns() {
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2700, 2600);
    bench::uploadCarcass(bench::carcassRecords(8, 32));
    bench::uploadDoors(4, -1, [](int n) { return bench::panelPicture(n, 512, QImage::Format_ARGB32); });
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, QStringLiteral("Large"), QImage());
    bench::uploadDoors(4, -1, [](int n) { return bench::panelPicture(n, 1024, QImage::Format_ARGB32); });
    S::savesingal.dispatch(S::SAVE_BROWSE_DATA, QStringLiteral("Heavy"), QImage());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bench::RunningProgram running(argc, argv);
    program = &running;
    std::system("uptime");

    writeLargeDesigns();
    store(QStringLiteral("NullDoors"), nullDoors(1000000));
    store(QStringLiteral("Bomb"), zlib(byteArrayDesign(240u << 20, false)));
    store(QStringLiteral("Big"), byteArrayDesign(200u << 20, true));
    store(QStringLiteral("TinyObjects"), tinyObjects(20000000));
    for (const char* name : {"Large", "Heavy", "NullDoors", "Bomb", "Big", "TinyObjects"}) {
        std::printf("%-12s %10.1f KiB\n", name, QFileInfo(namedPath(name)).size() / 1024.0);
    }

    registerOpen("OpenLargeDesignOf300MembersAnd12Pictures", QStringLiteral("Large"));
    registerOpen("OpenLargeDesignOf300MembersAnd12PicturesOf1024", QStringLiteral("Heavy"));
    registerOpen("OpenMillionNullDoorsIn1KB", QStringLiteral("NullDoors"));
    registerOpen("OpenZlibBombOf240MiB", QStringLiteral("Bomb"));
    registerOpen("Open200MBFile", QStringLiteral("Big"));
    registerOpen("OpenTwentyMillionTinyObjects", QStringLiteral("TinyObjects"));
    QDir().mkpath(QFileInfo(S::getFile(S::SLOT_FOLDER, S::slotFileName(1))).absolutePath());
    benchmark::RegisterBenchmark("ListEightFavouritesOfThe1024Design", listFavourites)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
