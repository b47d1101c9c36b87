/*
 * Runs the program inside this process on throwaway folders, feeds it one design file and collects
 * what it shows and saves. Signal listeners record the main frame, the end of the door fade and
 * the gallery picture, while a polling wait keeps the event loop going until each has arrived. The
 * steps build on one another: start, open, read the total, take the picture, save, read back. A
 * step that fails ends the run with its message in the result.
 */
#include "ProgramRoundTrip.h"

#include "DurUvev.h"
#include "MobileStarterVusk.h"
#include "RovuStarter.h"
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"
#include "rovu/signals/SpaceSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/ui/Button.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace demogen {

namespace {

constexpr int kWaitMs = 20000;
const QString kName = QStringLiteral("demo");

// The condition is tested before the clock and before any event is handled, so something a signal
// already delivered costs no wait. The limit is checked between rounds of events; a handler that
// blocks is not interrupted.
bool runUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace

ProgramRoundTrip::Result ProgramRoundTrip::run(const QByteArray& design) {
    Result result;
    QTemporaryDir storage;
    QTemporaryDir documents;
    // Set before the program is constructed below, so that whatever it reads while starting finds
    // these folders.
    qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
    qputenv("ROVU_DOCUMENTS_DIR", documents.path().toUtf8());
    // Nothing answers there: the design alone sets every price.
    qputenv("ROVU_SERVER_BASE", "http://127.0.0.1:9/");
    MobileStarterVusk::setAnalytics(nullptr);
    RovuStarter::splashDelayMs = 0;

    IfaceMain* frame = nullptr;
    bool fadeEnded = false;
    QImage thumbnail;
    // Connected before the program exists, to catch signals sent during its start. Declared after
    // the variables its listeners write to, it is also destroyed before them.
    runtime::ConnectionList watch;
    watch += VisualSignals::signalVisual.add([&](const QString& command, runtime::DisplayObject* object) {
        if (command == QStringLiteral("add_iface")) {
            frame = dynamic_cast<IfaceMain*>(object);
        }
    });
    watch += Signals::signalData.add([&](const QString& command, double, double) {
        fadeEnded = fadeEnded || command == Signals::UPDATE_SUM_DOORS;
    });
    watch += NetworkSignals::netoworGallerySignal.add(
        [&](const QString& command, const QByteArray&, const QImage& picture, const QImage&) {
            if (command == NetworkSignals::SEND_TO_GALLERY_IMAGES) {
                thumbnail = picture;
            }
        });

    {
        // The program lives in this inner block, so it is gone before the listeners and the
        // temporary folders are.
        runtime::DeviceOptions device;
        DurUvev program(device);
        if (!runUntil([&] { return !program.splashShown() && frame; })) {
            result.error = QStringLiteral("the program did not start");
            return result;
        }
        const QString path = documents.filePath(SaveOpenController::NAMED_FOLDER + "/" + kName + ".zvk");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(design) != design.size()) {
            result.error = QStringLiteral("cannot write ") + path;
            return result;
        }
        file.close();

        // Opened as the open screen opens a named file; priced once the doors faded out.
        SaveOpenController::saveBrowseSignal.dispatch(SaveOpenController::FILE_SELECTED, {QFileInfo(path)});
        if (!runUntil([&] { return fadeEnded; })) {
            result.error = QStringLiteral("the design did not open");
            return result;
        }
        const auto right = frame->rightWidgets();
        // The total is taken from the last widget on the right. If there is none, or it is not a
        // button, the total stays empty and the caller cannot read a number from it.
        if (auto* total = right.empty() ? nullptr : dynamic_cast<runtime::ui::Button*>(right.back())) {
            result.total = total->label();
        }
        result.doors = Data::doorsMounted;
        result.width = Data::REAL_WIDHT;

        SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::MAKE_SNAPSHOT_FOR_GALLERY, nullptr, QPointF(),
                                                  0, 0);
        if (!runUntil([&] { return !thumbnail.isNull(); })) {
            result.error = QStringLiteral("no gallery picture");
            return result;
        }
        result.thumbnail = thumbnail;

        // Removing the input first proves that what is read back was newly written, since the save
        // uses the same name. There is no wait after the signal, so the save must be finished when
        // dispatch returns.
        QFile::remove(path);
        SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_BROWSE_DATA, kName, QImage());
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("design storage wrote nothing");
            return result;
        }
        result.file = written.readAll();
    }
    qunsetenv("ROVU_STORAGE_DIR");
    qunsetenv("ROVU_DOCUMENTS_DIR");
    qunsetenv("ROVU_SERVER_BASE");
    return result;
}

}  // namespace demogen
