#pragma once

#include "rovu/controller/AdControllerBase.h"

#include <QString>

#include <functional>
#include <memory>

namespace runtime {
class AdClient;
class Analytics;
class DelayedCall;
class Juggler;
}  // namespace runtime

// Shows the banner ads of the free edition through the platform's advertising client, and hides
// each one again after a fixed time on the front tree's clock (which stands still while the
// application is inactive). At most one hide is pending: a new one replaces it.
//
// Every status event of the client is logged to analytics as "BELKAN_AD"; a refused banner as an
// "AD" error. The paid edition (Data::promode "pro") shows nothing and logs nothing.
class AdController : public AdControllerBase {
  public:
    using ClientFactory = std::function<std::unique_ptr<runtime::AdClient>()>;

    static constexpr double kBannerSeconds = 60;
    static constexpr double kSmartSeconds = 70;
    static constexpr double kGalleryClosedSeconds = 50;
    static constexpr int kSmartSize = 5;
    static constexpr int kHorizontalPlacement = 11;
    static constexpr int kVerticalPlacement = 12;

    // The clock, the factory and analytics must outlive the controller.
    AdController(runtime::Juggler& clock, ClientFactory createClient, runtime::Analytics& analytics,
                 QString unitId);
    ~AdController() override;

    // Creates and initialises the client, then listens to adSignal. Without a client, or when the
    // client refuses to start, nothing is shown and adSignal is not heard.
    void initlize() override;

    // The client, once created.
    runtime::AdClient* client() const { return client_.get(); }
    // The size code of the ordinary banner on a stage that wide (points) at that density.
    static int bannerSizeFor(double stageWidth, double dpi);
    // The height in points that the banners shown on such a stage take at its foot: the smart
    // banner's, and in mobile mode the ordinary one's ("set sizes" comes only there). 0 in the paid
    // edition, or without a client.
    double bannerRoom(double stageWidth, double dpi) const;
    int sizeCode() const { return size; }
    bool hidePending() const;

  private:
    void onAd(const QString& command);
    void onClientEvent(const QString& name);
    // Hides what is shown, then shows the banner for that long.
    void showFor(int sizeCode, double seconds);
    // Shows the banner; a refusal is logged and answers false.
    bool showBanner(int sizeCode);
    void scheduleHide(double seconds);
    void cancelPendingHide();

    runtime::Juggler& clock_;
    ClientFactory createClient_;
    runtime::Analytics& analytics_;
    QString unitId_;
    std::unique_ptr<runtime::AdClient> client_;
    std::shared_ptr<runtime::DelayedCall> pendingHide_;
    runtime::ScopedConnection clientEvents_;
    runtime::ScopedConnection bus_;
};
