#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QString>

#include <functional>

// The bus of the 2D layer stack: visuals into and out of its layers, and the layers' visibility.
class VisualSignals {
  public:
    VisualSignals() = delete;

    // Command, then the display object it concerns (null for the layer commands). Not owning.
    static inline runtime::Signal<QString, runtime::DisplayObject*> signalVisual;

    // What takes an object out of its layer with the given remove command (nothing for an empty
    // command: the object sits in no layer).
    static std::function<void(runtime::DisplayObject*)> remover(const QString& command) {
        if (command.isEmpty()) {
            return {};
        }
        return [command](runtime::DisplayObject* object) { signalVisual.dispatch(command, object); };
    }

    // Carcass elements and their dimension lines.
    static inline const QString ADD = QStringLiteral("add visual elemetn");
    static inline const QString REMOVE = QStringLiteral("remove vidusal");
    static inline const QString UPDATE_CONTINER = QStringLiteral("updtae container shkafa");
    static inline const QString ADD_OUTLINER = QStringLiteral("add outliner");
    static inline const QString REMOVE_OUTLINER = QStringLiteral("remove outliner");

    // Doors and their dimension lines.
    static inline const QString ADD_OUTLINER_DOORS = QStringLiteral("add doors outliner");
    static inline const QString REMOVE_OUTLINER_DOORS = QStringLiteral("remove doors outliner");
    static inline const QString ADD_DOOR = QStringLiteral("add door visual");
    static inline const QString ADD_DOOR_TEXURE = QStringLiteral("add door texure");
    static inline const QString REMOVE_DOOR_VISUAL = QStringLiteral("remove door visual");

    // Layer visibility and the final view.
    static inline const QString SHOW_CONTENT = QStringLiteral("visual show content");
    static inline const QString HIDE_CONTENT = QStringLiteral("Hide content");
    static inline const QString SHOW_CONTENT_OUTLINE = QStringLiteral("show content outline");
    static inline const QString HIDE_CONTENT_OUTLINE = QStringLiteral("hide main outline");
    static inline const QString SHOW_DOORS = QStringLiteral("show doors vis");
    static inline const QString HIDE_DOORS = QStringLiteral("hide doors vis");
    static inline const QString FADE_DOORS = QStringLiteral("fade doors");
    static inline const QString SET_SNAPSHOT = QStringLiteral("set shnapshot");
    static inline const QString FINAL_VIEW = QStringLiteral("final view");
    static inline const QString FINAL_VIEW_DISABLE = QStringLiteral("final view disabel");
    static inline const QString UPDATE_FINAL_STRING_ONLY = QStringLiteral("update finals string only");
};
