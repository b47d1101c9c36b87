#pragma once

#include "runtime/signal/Signal.h"

#include <QObject>

#include <memory>

class ProgressBar;
class Rovu;
class RovuBack;
class VisualizerSpace;
namespace runtime {
class AssetManager;
class Stage;
}  // namespace runtime
namespace runtime::ui {
class Toolkit;
}

// Builds the application on the stage once its GPU context exists: the content scale, the front
// root, the layout metrics, the asset load behind the progress bar, and the start of the root.
// 150 ms after the root has started it asks for the splash to go.
class RovuStarter : public QObject {
    Q_OBJECT
  public:
    explicit RovuStarter(runtime::Stage& stage, QObject* parent = nullptr);
    ~RovuStarter() override;

    // The delay before the splash goes; tests set 0.
    static inline int splashDelayMs = 150;
    // Points to pixels for a screen density: the density bucket of a 160 dpi baseline.
    static double contentScaleFor(int dpi);

    Rovu* root() const { return root_; }
    ProgressBar* progressBar() const { return progressBar_; }
    VisualizerSpace* visualizer() const { return visualizer_.get(); }
    runtime::ui::Toolkit* toolkit() const { return toolkit_.get(); }

  private:
    void contextReady();
    void startRovu();
    void removeProgressBar();
    void onActivation(bool active);

    runtime::Stage& stage_;
    Rovu* root_ = nullptr;
    ProgressBar* progressBar_ = nullptr;
    std::shared_ptr<VisualizerSpace> visualizer_;
    RovuBack* back_ = nullptr;
    std::unique_ptr<runtime::ui::Toolkit> toolkit_;
    std::shared_ptr<runtime::AssetManager> assets_;
    bool started_ = false;
    runtime::ScopedConnection activation_;
};
