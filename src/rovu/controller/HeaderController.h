#pragma once

#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

// The header pickers. For now only their bus and the command texts other components already name;
// the pickers themselves are added to this class later.
class HeaderController {
  public:
    // Command, a material name, a material picture (null where unused). The price model listens
    // first, the pickers after it.
    static inline runtime::Signal<QString, QString, QImage> pickerSignal;

    // The fibreboard picture for the second picker (not the same text as Signals::CHANGE_DVP_MATERIAL).
    static inline const QString CHANGE_DVP_MATERIAL = QStringLiteral("CHANGE_DVP_MATERIAL");
    // The chosen chipboard and fibreboard names, passed on to the detailed cost text.
    static inline const QString UPDATE_DSP_FINAL = QStringLiteral("upadte dsp final");
    static inline const QString UPDATE_DVP_FINAL = QStringLiteral("upadte dvp final");
};
