#pragma once

#include "runtime/display/DemoCubeRenderer.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace runtime {

class Image;
class NineSliceImage;
class Stage;
class TextField;
struct Touch;

// The stage's demonstration: a test picture in the background tree, a lit cube in the 3D pass
// and a rounded label panel in the front tree, overlapping the cube. Dragging over empty space
// turns the cube; tapping the panel makes it bounce.
class DemoComposition {
  public:
    static constexpr QRgb kPanelColor = 0xFFF2F2EA;
    static constexpr QRgb kPanelBorder = 0xFF266792;
    static constexpr QRgb kTextColor = 0xFF1A1816;

    explicit DemoComposition(Stage& stage);

    // A gradient under a grid of lines, generated: the background picture.
    static QImage testPicture(QSize size);

    Image& background() const { return *background_; }
    NineSliceImage& panel() const { return *panel_; }
    TextField& label() const { return *label_; }
    const std::shared_ptr<DemoCubeRenderer>& cube() const { return cube_; }

  private:
    void buildPanel();
    void onStageTouch(const Touch& touch);

    Stage& stage_;
    std::shared_ptr<DemoCubeRenderer> cube_;
    Image* background_ = nullptr;
    NineSliceImage* panel_ = nullptr;
    TextField* label_ = nullptr;
    ScopedConnection touchConnection_;
    ScopedConnection panelConnection_;
};

}  // namespace runtime
