#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Direction.h"

#include <QPointF>
#include <QSizeF>

namespace runtime::ui {

class Button;

// A value in a real range, chosen by dragging a thumb along a track. Only the thumb takes touches.
//
// The value is kept within the range and rounded to the step counted from the minimum; the two
// ends are always reachable even when they are off the step grid. changed() announces every
// change of the value, by a drag (each step of it) or in code; setting the value it has is silent.
// A vertical slider has its minimum at the bottom and lays its track skins, which are drawn for a
// horizontal slider, on end.
class Slider : public Control {
  public:
    static inline const QString kThumbStyleName = QStringLiteral("runtime-slider-thumb");
    static inline const QString kMinimumTrackStyleName = QStringLiteral("runtime-slider-minimum-track");
    static inline const QString kMaximumTrackStyleName = QStringLiteral("runtime-slider-maximum-track");
    // Single: one track under the whole slider; Split: a minimum and a maximum half meeting at the thumb.
    enum class TrackLayout { Single, Split };

    Slider();
    StyleKind styleKind() const override { return styleKindOf<Slider>(); }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double step() const { return step_; }
    double value() const { return value_; }
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    // 0: no snapping.
    void setStep(double step);
    void setValue(double value);
    // The value setValue(value) would store.
    double snapped(double value) const;

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    void setTrackLayout(TrackLayout layout);
    // Names given to the parts besides the toolkit's own part names, which come first: a look
    // registered under a custom name is applied after the toolkit's part look and takes the part
    // over, and without one the part keeps the toolkit's look. Set them before the slider is
    // styled (from its look, or before it is first added).
    void setCustomThumbStyleName(const QString& name) { thumbName_ = name; }
    void setCustomMinimumTrackStyleName(const QString& name) { minimumTrackName_ = name; }
    void setCustomMaximumTrackStyleName(const QString& name) { maximumTrackName_ = name; }
    const QString& customThumbStyleName() const { return thumbName_; }
    const QString& customMinimumTrackStyleName() const { return minimumTrackName_; }
    const QString& customMaximumTrackStyleName() const { return maximumTrackName_; }

    // The parts exist once the slider is initialized.
    Button* thumb() const { return thumb_; }
    Button* minimumTrack() const { return minimumTrack_; }
    Button* maximumTrack() const { return maximumTrack_; }
    bool isDragging() const { return dragging_; }

    Signal<>& changed() { return changed_; }
    Signal<>& dragBegan() { return dragBegan_; }
    Signal<>& dragEnded() { return dragEnded_; }

    void setEnabled(bool enabled) override;
    // The arrow keys move the focused slider by its step: right and up towards the maximum.
    bool keyPressed(Qt::Key key) override;

  protected:
    void initialize() override;
    void draw() override;
    void leftStage() override;

  private:
    void onThumbTouch(TouchEvent& event);
    double ratio() const;

    double minimum_ = 0;
    double maximum_ = 1;
    double step_ = 0;
    double value_ = 0;
    Direction direction_ = Direction::Horizontal;
    TrackLayout trackLayout_ = TrackLayout::Split;
    QString thumbName_;
    QString minimumTrackName_;
    QString maximumTrackName_;
    Button* thumb_ = nullptr;
    Button* minimumTrack_ = nullptr;
    Button* maximumTrack_ = nullptr;
    bool dragging_ = false;
    int touchId_ = -1;
    QPointF grabOffset_;
    QSizeF trackNatural_;
    Signal<> changed_;
    Signal<> dragBegan_;
    Signal<> dragEnded_;
};

}  // namespace runtime::ui
