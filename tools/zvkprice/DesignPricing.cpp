/*
 * Drives the running program the way a user would and reads back what it then shows for a design.
 * Files go in and out through the signals of design storage, steps are shown by synthetic touches
 * on the tabs, and animation time is moved on by hand with advanceFrame. Prices, door data and the
 * detailed text are fetched at the moment of read(), but the door step's picker texts are
 * remembered from the last tap that landed on that step. To have those texts in a reading, call
 * visitSteps() after open() and before read().
 */
#include "DesignPricing.h"

#include "DurUvev.h"
#include "RovuStarter.h"
#include "iface/IfaceController.h"
#include "iface/IfaceMain.h"
#include "iface/elements/DropDownElement.h"
#include "iface/screens/DoorScreen.h"
#include "quarlend/vizulizator/DoorFade.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/network/NetworkController.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The name design storage saves under before the file is copied where it was asked for.
const QString kSavedName = QStringLiteral("zvkprice");
// A little past the door fade, which reports the doors' costs when it ends.
constexpr double kAfterFade = DoorFade::kDelay + DoorFade::kDuration + 0.1;
// Long enough for a screen's entrance on the frame clock.
constexpr double kAfterTransition = 1.0;
// Ends a wait for an opening that would otherwise never finish.
constexpr int kOpeningBoundMs = 20000;
// Names the reply that read() asks for: it goes out with the request and comes back as the
// command, so other traffic on the same signal is ignored.
const QString kDetailReply = QStringLiteral("zvkprice detail");

// Asks storage for the path of a placeholder file and keeps only its directory, so the folder is
// wherever storage itself puts named designs.
QString namedFolder() {
    return QFileInfo(SaveOpenController::getFileSave(SaveOpenController::NAMED_FOLDER, QStringLiteral("x")))
        .absolutePath();
}

QString pickerText(const runtime::ui::PickerList& picker) {
    return picker.button() ? picker.button()->label() : QString();
}

}  // namespace

DesignPricing::DesignPricing(DurUvev& app) : app_(app) {}

// Null until the starter exists, so callers test the result before using it.
Rovu* DesignPricing::root() const {
    return app_.starter() ? app_.starter()->root() : nullptr;
}

// A missing root or network controller counts as not settled, so this can be polled from the very
// start.
bool DesignPricing::settled() const {
    const Rovu* rovu = root();
    const NetworkController* network = rovu ? rovu->networkController() : nullptr;
    return !app_.splashShown() && network && !network->isLoadingCatalogue() &&
           network->picturesPending() == 0;
}

std::optional<QString> DesignPricing::open(const QString& path) {
    // The open panel lists and opens the designs of the documents folder's "Zarvik".
    const QString folder = namedFolder();
    // The counter gives each opening its own file name: the first call copies to opened1.zvk, the
    // second to opened2.zvk. It advances even when the copy fails.
    const QString copy = QDir(folder).filePath(QStringLiteral("opened%1.zvk").arg(++opened_));
    // QFile::copy does not overwrite, so a file left by an earlier run has to go first.
    QFile::remove(copy);
    if (!QDir().mkpath(folder) || !QFile::copy(path, copy)) {
        return QStringLiteral("cannot read %1").arg(path);
    }
    // The FADE_DOORS command is the sign that the design was opened. The listener has to be
    // connected before the dispatch below, or an early command would be missed.
    bool faded = false;
    runtime::ScopedConnection fade =
        StateController::stateChanger.add([&faded](const QString& command, const QString&, bool) {
            faded = faded || command == StateController::FADE_DOORS;
        });
    SaveOpenController::saveBrowseSignal.dispatch(SaveOpenController::FILE_SELECTED, {QFileInfo(copy)});
    // The file is read and decoded off the interface thread; the replay follows on the event loop.
    const SaveOpenController* storage = root() ? root()->saveOpenController() : nullptr;
    QElapsedTimer bound;
    bound.start();
    while (storage && storage->isOpening() && bound.elapsed() < kOpeningBoundMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Reached both when storage gave up on the file and when the time limit of 20 seconds ran out;
    // the message is the same.
    if (!faded) {
        return QStringLiteral("the program did not open %1").arg(path);
    }
    finishDoorFade();
    return std::nullopt;
}

void DesignPricing::finishDoorFade() {
    app_.stage().advanceFrame(kAfterFade);
}

std::optional<QString> DesignPricing::save(const QString& path) {
    const QString saved = QDir(namedFolder()).filePath(kSavedName + SaveOpenController::EXTENSION);
    // With the old file gone, a successful open below proves that this save wrote it.
    QFile::remove(saved);
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_BROWSE_DATA, kSavedName, QImage());
    QFile file(saved);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("design storage wrote no file");
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file at
    // path as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.readAll()) < 0 || !out.commit()) {
        // Both texts go into one arg() call, so a "%2" inside the path is not taken for a
        // placeholder.
        return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
    }
    return std::nullopt;
}

// Does nothing when the frame or the tab is missing.
void DesignPricing::tapTab(int index) {
    IfaceMain* frame = root() && root()->ifaceController() ? root()->ifaceController()->frame() : nullptr;
    if (!frame || !frame->tabs().tabAt(index)) {
        return;
    }
    // Layout has to be current before the tab's bounds are read, since the touch goes to their
    // centre.
    Rovu::toolkit->validate();
    const QPointF at = frame->tabs().tabAt(index)->getBounds(nullptr).center();
    runtime::TouchDispatcher& touches = app_.stage().touches();
    touches.touchBegan(at);
    touches.touchEnded(at);
    Rovu::toolkit->validate();
    app_.stage().advanceFrame(kAfterTransition);
    // Other steps leave the remembered texts alone, so they outlast the rest of a visitSteps()
    // round.
    if (auto* doors = dynamic_cast<DoorScreen*>(frame->navigator().activeScreen())) {
        doorStepCount_ = pickerText(doors->countPicker());
        doorStepProfileSet_ = pickerText(*doors->profilePicker().picker);
    }
}

void DesignPricing::visitSteps() {
    IfaceMain* frame = root() && root()->ifaceController() ? root()->ifaceController()->frame() : nullptr;
    for (int step = 0; frame && step < frame->tabs().tabCount(); ++step) {
        tapTab(step);
    }
}

DesignPricing::Reading DesignPricing::read() const {
    Reading reading;
    if (const CostController* prices = root() ? root()->costController() : nullptr) {
        reading.total = prices->totalText();
        reading.breakdown = prices->breakdownLines();
    }
    // As the result step's text container asks for it.
    runtime::ScopedConnection answer = CostSignals::callbackSignal.add(
        [&reading](const QString& command, const QString&, const QString& text, double) {
            if (command == kDetailReply) {
                reading.detail = text;
            }
        });
    // The listener writes into the local reading and is disconnected on return, so only an answer
    // given during this dispatch is caught; otherwise detail stays empty.
    CostSignals::callbackSignal.dispatch(CostSignals::GET_FINAL_STRING, kDetailReply, QString(), 0);
    reading.doorsMounted = Data::doorsMounted;
    reading.doorCount = Data::doorsNum;
    reading.profileSet = Data::PROFILE_SET;
    reading.doorStepCount = doorStepCount_;
    reading.doorStepProfileSet = doorStepProfileSet_;
    return reading;
}

QString DesignPricing::print(const Reading& reading) {
    QString out;
    out += QStringLiteral("total: %1\n").arg(reading.total);
    for (const QString& line : reading.breakdown) {
        out += QStringLiteral("breakdown: %1\n").arg(line);
    }
    QStringList detail = reading.detail.split(QLatin1Char('\n'));
    // Drops only the empty lines at the end: "a\n\nb\n" prints a, an empty detail line and b. An
    // empty text splits into one empty string and so prints no detail line at all.
    while (!detail.isEmpty() && detail.back().isEmpty()) {
        detail.pop_back();
    }
    for (const QString& line : detail) {
        out += QStringLiteral("detail: %1\n").arg(line);
    }
    out += QStringLiteral("doors mounted: %1\n").arg(reading.doorsMounted);
    out += QStringLiteral("door count: %1\n").arg(reading.doorCount);
    out += QStringLiteral("profile set: %1\n").arg(reading.profileSet);
    // Left out when both texts are empty, as they are before the door step has been visited.
    if (!reading.doorStepCount.isEmpty() || !reading.doorStepProfileSet.isEmpty()) {
        out += QStringLiteral("door step shows: count %1, profile set %2\n")
                   .arg(reading.doorStepCount, reading.doorStepProfileSet);
    }
    return out;
}
