#pragma once

// The settings panel offscreen: the interface frame with its settings navigator over the real
// design storage, whose files go to temporary folders, and the commands the screens send as
// "bus: command value" lines. The live flags start as on a first start and are put back after.
#include "StartupSettings.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/ScreenNavigator.h"
#include "support/RecordingAnalytics.h"

#include <QDir>
#include <QGraphicsScene>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class SettingsFixture : public IfaceFixture {
  protected:
    SettingsFixture() {
        qputenv("ROVU_STORAGE_DIR", storageDir.path().toUtf8());
        qputenv("ROVU_DOCUMENTS_DIR", documentsDir.path().toUtf8());
        resetFlags();
        storage = std::make_unique<SaveOpenController>(analytics, &toolkit);
        connections += SaveOpenController::savesingal.add([this](const QString& command, const QString& value,
                                                                 const QImage&) {
            if (!command.startsWith(QLatin1String("got ")) && command != SaveOpenController::CLOSE_PANEL) {
                sent << "save: " + command + " " + value;
            }
        });
        frame = add(new IfaceMain);
    }
    ~SettingsFixture() override {
        connections.clear();
        delete frame;
        toolkit.validate();
        storage.reset();
        resetFlags();
        qunsetenv("ROVU_STORAGE_DIR");
        qunsetenv("ROVU_DOCUMENTS_DIR");
    }

    static void resetFlags() {
        TipController::enableTips = true;
        LocalParserController::localMode = false;
        Data::TILE = false;
        Data::MONEY.clear();
        Data::LOGGED_IN = false;
        Data::language = QStringLiteral("en");
        Data::promode = QStringLiteral("free");
    }

    // Opens the panel, as the header's settings button does, at the main settings screen.
    MainSettingSreen* openPanel() {
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SETTINGS, nullptr);
        return shown<MainSettingSreen>();
    }
    template <class T>
    T* shown() {
        toolkit.validate();
        return dynamic_cast<T*>(frame->settingsNavigator().activeScreen());
    }
    void tapRow(MainSettingSreen& screen, const QString& id) {
        toolkit.validate();
        runtime::DisplayObject* row = settingsRowInView(screen, id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        tap(*row);
    }

    // The settings file as the next start reads it.
    StartupSettings stored() {
        RecordingAnalytics reader;
        return StartupSettings::read(
            QDir(storageDir.path())
                .filePath(SaveOpenController::SETTINGS_FOLDER + "/" + SaveOpenController::SETTINGS_FILE),
            reader);
    }

    // The alert open on the stage, if any (the newest first).
    runtime::ui::Alert* openAlert() const {
        for (QGraphicsItem* item : scene.items()) {
            if (auto* alert = dynamic_cast<runtime::ui::Alert*>(item); alert && alert->isOpen()) {
                return alert;
            }
        }
        return nullptr;
    }

    QTemporaryDir storageDir;
    QTemporaryDir documentsDir;
    RecordingAnalytics analytics;
    std::unique_ptr<SaveOpenController> storage;
    IfaceMain* frame = nullptr;
    QStringList sent;
    runtime::ConnectionList connections;
};
