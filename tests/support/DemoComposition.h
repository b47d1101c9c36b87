#pragma once

#include "runtime/signal/Signal.h"
#include "support/DemoCubeRenderer.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace runtime {
class Image;
class NineSliceImage;
class Stage;
class TextField;
struct Touch;
}  // namespace runtime

// A demonstration of the stage for its tests: a test picture in the background tree, a lit cube in the 3D
// pass and a rounded label panel in the front tree, overlapping the cube. Dragging over empty space turns the
// cube; tapping the panel makes it bounce.
class DemoComposition {
  public:
    static constexpr QRgb kPanelColor = 0xFFF2F2EA;
    static constexpr QRgb kPanelBorder = 0xFF266792;
    static constexpr QRgb kTextColor = 0xFF1A1816;

    explicit DemoComposition(runtime::Stage& stage);

    // A gradient under a grid of lines, generated: the background picture.
    static QImage testPicture(QSize size);

    runtime::Image& background() const { return *background_; }
    runtime::NineSliceImage& panel() const { return *panel_; }
    runtime::TextField& label() const { return *label_; }
    const std::shared_ptr<DemoCubeRenderer>& cube() const { return cube_; }

  private:
    void buildPanel();
    void onStageTouch(const runtime::Touch& touch);

    runtime::Stage& stage_;
    std::shared_ptr<DemoCubeRenderer> cube_;
    runtime::Image* background_ = nullptr;
    runtime::NineSliceImage* panel_ = nullptr;
    runtime::TextField* label_ = nullptr;
    runtime::ScopedConnection touchConnection_;
    runtime::ScopedConnection panelConnection_;
};
