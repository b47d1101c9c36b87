#pragma once

#include "rovu/network/SimpleAction.h"

// Reads the user's gallery settings and hands them on as "got settings": one element "item" that
// carries whichever of "currency", "user_name" and "use_price" the reply has.
class SettingGetter : public SimpleAction {
  public:
    using SimpleAction::SimpleAction;

  protected:
    QString completeAdditioanalAction(const runtime::net::FormVariables& variables) override;
};
