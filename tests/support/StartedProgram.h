#pragma once

#include "DurUvev.h"
#include "RovuStarter.h"
#include "iface/IfaceMain.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/device/DeviceOptions.h"
#include "support/CatalogueArrival.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"
#include "support/StoredSettings.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

// The program started as a user starts it (the free edition) against the demo server, as
// scripts/run starts it, with its storage (and so its settings file and analytics log) and its
// documents folder in temporary folders: for tests that drive the whole program. Settings given are
// stored as an earlier run would have left them (e.g. {{"tips", "false"}} for a user who turned the
// tips off). restart() quits the program and starts it again on the same folders and server.
class StartedProgram {
  public:
    explicit StartedProgram(const runtime::DeviceOptions& options = runtime::DeviceOptions(),
                            const std::map<std::string, std::string>& settings = {}) {
        qputenv("ROVU_STORAGE_DIR", storage.path().toUtf8());
        qputenv("ROVU_DOCUMENTS_DIR", documents.path().toUtf8());
        if (!settings.empty()) {
            storeSettings(storage.path(), settings);
        }
        server.setAsServerBase();
        MobileStarterVusk::setAnalytics(nullptr);  // a local client writing into the storage
        RovuStarter::splashDelayMs = 0;
        frameWatch =
            VisualSignals::signalVisual.add([this](const QString& command, runtime::DisplayObject* o) {
                if (command == QStringLiteral("add_iface")) {
                    frame = dynamic_cast<IfaceMain*>(o);
                }
            });
        app = std::make_unique<DurUvev>(options);
    }
    ~StartedProgram() {
        app.reset();
        qunsetenv("ROVU_STORAGE_DIR");
        qunsetenv("ROVU_DOCUMENTS_DIR");
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Runs the event loop until start-up is over (the splash gone) and the catalogue with its
    // pictures has arrived, so nothing from the server changes the design in the middle of a test.
    bool start() {
        return runUntil([this] { return !app->splashShown(); }) &&
               runUntil([this] { return catalogue.settled(); });
    }

    // Quits the program and starts it again as a user would, on the same storage, documents folder
    // and server; run start() afterwards. The switches and the sign-in the program shares
    // process-wide go back to what a new process holds before it reads its settings file.
    void restart(const runtime::DeviceOptions& options = runtime::DeviceOptions()) {
        app.reset();
        TipController::enableTips = true;
        LocalParserController::localMode = false;
        Data::LOGGED_IN = false;
        Data::USER_ID = -1;
        Data::FACEBOOK_ID.clear();
        catalogue.reset();
        frame = nullptr;
        app = std::make_unique<DurUvev>(options);
    }

    QTemporaryDir storage;
    QTemporaryDir documents;
    DemoServer server;
    CatalogueArrival catalogue;
    // The interface frame of the program running now, once it has built it.
    IfaceMain* frame = nullptr;
    runtime::ScopedConnection frameWatch;
    std::unique_ptr<DurUvev> app;
};
