#pragma once

#include "rovu/network/SimpleAction.h"

// Logs the user in. A successful reply with a whole-number "userid" sets USER_ID, FACEBOOK_ID
// ("facebook_id", "" when missing) and LOGGED_IN of Data and asks for the own gallery ("update my
// gallery data"); a "userid" that is not a whole number is refused as a server error.
class UserConnector : public SimpleAction {
  public:
    using SimpleAction::SimpleAction;

  protected:
    QString completeAdditioanalAction(const runtime::net::FormVariables& variables) override;
};
