#pragma once

#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

// The header pickers: the current chipboard, fibreboard, door infill and profile, two of which the
// materials and doors steps show in the header.
class HeaderController {
  public:
    // Command, a name, a picture.
    static inline runtime::Signal<QString, QString, QImage> pickerSignal;

    static inline const QString CHANGE_DSP_NAME = QStringLiteral("change_dsp_name");
    static inline const QString CHANGE_DSP_MATERIAL = QStringLiteral("change dsp mat");
    static inline const QString CHANGE_DVP_NAME = QStringLiteral("change dvp name");
    // The fibreboard picture for the second picker (not the same text as Signals::CHANGE_DVP_MATERIAL).
    static inline const QString CHANGE_DVP_MATERIAL = QStringLiteral("CHANGE_DVP_MATERIAL");
    static inline const QString CHANGE_DOOR_NAME = QStringLiteral("CHANGE_DOOR_NAME");
    static inline const QString CHANGE_DOOR_MATERIAL = QStringLiteral("change door mat");
    static inline const QString CHANGE_PROFILE_NAME = QStringLiteral("CHANGE_PROFILE_NAME");
    static inline const QString CHANGE_PROFILE_MATERIAL = QStringLiteral("CHANGE_PROFILE_MATERIAL");
    static inline const QString UPDATE_TO_MATERIALS = QStringLiteral("UPDATE_TO_MATERIALS");
    static inline const QString UPDATE_TO_DOORS = QStringLiteral("UPDATE_TO_DOORS");
    static inline const QString CLEAR_PICKERS = QStringLiteral("CLEAR_PICKERS");
    static inline const QString UPDATE_DSP_FINAL = QStringLiteral("upadte dsp final");
    static inline const QString UPDATE_DVP_FINAL = QStringLiteral("upadte dvp final");
};
