#pragma once

#include <QString>

// The guided tips. For now only the command texts other components already name; the tips and their
// buses are added to this class later.
class TipController {
  public:
    // The catalogue has been loaded again (not the same text as LocalParserController::UPDATE_MATERIALS).
    static inline const QString UPDATE_MATERIALS = QStringLiteral("update mat");

    // Whether guided tips are shown; read from the settings file at start.
    static inline bool enableTips = true;
};
