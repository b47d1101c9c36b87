#pragma once

#include "iface/HostedPositioner.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QString>

namespace runtime::ui {
class Button;
class Label;
class ScrollContainer;
class Slider;
}  // namespace runtime::ui

// The panel that moves and scales the background picture: a vertical and a horizontal offset
// slider and a size slider, whose moves go to the background root as "position change" (horizontal,
// vertical) and "change scale", and a done button that sends "end positioner". Its texts follow the
// language.
//
// The interface frame adds the panel and takes it away again; the positioner keeps it while it is
// on no tree, so it can be shown any number of times.
class BackFonPositioner : public HostedPositioner {
  public:
    static inline const QString CONTAINER_STYLE = QStringLiteral("pos image cont");
    static inline const QString DONE_STYLE = QStringLiteral("3d button");

    static constexpr double kOffsetRange = 200;
    static constexpr double kMaxScale = 2;
    static constexpr double kDefaultScale = 1;
    static constexpr double kDefaultOffset = 0;

    // Text keys of the size slider's caption and of the done button.
    static inline const QString SIZE_KEY = QStringLiteral("pos_size");
    static inline const QString DONE_KEY = QStringLiteral("done");

    BackFonPositioner();
    ~BackFonPositioner() override;
    BackFonPositioner(const BackFonPositioner&) = delete;
    BackFonPositioner& operator=(const BackFonPositioner&) = delete;

    // The panel, laid out to the tab column's width.
    runtime::ui::ScrollContainer* panel() const { return container_.get(); }
    runtime::DisplayObject* container() override;

    // The sliders back to their defaults; each one that moves sends its command as a user's move
    // would, so the picture ends centred and unscaled.
    void reset() override;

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
    void readTexts();

    runtime::ObjectRef<runtime::ui::ScrollContainer> container_;
    runtime::ui::Slider* vertical_;
    runtime::ui::Slider* horizontal_;
    runtime::ui::Slider* size_;
    runtime::ui::Label* sizeCaption_;
    runtime::ui::Button* done_;
    runtime::ConnectionList connections_;
};
