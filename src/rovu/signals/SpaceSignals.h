#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QPointF>
#include <QString>

#include <memory>

// The bus of the 3D view: meshes into and out of its containers, and captures.
class SpaceSignals {
  public:
    SpaceSignals() = delete;

    // Command, mesh (null where unused), point (always 0, 0), two numbers.
    static inline runtime::Signal<QString, std::shared_ptr<runtime::gl3d::ObjectContainer3D>, QPointF, double,
                                  double>
        visualizer3DSignal;

    // Carcass meshes. Adding and updating a board share one text on purpose.
    static inline const QString ADD_POLKA_SPACE = QStringLiteral("add polka");
    static inline const QString UPDATE_POLKA_SPACE = QStringLiteral("add polka");
    static inline const QString ADD_VESHALKA_SPACE = QStringLiteral("add veshalka");
    static inline const QString REMOVE_POLKA_SPACE = QStringLiteral("remove polka from 3d");

    // Door profile meshes.
    static inline const QString ADD_DOOR_PROFILE_SPACE = QStringLiteral("add door profile to space");
    static inline const QString REMOVE_PROFILE_SPACE = QStringLiteral("remove door profile ");

    // Placement and captures.
    static inline const QString UPDATE_CENTER = QStringLiteral("update center");
    static inline const QString GET_SNAP_SHOOT = QStringLiteral("get snap shooot");
    static inline const QString MAKE_2_SNAP_SHOOT = QStringLiteral("save snap shoot");
    static inline const QString MAKE_SNAPSHOT_FOR_GALLERY = QStringLiteral("make snap for gallery");
};
