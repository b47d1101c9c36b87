#pragma once

#include "rovu/network/NetworkDataAction.h"

// The gallery upload. Every outcome is announced: "done sending file" on success, else "error
// sending" with the message to show in the current language: an unreadable reply, one without a
// result, a refusal (the reply's "msg" when it has one), a failed or refused transfer.
class SendOneFileZvk : public NetworkDataAction {
  public:
    // Text keys of the messages.
    static inline const QString FORMAT_ERROR_KEY = QStringLiteral("server_unreadable");
    static inline const QString RESULT_ERROR_KEY = QStringLiteral("server_no_result");
    static inline const QString REFUSED_KEY = QStringLiteral("send_refused");
    static inline const QString IO_ERROR_KEY = QStringLiteral("send_failed");

    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
    void ioErrorHandler(const runtime::net::HttpFailure& failure) override;
    void secuErrorHandler(const runtime::net::HttpFailure& failure) override;

  private:
    static void report(const QString& message);
};
