#pragma once

#include "rovu/network/SimpleAction.h"

// Writes the user's gallery settings; the reply needs nothing beyond the common handling.
class SettingUpdater : public SimpleAction {
  public:
    using SimpleAction::SimpleAction;
};
