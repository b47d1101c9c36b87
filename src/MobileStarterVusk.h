#pragma once

#include "runtime/device/DeviceOptions.h"
#include "runtime/signal/Signal.h"

#include <QObject>
#include <QString>

#include <memory>

class RovuStarter;
namespace runtime {
class Analytics;
class Image;
class Stage;
}  // namespace runtime

// The start-up object: it opens the window that stands for the device's screen, shows the splash,
// starts analytics, reads the settings file and chooses the language, then hands over to
// RovuStarter. The start class of each edition derives from it.
class MobileStarterVusk : public QObject {
    Q_OBJECT
  public:
    explicit MobileStarterVusk(const runtime::DeviceOptions& options, QObject* parent = nullptr);
    ~MobileStarterVusk() override;

    static inline runtime::Signal<QString> mobSignal;
    static inline const QString REMOVE_BACKGROUND = QStringLiteral("remove back");

    // The analytics client of the whole run.
    static runtime::Analytics& analytics();
    // Replaces the client (tests); nullptr goes back to the local one.
    static void setAnalytics(std::shared_ptr<runtime::Analytics> client);
    // The application key of the edition in Data::promode.
    static QString analyticsKey();

    // Reads the settings file and sets Data::language.
    static void detectLanguge();

    runtime::Stage& stage() const { return *stage_; }
    RovuStarter* starter() const { return starter_.get(); }
    bool splashShown() const { return splash_ != nullptr; }

  protected:
    // The room the edition's banners take at the foot of a stage that wide (points) at that
    // layout density; this base shows none.
    virtual double bannerRoom(double stageWidth, double layoutDpi) const;

  private:
    void loaderComplete();
    void onMobSignal(const QString& command);
    void fitSplash();

    const bool showStatistics_;
    // A phone or tablet; off on a desktop computer (the --desktop option).
    const bool mobileMode_;

    // In the order of building; they go in the reverse order, each before what it stands on: the
    // bus connections, the starter (which built the trees' content), then the stage.
    std::unique_ptr<runtime::Stage> stage_;
    runtime::Image* splash_ = nullptr;  // in the stage's overlay, until start-up is over
    std::unique_ptr<RovuStarter> starter_;
    runtime::ScopedConnection startedConnection_;
    runtime::ScopedConnection mobConnection_;
};
