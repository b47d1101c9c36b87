#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QString>

#include <memory>

// The bus of the notice list.
class MessageSignal {
  public:
    MessageSignal() = delete;

    // Command, then the notice (null where unused). Removal compares the very object that was added.
    static inline runtime::Signal<QString, std::shared_ptr<MessageItem>> messageSignal;

    static inline const QString ADD_MESSAGE = QStringLiteral("add signal");
    static inline const QString ADD_MESSAGE_ONCE = QStringLiteral("add once signal");
    static inline const QString REMOVE_MESSAGE = QStringLiteral("remove signal");
    static inline const QString ASK_LOGIN = QStringLiteral("ask login");
};
