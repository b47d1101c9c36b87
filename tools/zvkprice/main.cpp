// zvkprice: prices a design file the way the program does. It starts the program's own start-up
// objects (the free edition on the default device) in a virtual display, opens OTHER.zvk first
// when asked, then FILE.zvk, shows every step in turn when asked, and prints what the customer
// would see; --save writes the design back through design storage.
#include "DesignPricing.h"
#include "DurUvev.h"
#include "EmbedAssets.h"
#include "RovuStarter.h"
#include "rovu/controller/TipController.h"
#include "runtime/device/DeviceOptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kHelp = R"(Usage:
  zvkprice [--after OTHER.zvk] [--visit-steps] [--save OUT.zvk] FILE.zvk

Starts the program's real start-up objects in a virtual display (xvfb-run), with the server of
ROVU_SERVER_BASE when it is set and without a server otherwise, and with its storage and documents
folder in temporary folders (unless ROVU_STORAGE_DIR or ROVU_DOCUMENTS_DIR name others). Once the
catalogue has arrived it opens OTHER.zvk first when given, then FILE.zvk, shows every step in turn
with --visit-steps, and prints on labelled lines the header total ("total:"), the short breakdown
("breakdown:"), the result step's detailed text ("detail:"), the doors mounted, the design's door
count and profile set, and after --visit-steps what the door step's pickers showed.
--save OUT.zvk then writes the design back through design storage.

Exit status: 0 on success, 1 when a file cannot be opened or written or the program did not start,
2 on a usage error.
)";

// Set in the environment of the run inside the virtual display.
const char* const kVirtualDisplay = "ZVKPRICE_IN_VIRTUAL_DISPLAY";
// Without ROVU_SERVER_BASE no server is asked: the base is a port of this machine where nothing
// listens, so the catalogue request fails at once.
const char* const kNoServer = "http://127.0.0.1:1/";
constexpr int kStartLimitMs = 60000;

struct Arguments {
    QString file;
    QString after;
    QString save;
    bool visitSteps = false;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == QLatin1String("--after") && hasValue) {
            a.after = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == QLatin1String("--save") && hasValue) {
            a.save = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == QLatin1String("--visit-steps")) {
            a.visitSteps = true;
        } else if (!arg.startsWith(QLatin1String("--")) && a.file.isEmpty()) {
            a.file = arg;
        } else {
            return std::nullopt;
        }
    }
    if (a.file.isEmpty()) {
        return std::nullopt;
    }
    return a;
}

// The program draws with OpenGL, which needs a display: the tool runs itself again, with the same
// arguments, inside a virtual one, so nothing shows on the developer's screen.
int runInVirtualDisplay(int argc, char** argv) {
    std::error_code error;
    const std::string self = std::filesystem::canonical("/proc/self/exe", error).string();
    if (error) {
        std::fprintf(stderr, "zvkprice: cannot find its own program file: %s\n", error.message().c_str());
        return 1;
    }
    std::vector<std::string> words = {"xvfb-run", "-a", "-s", "-screen 0 1920x1200x24", self};
    for (int i = 1; i < argc; ++i) {
        words.emplace_back(argv[i]);
    }
    std::vector<char*> command;
    for (std::string& word : words) {
        command.push_back(word.data());
    }
    command.push_back(nullptr);
    setenv(kVirtualDisplay, "1", 1);
    execvp(command.front(), command.data());
    std::perror("zvkprice: cannot start xvfb-run (scripts/deps installs it)");
    return 1;
}

bool runUntil(const std::function<bool()>& condition) {
    QElapsedTimer guard;
    guard.start();
    while (!condition() && guard.elapsed() < kStartLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

int fail(const QString& why) {
    std::fprintf(stderr, "zvkprice: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        const bool asked = argc == 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--help");
        std::fputs(kHelp, asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    if (qEnvironmentVariableIsEmpty(kVirtualDisplay)) {
        return runInVirtualDisplay(argc, argv);
    }

    // The program's own folders stay untouched unless named.
    QTemporaryDir storage;
    QTemporaryDir documents;
    if (qEnvironmentVariableIsEmpty("ROVU_STORAGE_DIR")) {
        qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("ROVU_DOCUMENTS_DIR")) {
        qputenv("ROVU_DOCUMENTS_DIR", documents.path().toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("ROVU_SERVER_BASE")) {
        qputenv("ROVU_SERVER_BASE", kNoServer);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rovu"));
    EmbedAssets::registerFonts();
    RovuStarter::splashDelayMs = 0;
    DurUvev app{runtime::DeviceOptions()};
    DesignPricing pricing(app);
    if (!runUntil([&] { return pricing.settled(); })) {
        return fail(QStringLiteral("the program did not start within %1 s").arg(kStartLimitMs / 1000));
    }
    // Tips only point at controls; none may stand over a tab the visit taps.
    TipController::enableTips = false;

    for (const QString& file : {arguments->after, arguments->file}) {
        if (file.isEmpty()) {
            continue;
        }
        if (const std::optional<QString> failure = pricing.open(file)) {
            return fail(*failure);
        }
        // Pictures a file lacks come from the catalogue, as after a fresh start.
        runUntil([&] { return pricing.settled(); });
    }
    if (arguments->visitSteps) {
        pricing.visitSteps();
        runUntil([&] { return pricing.settled(); });
    }
    std::fputs(qPrintable(DesignPricing::print(pricing.read())), stdout);
    if (!arguments->save.isEmpty()) {
        if (const std::optional<QString> failure = pricing.save(arguments->save)) {
            return fail(*failure);
        }
    }
    return 0;
}
