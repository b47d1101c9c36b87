#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

namespace runtime {
class Analytics;
}

// The local catalogue, and the switch between it and the server's. In local mode the catalogue is
// built from picture folders below the documents folder:
//
//   Zarvik/materials/                  the root; created (with notice 8) when missing
//   Zarvik/materials/mirror/mirror.jpg the mirror infill, written from the embedded picture if missing
//   Zarvik/materials/<set>/<picture>   one folder per set; pictures ending in jpg, jpeg, png or bmp
//                                      (lower case); other files and sub-folders are skipped
//
// Every set shows under all four kinds with the same rows (price "100", tag "---"); door infills get
// the mirror set first. Nothing becomes the current material: the screens select on "update mat".
// Folders and files are taken in name order.
class LocalParserController {
  public:
    // Carries a command text only.
    static inline runtime::Signal<QString> parserSingal;

    // (Re)load the catalogue: from the folders in local mode, else from the server. Not the same
    // text as TipController::UPDATE_MATERIALS, which this class sends after a local read.
    static inline const QString UPDATE_MATERIALS = QStringLiteral("UPDATE_MATERIALS");
    // Local mode on, off or toggled; each writes the settings file at once.
    static inline const QString ENABLE_MODE = QStringLiteral("on mode");
    static inline const QString DISABLE_MODE = QStringLiteral("off mode");
    // Not the same text as StateController::CHANGE_MODE.
    static inline const QString CHANGE_MODE = QStringLiteral("cahnge mode");

    static inline const QString ROOT_PATH = QStringLiteral("Zarvik/materials");
    static inline const QString MIRROR_FOLDER = QStringLiteral("mirror");
    static inline const QString MIRROR_FILE = QStringLiteral("mirror.jpg");
    static inline const QString LOCAL_PRICE = QStringLiteral("100");

    // Whether the catalogue comes from the device's folders; read from the settings file at start.
    static inline bool localMode = false;

    // analytics: the run's client, told when the mirror picture cannot be written.
    explicit LocalParserController(runtime::Analytics& analytics);

    // The catalogue root in the current documents folder.
    static QString materialsRoot();

  private:
    void onCommand(const QString& command);
    void setMode(bool on);
    void readFolders();

    runtime::Analytics& analytics_;
    runtime::ScopedConnection connection_;
};
