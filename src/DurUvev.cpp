#include "DurUvev.h"

#include "BuildSettings.h"
#include "rovu/controller/AdController.h"
#include "rovu/main/Data.h"
#include "runtime/display/Stage.h"
#include "runtime/services/LocalAdClient.h"

DurUvev::DurUvev(const runtime::DeviceOptions& options, QObject* parent)
    : MobileStarterVusk(fixEdition(options), parent) {
    // The stage exists now and the application starts only at the next turn of the event loop.
    startAds();
}

DurUvev::~DurUvev() = default;

const runtime::DeviceOptions& DurUvev::fixEdition(const runtime::DeviceOptions& options) {
    // Runs before the base constructor: the account code is chosen while the language is still
    // "en", so the first catalogue request of every start goes to the edition's English account.
    Data::promode = QStringLiteral("free");
    Data::setMode(Data::WEB);
    return options;
}

double DurUvev::bannerRoom(double stageWidth, double layoutDpi) const {
    return ads_ ? ads_->bannerRoom(stageWidth, layoutDpi) : 0;
}

void DurUvev::startAds() {
    // The banners are drawn on the front tree, in the room the layout leaves them at the foot of
    // the stage and under the pop-ups, so an alert dims them as it dims the rest; they are timed by
    // the front tree's clock, which stops while the application is inactive.
    runtime::Stage& screen = stage();
    auto createClient = [&screen]() -> std::unique_ptr<runtime::AdClient> {
        return std::make_unique<runtime::LocalAdClient>(screen.root(), [&screen] {
            const double scale = screen.contentScaleFactor() > 0 ? screen.contentScaleFactor() : 1;
            return runtime::LocalAdClient::Screen{QSizeF(screen.stageWidth(), screen.stageHeight()),
                                                  screen.dpi() / 160.0 / scale};
        });
    };
    ads_ = std::make_unique<AdController>(screen.juggler(), createClient, analytics(),
                                          QString::fromLatin1(BuildSettings::AD_UNIT));
    ads_->initlize();
}
