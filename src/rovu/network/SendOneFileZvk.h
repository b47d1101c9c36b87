#pragma once

#include "rovu/network/NetworkDataAction.h"

// The gallery upload. Every outcome is announced: "done sending file" on success, else "error
// sending" with the message ("server format error", the reply's "msg" or "error", "server result
// error", "IO ERROR SENDING", "SECURITY ERROR SENDING ").
class SendOneFileZvk : public NetworkDataAction {
  public:
    static inline const QString FORMAT_ERROR = QStringLiteral("server format error");
    static inline const QString RESULT_ERROR = QStringLiteral("server result error");
    static inline const QString IO_ERROR = QStringLiteral("IO ERROR SENDING");
    static inline const QString SECURITY_ERROR = QStringLiteral("SECURITY ERROR SENDING ");

    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
    void ioErrorHandler(const runtime::net::HttpFailure& failure) override;
    void secuErrorHandler(const runtime::net::HttpFailure& failure) override;

  private:
    static void report(const QString& message);
};
