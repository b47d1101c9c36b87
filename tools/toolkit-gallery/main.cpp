// The toolkit gallery: toolkit-gallery [--size WIDTHxHEIGHT] [--dpi N] [--density F] [--callout]
// [--alert] [--screenshot FILE] [--stats]. --callout and --alert open those pop-ups at start; --density
// draws F pixels per point (the window's size is in pixels), to look at the theme on dense screens.
#include "ToolkitGallery.h"
#include "runtime/device/DeviceOptions.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Toolkit.h"

#include <QApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>

// Exit codes: 2 for a bad command line, 1 when the screenshot could not be written, otherwise what
// the event loop returns.
int main(int argc, char** argv) {
    QStringList arguments;
    bool callout = false;
    bool alert = false;
    double density = 1;
    // The gallery's own switches are taken out here and the rest goes to DeviceOptions::parse. A
    // --density with no word after it also lands in that rest.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--density" && i + 1 < argc) {
            density = QString::fromLocal8Bit(argv[++i]).toDouble();
            // Written as a negated range so that NaN is refused too. Text that is no number
            // converts to 0 and fails the same test.
            if (!(density >= 1 && density <= 4)) {
                std::fprintf(stderr, "toolkit-gallery: --density takes a number from 1 to 4\n");
                return 2;
            }
        } else if (arg == "--callout") {
            callout = true;
        } else if (arg == "--alert") {
            alert = true;
        } else {
            arguments << arg;
        }
    }
    QString error;
    const auto options = runtime::DeviceOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "toolkit-gallery: %s\n", qPrintable(error));
        std::fprintf(
            stderr,
            "usage: toolkit-gallery [--size WIDTHxHEIGHT] [--dpi N] [--density F] [--callout] [--alert] "
            "[--screenshot FILE] [--stats]\n");
        return 2;
    }

    QApplication app(argc, argv);
    runtime::StageOptions stageOptions;
    stageOptions.size = options->size;
    stageOptions.dpi = options->dpi;
    stageOptions.title = "Toolkit gallery";
    runtime::Stage stage(stageOptions);
    stage.setClearColor(runtime::ui::BaseTheme::kBackgroundColor);
    stage.setContentScaleFactor(density);
    stage.setStatisticsShown(options->showStatistics);

    runtime::ui::Toolkit toolkit(stage);
    runtime::ui::BaseTheme::Options themeOptions;
    // Both factors count towards pixels per point: --density 2 on a screen with a ratio of 1.5
    // asks the theme for 3.
    themeOptions.contentScale = stage.contentScaleFactor() * stage.devicePixelRatioF();
    auto theme = std::make_shared<runtime::ui::BaseTheme>(themeOptions);
    toolkit.setTheme(theme);
    auto gallery = std::make_unique<gallery::ToolkitGallery>(toolkit, *theme);
    // Lays the gallery out before a pop-up opens over it; the second call below takes in what the
    // pop-ups added.
    toolkit.validate();
    if (callout) {
        gallery->openCallout();
    }
    if (alert) {
        gallery->showAlert();
    }
    toolkit.validate();

    // Declared outside the block because the connection has to last through app.exec(), and the
    // callback refers to this variable.
    runtime::ScopedConnection screenshot;
    if (!options->screenshotPath.isEmpty()) {
        const QString path = options->screenshotPath;
        screenshot = stage.framePresented().add([&stage, &app, path, &screenshot] {
            screenshot.disconnect();
            // A zero timer puts the grab off until control is back in the event loop, out of the
            // signal that is still being delivered.
            QTimer::singleShot(0, &stage, [&stage, &app, path] {
                // Opaque: the framebuffer's alpha is no part of the picture.
                const QImage frame = stage.grabFrame().convertToFormat(QImage::Format_RGB32);
                // QSaveFile replaces the target at commit, so a failed write leaves an earlier
                // picture as it was.
                QSaveFile file(path);
                const bool saved = !frame.isNull() && file.open(QIODevice::WriteOnly) &&
                                   frame.save(&file, "PNG") && file.commit();
                if (!saved) {
                    std::fprintf(stderr, "toolkit-gallery: cannot write the screenshot to %s\n",
                                 qPrintable(path));
                }
                app.exit(saved ? 0 : 1);
            });
        });
    }
    stage.show();
    const int result = app.exec();
    // The gallery keeps references to the toolkit and the theme, so it goes while both still
    // exist.
    gallery.reset();
    return result;
}
