#include "RovuStarter.h"

#include "EmbedAssets.h"
#include "quarlend/vizulizator/VisualizerSpace.h"
#include "rovu/data/RovuBack.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"
#include "runtime/device/ScreenDensity.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Analytics.h"
#include "runtime/ui/Toolkit.h"
#include "utils/ProgressBar.h"

#include <QTimer>

RovuStarter::RovuStarter(runtime::Stage& stage, runtime::Analytics& analytics, QString analyticsKey,
                         BannerRoom bannerRoom)
    : stage_(stage),
      analytics_(analytics),
      analyticsKey_(std::move(analyticsKey)),
      bannerRoom_(std::move(bannerRoom)) {
    // The GPU context exists once the stage has drawn its first frame.
    if (stage_.framesDrawn() > 0) {
        QTimer::singleShot(0, this, [this] { contextReady(); });
    } else {
        firstFrame_ = stage_.framePresented().add([this] {
            firstFrame_.disconnect();
            QTimer::singleShot(0, this, [this] { contextReady(); });
        });
        stage_.invalidate();
    }
}

RovuStarter::~RovuStarter() {
    if (Rovu::toolkit == toolkit_.get()) {
        Rovu::toolkit = nullptr;
    }
}

void RovuStarter::contextReady() {
    if (root_) {
        return;
    }
    const QSize pixels = stage_.viewportPixels();
    const auto density = runtime::ScreenDensity::of(pixels, runtime::Device::dpi());
    stage_.setContentScaleFactor(density.contentScale);

    progressBar_ = stage_.overlayRoot().addNew<ProgressBar>(175, 20);
    progressBar_->setPosition((stage_.stageWidth() - 175) / 2, stage_.stageHeight() * 0.7);

    // The window stands for a device screen, so going to the background stops the front tree and
    // analytics as on a device.
    runtime::Device::watchApplicationState();
    activation_ = runtime::Device::activation().add(this, &RovuStarter::onActivation);
    runtime::Device::watchBackKey(stage_);

    const double scale = stage_.contentScaleFactor();
    const double bannerRoom = bannerRoom_ ? bannerRoom_(pixels.width() / scale, density.layoutDpi) : 0;
    Data::setSizes(pixels.width(), pixels.height(), scale, density.layoutDpi, bannerRoom);

    // The controls of the front tree share one toolkit; the root's theme becomes its theme.
    toolkit_ = std::make_unique<runtime::ui::Toolkit>(stage_);
    toolkit_->setReservedFoot(Data::BANNER_HEIGHT);
    Rovu::toolkit = toolkit_.get();

    // The 3D view comes before every controller, so it is the first listener of its buses.
    visualizer_ = std::make_shared<VisualizerSpace>(*toolkit_, &stage_);
    visualizer_->setErrorLog(&analytics_);
    stage_.setRenderer3D(visualizer_);
    if (Data::SHOW_DEBUG_PANELS) {
        stage_.setStatisticsShown(true);
        visualizer_->showStatistics(stage_.overlayRoot(), stage_.juggler());
    }

    // The background tree's root; it listens to its bus once the assets are in.
    back_ = stage_.backgroundRoot().addNew<RovuBack>(stage_.backgroundJuggler());

    // The root creates the theme in its constructor, after the layout metrics exist and while the
    // theme's own scale is still 1; the asset load follows.
    root_ = stage_.root().addNew<Rovu>(analytics_);

    assets_ = std::make_shared<runtime::AssetManager>();
    assets_->enqueue(EmbedAssets::list());
    assets_->loadQueue([this](double ratio) { progressBar_->setRatio(ratio); }, [this] { startRovu(); });
}

void RovuStarter::startRovu() {
    if (rootStarted_) {
        return;
    }
    rootStarted_ = true;
    back_->createNew();
    root_->startNew(assets_);
    QTimer::singleShot(splashDelayMs, this, [this] {
        started_.dispatch();
        removeProgressBar();
    });
}

void RovuStarter::onActivation(bool active) {
    stage_.setActive(active);
    if (active) {
        analytics_.start(analyticsKey_, "1", true);
        analytics_.logEvent("START AFTER DEACTIVE");
    } else {
        analytics_.stop();
    }
}

void RovuStarter::removeProgressBar() {
    if (progressBar_) {
        progressBar_->removeFromParent(true);
        progressBar_ = nullptr;
    }
}
