#pragma once

#include <QString>

// The local catalogue. For now only the command texts other components already name; the folder
// reader and its bus are added to this class later.
class LocalParserController {
  public:
    // Local mode toggled (not the same text as StateController::CHANGE_MODE).
    static inline const QString CHANGE_MODE = QStringLiteral("cahnge mode");
    // (Re)load the catalogue (not the same text as TipController::UPDATE_MATERIALS).
    static inline const QString UPDATE_MATERIALS = QStringLiteral("UPDATE_MATERIALS");

    // Whether the catalogue comes from the device's folders; read from the settings file at start.
    static inline bool localMode = false;
};
