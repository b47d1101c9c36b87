#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QString>

namespace runtime::ui {
class Button;
class ScrollContainer;
class Slider;
}  // namespace runtime::ui

// The panel that moves and scales the background picture: a vertical and a horizontal offset
// slider and a size slider, whose moves go to the background root as "position change" (horizontal,
// vertical) and "change scale", and a "Готово" button that sends "end positioner".
//
// The interface frame adds the panel and takes it away again; the positioner keeps it while it is
// on no tree, so it can be shown any number of times.
class BackFonPositioner {
  public:
    static inline const QString CONTAINER_STYLE = QStringLiteral("pos image cont");
    static inline const QString DONE_STYLE = QStringLiteral("3d button");

    static constexpr double kOffsetRange = 200;
    static constexpr double kMaxScale = 2;
    static constexpr double kDefaultScale = 1;
    static constexpr double kDefaultOffset = 0;

    BackFonPositioner();
    ~BackFonPositioner();
    BackFonPositioner(const BackFonPositioner&) = delete;
    BackFonPositioner& operator=(const BackFonPositioner&) = delete;

    // The panel, laid out to the tab column's width.
    runtime::ui::ScrollContainer* container() const { return container_.get(); }

    // The sliders back to their defaults; each one that moves sends its command as a user's move
    // would, so the picture ends centred and unscaled.
    void reset();

    // The panel's parts; null once a tree that held the panel has deleted it.
    runtime::ui::Slider* verticalSlider() const { return part(vertical_); }
    runtime::ui::Slider* horizontalSlider() const { return part(horizontal_); }
    runtime::ui::Slider* sizeSlider() const { return part(size_); }
    runtime::ui::Button* doneButton() const { return part(done_); }

  private:
    template <class T>
    T* part(T* control) const {
        return container_ ? control : nullptr;
    }
    void sendPosition();
    void sendScale();

    runtime::ObjectRef<runtime::ui::ScrollContainer> container_;
    runtime::ui::Slider* vertical_;
    runtime::ui::Slider* horizontal_;
    runtime::ui::Slider* size_;
    runtime::ui::Button* done_;
    runtime::ConnectionList connections_;
};
