#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QString>

// The bus of the PDF and the order: the layers to print, the cost text and the customer's details.
class PrinrtSignals {
  public:
    PrinrtSignals() = delete;

    // Command, a layer to copy (not owning; null where unused), a text.
    static inline runtime::Signal<QString, runtime::DisplayObject*, QString> printSignal;

    static inline const QString PRINT_ADD_KORPUS = QStringLiteral("add corpus");
    static inline const QString PRINT_ADD_KORPUS_OUT = QStringLiteral("add corpus outliner");
    static inline const QString PRINT_ADD_DOORS = QStringLiteral("doors add");
    static inline const QString PRINT_ADD_DOORS_OUT = QStringLiteral("doors out");
    static inline const QString GENERATE_PDF = QStringLiteral("generate pdf");
    static inline const QString SET_FINAL_STRING = QStringLiteral("set final text");
    static inline const QString PRINT_SAVE_LOCAL = QStringLiteral("print ");
    static inline const QString PRINT_SEND_NAME = QStringLiteral("send nick name");
    static inline const QString PRINT_SEND_MAIL = QStringLiteral("send mail");
    static inline const QString PRINT_SEND_PHONE = QStringLiteral("set phone");
    static inline const QString PRINT_SEND_ORDER = QStringLiteral("send order");
    // How a sent order went, told by the controller once its answer is shown: accepted by the
    // server, or not placed (refused, another answer, or a failed transfer).
    static inline const QString ORDER_ACCEPTED = QStringLiteral("order accepted");
    static inline const QString ORDER_NOT_PLACED = QStringLiteral("order not placed");
};
