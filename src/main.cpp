// The program: the free edition's start-up in a window that emulates the device. With
// --screenshot FILE it writes the first complete frame after start-up as PNG and quits; with
// --check-layout it checks its own layout on the device, prints every fault and quits (1 when it
// found any); --stats shows the frame statistics of the front tree and of the 3D view; --desktop
// turns mobile mode off, so the result step offers the PDF and the order form.
#include "DurUvev.h"
#include "EmbedAssets.h"
#include "LayoutCheck.h"
#include "runtime/device/DeviceOptions.h"
#include "runtime/display/Stage.h"
#include "utils/StoredFile.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// How long a screenshot run or a layout check may take before it gives up.
constexpr int kScreenshotTimeoutMs = 60000;
constexpr int kLayoutCheckTimeoutMs = 180000;

// Once start-up has finished (the splash is asked to go), the next drawn frame is written.
void captureAfterStartup(DurUvev& app, const QString& path) {
    auto frameConnection = std::make_shared<runtime::ScopedConnection>();
    auto startupConnection = std::make_shared<runtime::ScopedConnection>();
    *startupConnection =
        MobileStarterVusk::mobSignal.add([&app, path, frameConnection](const QString& command) {
            if (command != MobileStarterVusk::REMOVE_BACKGROUND) {
                return;
            }
            runtime::Stage& stage = app.stage();
            *frameConnection = stage.framePresented().add([&stage, path, frameConnection] {
                frameConnection->disconnect();
                // After the frame's paint has returned, so the grab sees it whole.
                QTimer::singleShot(0, &stage, [&stage, path] {
                    const bool saved = !StoredFile::writePicture(path, stage.grabFrame(), "PNG");
                    if (!saved) {
                        std::fprintf(stderr, "rovu: cannot write the screenshot to %s\n", qPrintable(path));
                    }
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            });
            stage.invalidate();
        });
    QTimer::singleShot(kScreenshotTimeoutMs, [startupConnection] {
        std::fprintf(stderr, "rovu: start-up did not finish; no screenshot written\n");
        QCoreApplication::exit(1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The options first: a bad one is reported even where no display could be opened.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QString error;
    const auto options = runtime::DeviceOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "rovu: %s\n", qPrintable(error));
        std::fprintf(
            stderr,
            "usage: rovu [--size WIDTHxHEIGHT] [--dpi N] [--screenshot FILE] [--check-layout] [--stats] "
            "[--desktop]\n");
        return 2;
    }

    runtime::DeviceOptions device = *options;
    const QSize asked = device.size;
    if (device.turnToLandscape()) {
        std::fprintf(
            stderr,
            "rovu: %dx%d is a portrait size; the layout is landscape, so it is shown turned, as %dx%d\n",
            asked.width(), asked.height(), device.size.width(), device.size.height());
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("rovu");
    QApplication::setApplicationDisplayName("Zarvik");
    EmbedAssets::registerFonts();

    DurUvev app(device);
    // The program builds its interface at a later turn of the event loop, when the check listens.
    std::unique_ptr<LayoutCheck> check;
    if (device.checkLayout) {
        check = std::make_unique<LayoutCheck>(app);
        QTimer::singleShot(kLayoutCheckTimeoutMs, [] {
            std::fprintf(stderr, "rovu: the layout check did not finish\n");
            QCoreApplication::exit(1);
        });
    }
    if (!device.screenshotPath.isEmpty()) {
        captureAfterStartup(app, device.screenshotPath);
    }
    return application.exec();
}
