#pragma once

#include "runtime/signal/Signal.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ProgressBar;
class Rovu;
class RovuBack;
class VisualizerSpace;
namespace runtime {
class Analytics;
class AssetManager;
class Stage;
}  // namespace runtime
namespace runtime::ui {
class Toolkit;
}

// Builds the application on the stage once its GPU context exists: the content scale, the front
// root (handed the run's analytics client), the layout metrics, the asset load behind the progress
// bar, and the start of the root. 150 ms after the root has started it takes the progress bar away
// and reports started(). It restarts analytics (the run's client, with the edition's key) when the
// application comes back.
class RovuStarter : public QObject {
    Q_OBJECT
  public:
    // The room banners take at the foot of a stage of that width in points, laid out at that
    // density; none when not given.
    using BannerRoom = std::function<double(double stageWidth, double layoutDpi)>;

    RovuStarter(runtime::Stage& stage, runtime::Analytics& analytics, QString analyticsKey,
                BannerRoom bannerRoom = {});
    ~RovuStarter() override;

    // Once, when the start-up is over: what covered the stage meanwhile may go.
    runtime::Signal<>& started() { return started_; }

    // The delay before the splash goes; tests set 0.
    static inline int splashDelayMs = 150;

    Rovu* root() const { return root_; }
    ProgressBar* progressBar() const { return progressBar_; }
    VisualizerSpace* visualizer() const { return visualizer_.get(); }
    // The background tree's root.
    RovuBack* back() const { return back_; }
    runtime::ui::Toolkit* toolkit() const { return toolkit_.get(); }

  private:
    void contextReady();
    void startRovu();
    void removeProgressBar();
    void onActivation(bool active);

    runtime::Stage& stage_;
    runtime::Analytics& analytics_;
    const QString analyticsKey_;
    const BannerRoom bannerRoom_;
    Rovu* root_ = nullptr;
    ProgressBar* progressBar_ = nullptr;
    std::shared_ptr<VisualizerSpace> visualizer_;
    RovuBack* back_ = nullptr;
    std::unique_ptr<runtime::ui::Toolkit> toolkit_;
    std::shared_ptr<runtime::AssetManager> assets_;
    bool rootStarted_ = false;
    runtime::Signal<> started_;
    runtime::ScopedConnection firstFrame_;
    runtime::ScopedConnection activation_;
};
