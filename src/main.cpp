// The program for now: the stage with its demonstration composition, in the emulated device's
// window. With --screenshot FILE it writes the first complete frame as PNG and quits.
#include "runtime/device/DeviceOptions.h"
#include "runtime/display/DemoComposition.h"
#include "runtime/display/Stage.h"

#include <QApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

bool savePng(const QImage& frame, const QString& path) {
    if (frame.isNull()) {
        return false;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && frame.save(&file, "PNG") && file.commit();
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
        std::fprintf(stderr, "usage: rovu [--size WIDTHxHEIGHT] [--dpi N] [--screenshot FILE]\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("rovu");
    QApplication::setApplicationDisplayName("Rovu");

    runtime::StageOptions stageOptions;
    stageOptions.size = options->size;
    stageOptions.dpi = options->dpi;
    stageOptions.title = "Rovu";
    runtime::Stage stage(stageOptions);
    runtime::DemoComposition demo(stage);

    runtime::ScopedConnection screenshot;
    if (!options->screenshotPath.isEmpty()) {
        const QString path = options->screenshotPath;
        screenshot = stage.framePresented().add([&stage, &app, path, &screenshot] {
            screenshot.disconnect();
            // After the frame's paint has returned, so the grab sees it whole.
            QTimer::singleShot(0, &stage, [&stage, &app, path] {
                const bool saved = savePng(stage.grabFrame(), path);
                if (!saved) {
                    std::fprintf(stderr, "rovu: cannot write the screenshot to %s\n", qPrintable(path));
                }
                app.exit(saved ? 0 : 1);
            });
        });
    }

    stage.show();
    return app.exec();
}
