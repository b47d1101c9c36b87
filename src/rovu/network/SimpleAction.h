#pragma once

#include "rovu/network/NetworkDataAction.h"

// A request whose reply is URL-encoded variables: "complete" equal to 1 is success, "msg" the text to
// show. The reply ends in the result alert (when the call showed the loader alert and there is a
// message), then completeFunc runs, after success and after an error reply alike; an unreadable
// reply or a transport failure does not run it.
class SimpleAction : public NetworkDataAction {
  public:
    // Text keys of the messages of an unreadable reply and of one without a result.
    static inline const QString DATA_ERROR_KEY = QStringLiteral("server_unreadable");
    static inline const QString RESULT_ERROR_KEY = QStringLiteral("server_no_result");

    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
    // Runs on a successful reply. A non-empty result turns it into an error with that message.
    virtual QString completeAdditioanalAction(const runtime::net::FormVariables& variables);
};
