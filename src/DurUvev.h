#pragma once

#include "MobileStarterVusk.h"

#include <memory>

class AdController;

// The start class of the free edition: it fixes the edition and the server mode before the start-up
// object runs, and starts the banner ads before the application itself starts.
class DurUvev : public MobileStarterVusk {
    Q_OBJECT
  public:
    explicit DurUvev(const runtime::DeviceOptions& options, QObject* parent = nullptr);
    ~DurUvev() override;

    // The banner-ad controller, or nullptr when it could not be created.
    AdController* ads() const { return ads_.get(); }

  protected:
    double bannerRoom(double stageWidth, double layoutDpi) const override;

  private:
    static const runtime::DeviceOptions& fixEdition(const runtime::DeviceOptions& options);
    void startAds();

    // A member, so it is destroyed before the base's stage, which it draws on and is timed by.
    std::unique_ptr<AdController> ads_;
};
