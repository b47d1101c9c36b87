#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

// The user's place in the application: the step tab and the 3D-mode toggle, fanned out into what the
// 2D layers, the 3D view, the background, the editors and the header pickers show.
class StateController {
  public:
    StateController();

    // Command, a text (a tab id, or ""), a flag.
    static inline runtime::Signal<QString, QString, bool> stateChanger;

    static inline const QString CHANGE_TAB = QStringLiteral("change tab");
    // The header's 3D toggle (not the same text as LocalParserController::CHANGE_MODE).
    static inline const QString CHANGE_MODE = QStringLiteral("change mode 3d");
    static inline const QString ALLOW_ROTATION_SHOW_SPACE = QStringLiteral("allow rotation");
    static inline const QString UPDATE_CONTENT_CONTAINER = QStringLiteral("show or hide content");
    static inline const QString UPDATE_DOOR_CONTAINER = QStringLiteral("update door cont");
    static inline const QString UPDATE_DOOR_SPACE = QStringLiteral("update door space");
    static inline const QString CLEAR_FINAL = QStringLiteral("clar final");
    static inline const QString SPACE_HIDE = QStringLiteral("invisible space");
    static inline const QString CHANGE_SCHEME = QStringLiteral("change sheme");
    static inline const QString SPACE_POSITIONER_MODE = QStringLiteral("postioner mode");
    // Fade the 3D doors after a design is opened (not the same text as VisualSignals::FADE_DOORS).
    static inline const QString FADE_DOORS = QStringLiteral("fade doors space");

    // The step tab ids.
    static inline const QString TAB_SIZE = QStringLiteral("main");
    static inline const QString TAB_BUILDIN = QStringLiteral("buildin");
    static inline const QString TAB_MATERIALS = QStringLiteral("material screen");
    static inline const QString TAB_FILL = QStringLiteral("fil scren");
    static inline const QString TAB_DOORS = QStringLiteral("doors");
    static inline const QString TAB_FINAL = QStringLiteral("final");

    bool contentContinerVisibleMode = true;
    bool doorContinerVisibleMode = false;
    bool doorContainerSpaceMode = false;
    bool mode3D = false;

  private:
    void onState(const QString& command, const QString& data, bool flag);
    void changeTab(const QString& tab);
    void changeMode3D(bool on);
    void setModes(bool content, bool door, bool doorSpace);

    runtime::ScopedConnection connection_;
};
