#pragma once

#include "rovu/network/NetworkDataAction.h"

// Downloads one design file of the gallery (its endpoint is set per call). The bytes go to design
// storage as "load one file complete", then the gallery panel is closed ("remove gall panel").
class GetOneFileZvk : public NetworkDataAction {
  public:
    using NetworkDataAction::NetworkDataAction;

  protected:
    void completeHandler(const QByteArray& body) override;
};
