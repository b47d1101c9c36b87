#include "MobileStarterVusk.h"

#include "BuildSettings.h"
#include "EmbedAssets.h"
#include "RovuStarter.h"
#include "StartupSettings.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/services/LocalAnalytics.h"
#include "utils/display/DisplayUtilsMod.h"

#include <QImage>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Mesa's software renderer, which draws the desktop window, allocates and frees blocks of many
// megabytes around each change of GL state, a few hundred times a frame. By default glibc hands such
// memory back to the system as soon as it lies free at the top of the heap and faults it in again for
// the next draw, which costs more than the drawing; keeping up to this much free memory stops that.
void keepFreedMemoryForReuse() {
#ifdef __GLIBC__
    constexpr int kTrimThreshold = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    // Fixing the trim threshold also fixes the size from which blocks are mapped apart (and unmapped
    // when freed) at 128 KiB; pictures and opened files take blocks of megabytes, so the heap serves
    // them up to glibc's own ceiling for that size, as its adaptive rule would in the end.
    constexpr int kMmapThreshold = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

std::shared_ptr<runtime::Analytics>& analyticsClient() {
    static std::shared_ptr<runtime::Analytics> client;
    return client;
}

}  // namespace

runtime::Analytics& MobileStarterVusk::analytics() {
    auto& client = analyticsClient();
    if (!client) {
        client = std::make_shared<runtime::LocalAnalytics>();
    }
    return *client;
}

void MobileStarterVusk::setAnalytics(std::shared_ptr<runtime::Analytics> client) {
    analyticsClient() = std::move(client);
}

QString MobileStarterVusk::analyticsKey() {
    return QString::fromLatin1(Data::promode == "free" ? BuildSettings::ANALYTICS_KEY_FREE
                                                       : BuildSettings::ANALYTICS_KEY_PRO);
}

MobileStarterVusk::MobileStarterVusk(const runtime::DeviceOptions& options, QObject* parent)
    : QObject(parent), showStatistics_(options.showStatistics), mobileMode_(!options.desktop) {
    runtime::Device::setDpi(options.dpi);
    keepFreedMemoryForReuse();
    runtime::StageOptions stageOptions;
    stageOptions.size = options.size;
    stageOptions.dpi = options.dpi;
    stageOptions.title = QStringLiteral("Zarvik");
    stage_ = std::make_unique<runtime::Stage>(stageOptions);

    QImage splash(EmbedAssets::kSplash);
    if (!splash.isNull()) {
        splash_ = stage_->overlayRoot().addNew<runtime::Image>(runtime::Texture::fromImage(splash));
        fitSplash();
    }
    stage_->show();

    analytics().start(analyticsKey(), "1", true);
    detectLanguge();

    // The rest waits until this object's own start has completed.
    QTimer::singleShot(0, this, [this] { loaderComplete(); });
}

MobileStarterVusk::~MobileStarterVusk() = default;

void MobileStarterVusk::detectLanguge() {
    runtime::Analytics& log = analytics();
    const QString device = runtime::Device::languageCode();
    log.logEvent("LANGUAGE START ", {{"lang", device}});

    const StartupSettings settings =
        StartupSettings::read(SaveOpenController::getFile("settings", "settings.txt"), log);
    settings.apply();
    Data::language = StartupSettings::chooseLanguage(device, settings.language);
    log.logEvent("LANGUAGE RESULT ", {{"lang", Data::language}});
}

void MobileStarterVusk::loaderComplete() {
    Data::setMobileMode(mobileMode_);
    Data::SHOW_DEBUG_PANELS = showStatistics_;
    starter_ = std::make_unique<RovuStarter>(
        *stage_, analytics(), analyticsKey(),
        [this](double stageWidth, double layoutDpi) { return bannerRoom(stageWidth, layoutDpi); });
    // The start-up's end is the splash's: the command the rest of the program knows.
    startedConnection_ = starter_->started().add([] { mobSignal.dispatch(REMOVE_BACKGROUND); });
    mobConnection_ = mobSignal.add(this, &MobileStarterVusk::onMobSignal);
}

double MobileStarterVusk::bannerRoom(double, double) const {
    return 0;
}

void MobileStarterVusk::onMobSignal(const QString& command) {
    if (command == REMOVE_BACKGROUND && splash_) {
        splash_->removeFromParent(true);
        splash_ = nullptr;
    }
}

void MobileStarterVusk::fitSplash() {
    // Covers the whole stage, centred.
    DisplayUtilsMod::fitIntoRectReal(splash_, QRectF(0, 0, stage_->stageWidth(), stage_->stageHeight()), true,
                                     "C");
}
