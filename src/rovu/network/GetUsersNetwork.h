#pragma once

#include "rovu/network/NetworkDataAction.h"

// The list of gallery users. Its XML reply goes out as "update users data" with the root's "user"
// elements; an unreadable reply sends nothing.
class GetUsersNetwork : public NetworkDataAction {
  public:
    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
};
