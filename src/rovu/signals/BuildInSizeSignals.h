#pragma once

#include "runtime/signal/Signal.h"

#include <QString>

// The buses of built-in sides, side extensions and the plinth, and of the size screen's values while
// a design is being opened.
class BuildInSizeSignals {
  public:
    BuildInSizeSignals() = delete;

    // Command, then a flag.
    static inline runtime::Signal<QString, bool> biildinSignal;
    // Command, then a value as text.
    static inline runtime::Signal<QString, QString> setSizesSignal;

    // biildinSignal: the built-in toggles, by the user and while a design is opened.
    static inline const QString CHANGE_LEFT = QStringLiteral("change leftd");
    static inline const QString CHANGE_RIGHT = QStringLiteral("change rightd");
    static inline const QString CHANGE_UP = QStringLiteral("change upd");
    static inline const QString CHANGE_DOWN = QStringLiteral("change downd");
    static inline const QString CHANGE_BACK = QStringLiteral("change backd");
    static inline const QString CHANGE_LEFT_UPLOADED = QStringLiteral("left uploaded");
    static inline const QString CHANGE_RIGHT_UPLOADED = QStringLiteral("right uploaded");
    static inline const QString CHANGE_UP_UPLOADED = QStringLiteral("up uploaded");
    static inline const QString CHANGE_DOWN_UPLOADED = QStringLiteral("down uploadeds");
    static inline const QString CHANGE_BACK_UPLOADED = QStringLiteral("cahnge bacck uploaede");

    // biildinSignal: the built-in controller to the carcass editor and the 3D view.
    static inline const QString DATA_SET_LEFT = QStringLiteral("data change leftd");
    static inline const QString DATA_SET_RIGHT = QStringLiteral("data change rights");
    static inline const QString DATA_SET_UP = QStringLiteral("data change ups");
    static inline const QString DATA_SET_DOWN = QStringLiteral("data change downs");
    static inline const QString USE_BACK = QStringLiteral("use back");

    // biildinSignal: plinth and side extensions.
    static inline const QString CHANGE_COCOL_ENABLE = QStringLiteral("change cocol");
    static inline const QString CHANGE_LEFT_PRISTRYKA = QStringLiteral("cahnge left prist value");
    static inline const QString CHANGE_RIGHT_PRISTRYKA = QStringLiteral("change right pristoryka");
    static inline const QString CLEAR_PRISTROYKI = QStringLiteral("remove pristroyki");
    static inline const QString SCREEN_LEFT_PRIST_CHANGE = QStringLiteral("change screen left pristr");
    static inline const QString SCREEN_RIGHT_PRIST_CHANGE = QStringLiteral("change right prist");

    // setSizesSignal.
    static inline const QString SET_WID = QStringLiteral("set wid");
    static inline const QString SET_HEI = QStringLiteral("set hei");
    static inline const QString SET_DEP = QStringLiteral("set dep");
    static inline const QString SET_COCOL = QStringLiteral("set cocol uploaded");
    static inline const QString SET_COCOL_DISABLE = QStringLiteral("set cocol disable");
    static inline const QString SET_COCOL_ENABLE = QStringLiteral("set cocol enabel");
    static inline const QString SET_LEFT = QStringLiteral("set left value");
    static inline const QString SET_RIGHT = QStringLiteral("set rigth value");
    static inline const QString SET_LEFT_ROUND = QStringLiteral("set left roundse");
    static inline const QString SET_RIGHT_ROUND = QStringLiteral("set right roundded");
};
