#pragma once

#include "MobileStarterVusk.h"

// The start class of the free edition: it fixes the edition and the server mode before the start-up
// object runs.
class DurUvev : public MobileStarterVusk {
    Q_OBJECT
  public:
    explicit DurUvev(const runtime::DeviceOptions& options, QObject* parent = nullptr);

  private:
    static const runtime::DeviceOptions& fixEdition(const runtime::DeviceOptions& options);
};
