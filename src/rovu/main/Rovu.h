#pragma once

#include "runtime/display/Sprite.h"

#include <memory>

class BuildInController;
class CostController;
class DataController;
class DoorDataController;
class HeaderController;
class LocalParserController;
class ImageUploader;
class IfaceController;
class MessegeController;
class NetworkController;
class NewTheme;
class PrintController;
class SaveOpenController;
class SettingController;
class StateController;
class TipController;
class Visualizator;
namespace runtime {
class Analytics;
class AssetManager;
}  // namespace runtime
namespace runtime::ui {
class Toolkit;
}

// The front tree's root. It holds the asset store every part reads by name and, once the assets
// are in, creates the controllers and views in their fixed order; that order is the order in which
// listeners of a shared bus are called.
class Rovu : public runtime::Sprite {
  public:
    // analytics: the run's client, which the start-up object holds and outlives this root; the
    // controllers that report to it get it from here.
    explicit Rovu(runtime::Analytics& analytics);
    ~Rovu() override;

    // Set once, by startNew, when the embedded assets are loaded.
    static inline std::shared_ptr<runtime::AssetManager> assets;
    // The front stage's control toolkit; set by the start-up object before the root is created, so
    // the constructor can make the theme the toolkit's. Without it (a root on no stage) no alert
    // shows and the editors that follow a finger are not created.
    static inline runtime::ui::Toolkit* toolkit = nullptr;
    // The application theme, created by the constructor; its shared icons are read from then on.
    static inline std::shared_ptr<NewTheme> theme;

    // Keeps the asset store and starts the application.
    void startNew(std::shared_ptr<runtime::AssetManager> loaded);

    // ---- To look at, for the developer tools and the tests of the running program ----
    // Null until startNew has created them.
    IfaceController* ifaceController() const { return ifaceController_.get(); }
    const CostController* costController() const { return costController_.get(); }
    const NetworkController* networkController() const { return networkController_.get(); }
    const SaveOpenController* saveOpenController() const { return saveOpenController_.get(); }

  private:
    void startRovu();

    runtime::Analytics& analytics_;
    // The controllers, created once and kept for the whole run.
    std::unique_ptr<SaveOpenController> saveOpenController_;
    std::unique_ptr<IfaceController> ifaceController_;
    std::unique_ptr<DataController> dataController_;
    std::unique_ptr<BuildInController> buildInController_;
    std::unique_ptr<DoorDataController> doorDataController_;
    std::unique_ptr<SettingController> settingController_;
    std::unique_ptr<CostController> costController_;
    std::unique_ptr<HeaderController> headerController_;
    std::unique_ptr<StateController> stateController_;
    std::unique_ptr<TipController> tipController_;
    // The 2D layer stack is a child of this root.
    Visualizator* visualizator_ = nullptr;
    std::unique_ptr<MessegeController> messegeController_;
    std::unique_ptr<PrintController> printController_;
    std::unique_ptr<LocalParserController> localParserController_;
    std::unique_ptr<NetworkController> networkController_;
    std::unique_ptr<ImageUploader> imageUploader_;
};
