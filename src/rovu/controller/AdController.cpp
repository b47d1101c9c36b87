/*
 * Turns commands from adSignal into calls on the advertising client and times the hiding of what
 * they show. Start-up joins the bus last, so the command handlers can use the client without a
 * null check. Timed banners go through showFor, and the pending hide is one shared handle that
 * scheduleHide overwrites without cancelling, so callers cancel it first.
 */
#include "rovu/controller/AdController.h"

#include "rovu/main/Data.h"
#include "runtime/display/DelayedCall.h"
#include "runtime/display/Juggler.h"
#include "runtime/services/AdClient.h"
#include "runtime/services/Analytics.h"

#include <algorithm>

AdController::AdController(runtime::Juggler& clock, ClientFactory createClient, runtime::Analytics& analytics,
                           QString unitId)
    : clock_(clock),
      createClient_(std::move(createClient)),
      analytics_(analytics),
      unitId_(std::move(unitId)) {}

AdController::~AdController() {
    // The delayed call captures this, so it must not run after destruction.
    cancelPendingHide();
}

void AdController::initlize() {
    // A client that refused to start is kept, so a second call stops here and does not try again.
    if (client_ || !createClient_) {
        return;
    }
    client_ = createClient_();
    if (!client_) {
        return;
    }
    // Connected before initialise(), so events raised during start-up are logged too.
    clientEvents_ = client_->events().add(this, &AdController::onClientEvent);
    if (client_->initialise()) {
        return;  // refused: no ads
    }
    bus_ = adSignal.add(this, &AdController::onAd);
}

int AdController::bannerSizeFor(double stageWidth, double dpi) {
    // Strictly above 6.5 gives 3: 1120 / 160 = 7 does, while 1040 / 160 = 6.5 gives 1. A density
    // of 0 skips the division and gives 1.
    return dpi > 0 && stageWidth / dpi > 6.5 ? 3 : 1;
}

double AdController::bannerRoom(double stageWidth, double dpi) const {
    if (!client_ || Data::promode == "pro") {
        return 0;
    }
    double room = client_->bannerSize(kSmartSize).height();
    if (Data::mobileMode()) {
        room = std::max(room, client_->bannerSize(bannerSizeFor(stageWidth, dpi)).height());
    }
    return room;
}

bool AdController::hidePending() const {
    return pendingHide_ && !pendingHide_->isComplete();
}

void AdController::onAd(const QString& command) {
    // The paid edition has no ads, whichever screen asks.
    if (Data::promode == "pro") {
        return;
    }
    if (command == SET_SIZES) {
        size = bannerSizeFor(Data::STAGE_WID, Data::DPI);
    } else if (command == SHOW_BANNER) {
        showFor(size, kBannerSeconds);
    } else if (command == SHOW_SMART) {
        showFor(kSmartSize, kSmartSeconds);
    } else if (command == SHOW_FOREVER_SMART) {
        // No hide first and no time limit; a hide already pending stays as it is.
        showBanner(kSmartSize);
    } else if (command == HIDE_FOREVER_SMART) {
        // A hide with 20 seconds left is dropped here, and the new one waits the full 50.
        cancelPendingHide();
        scheduleHide(kGalleryClosedSeconds);
    }
}

void AdController::onClientEvent(const QString& name) {
    analytics_.logEvent(QStringLiteral("BELKAN_AD"), {{QStringLiteral("event"), name}});
}

void AdController::showFor(int sizeCode, double seconds) {
    client_->hide();  // a refusal here changes nothing
    cancelPendingHide();
    // After a refusal no hide is pending, because the old one is already cancelled.
    if (showBanner(sizeCode)) {
        scheduleHide(seconds);
    }
}

bool AdController::showBanner(int sizeCode) {
    const auto error = client_->show(unitId_, sizeCode, kHorizontalPlacement, kVerticalPlacement);
    if (error) {
        analytics_.logError(QStringLiteral("AD"),
                            QStringLiteral("BLEKAN ERROR") + QString::number(error->number) + error->message);
    }
    return !error;
}

void AdController::scheduleHide(double seconds) {
    pendingHide_ = clock_.delayCall(
        [this] {
            pendingHide_.reset();
            client_->hide();
        },
        seconds, this);
}

void AdController::cancelPendingHide() {
    if (pendingHide_) {
        pendingHide_->cancel();
        pendingHide_.reset();
    }
}
