#include "runtime/device/Device.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>
#include <QStandardPaths>
#include <QWidget>

namespace runtime {

int Device::dpi_ = 160;

namespace {

QString fromEnvironmentOr(const char* variable, QStandardPaths::StandardLocation location) {
    const QString fromEnv = qEnvironmentVariable(variable);
    if (!fromEnv.isEmpty()) {
        return fromEnv;
    }
    return QStandardPaths::writableLocation(location);
}

}  // namespace

QString Device::storageDirectory() {
    return fromEnvironmentOr("ROVU_STORAGE_DIR", QStandardPaths::AppDataLocation);
}

QString Device::documentsDirectory() {
    return fromEnvironmentOr("ROVU_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
}

QString Device::bareLanguageCode(const QString& localeName) {
    QString code = localeName.section('_', 0, 0).section('-', 0, 0).section('.', 0, 0).trimmed().toLower();
    if (code.isEmpty() || code == "c" || code == "posix") {
        return "en";
    }
    return code;
}

QString Device::languageCode() {
    return bareLanguageCode(QLocale::system().name());
}

void Device::setDpi(int dpi) {
    if (dpi > 0) {
        dpi_ = dpi;
    }
}

Signal<bool>& Device::activation() {
    static Signal<bool> signal;
    return signal;
}

void Device::watchApplicationState() {
    static bool watching = false;
    if (watching || !qGuiApp) {
        return;
    }
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        // A desktop window that merely lost the focus is still on screen: only a hidden or
        // suspended application counts as gone to the background, as on a mobile device.
        static bool active = true;
        const bool nowActive = state == Qt::ApplicationActive || state == Qt::ApplicationInactive;
        if (nowActive != active) {
            active = nowActive;
            activation().dispatch(nowActive);
        }
    });
}

Signal<>& Device::backKey() {
    static Signal<> signal;
    return signal;
}

void Device::watchBackKey(QWidget& window) {
    static constexpr const char* kWatched = "runtimeBackKeyWatched";
    if (window.property(kWatched).toBool()) {
        return;
    }
    window.setProperty(kWatched, true);
    // Shortcuts, not key events: an event would reach the window once more for every widget that
    // lets it pass on.
    for (Qt::Key key : {Qt::Key_Back, Qt::Key_Escape}) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [] { backKey().dispatch(); });
    }
}

}  // namespace runtime
