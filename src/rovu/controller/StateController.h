#pragma once

#include <QString>

// The tab state. For now only the command texts other components already name; the state and its bus
// are added to this class later.
class StateController {
  public:
    // The header's 3D toggle (not the same text as LocalParserController::CHANGE_MODE).
    static inline const QString CHANGE_MODE = QStringLiteral("change mode 3d");
    // Fade the 3D doors after a design is opened (not the same text as VisualSignals::FADE_DOORS).
    static inline const QString FADE_DOORS = QStringLiteral("fade doors space");
};
