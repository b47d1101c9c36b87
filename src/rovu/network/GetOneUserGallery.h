#pragma once

#include "rovu/network/NetworkDataAction.h"

// A gallery list. Its XML reply goes out as "update g data" with the root's "item" elements and the
// root's "currency" and "use_price" attributes; an unreadable reply sends nothing.
class GetOneUserGallery : public NetworkDataAction {
  public:
    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
};
