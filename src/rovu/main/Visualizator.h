#pragma once

#include "rovu/main/ScreenCaster.h"
#include "runtime/display/Sprite.h"
#include "runtime/signal/Signal.h"

#include <QString>

class FinalContainer;
class QevContainer;

// The front tree's stack of 2D drawing layers, bottom to top: carcass members, doors, carcass
// dimension lines, door dimension lines, the result step's final view and the interface frame.
// Everything reaches its layer through the visual bus; the tab state drives the layers.
class Visualizator : public runtime::Sprite {
  public:
    Visualizator();
    ~Visualizator() override;

    QevContainer& contentContainer() const { return *content_; }
    QevContainer& doorContainer() const { return *doors_; }
    QevContainer& outlineContainer() const { return *outline_; }
    QevContainer& outlineContainerDoors() const { return *outlineDoors_; }
    FinalContainer& scrollContainer() const { return *scroll_; }
    QevContainer& ifaceContainer() const { return *iface_; }
    // The layer of the four captures; inside the scroll container once a final view was built.
    QevContainer& finalContainer() const { return *final_; }
    const ScreenCaster& screenCaster() const { return caster_; }

    // Gap between the carcass dimension lines' picture and the doors' pictures in the final view.
    static constexpr double kDoorPictureGap = 150;
    static constexpr double kDoorOutlineGap = 50;

  private:
    void onVisual(const QString& command, runtime::DisplayObject* visual);
    void onState(const QString& command, const QString& text, bool flag);
    void buildFinalView();

    QevContainer* content_;
    QevContainer* doors_;
    QevContainer* outline_;
    QevContainer* outlineDoors_;
    FinalContainer* scroll_;
    QevContainer* iface_;
    QevContainer* final_;
    ScreenCaster caster_;
    runtime::ConnectionList connections_;
};
