#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"

#include <QSizeF>

#include <memory>
#include <optional>

namespace runtime {
class TextField;
class Tween;
}  // namespace runtime

namespace runtime::ui {

class Button;

// An on/off switch: a thumb that slides along a track. A tap anywhere on it flips it; a drag moves
// the thumb and the side it is released on decides. changed() announces real changes only, by
// touch or in code.
class ToggleSwitch : public Control {
  public:
    static inline const QString kThumbStyleName = QStringLiteral("runtime-toggle-switch-thumb");
    static inline const QString kOnTrackStyleName = QStringLiteral("runtime-toggle-switch-on-track");
    static inline const QString kOffTrackStyleName = QStringLiteral("runtime-toggle-switch-off-track");
    enum class TrackLayout { Single, Split };

    ToggleSwitch();
    ~ToggleSwitch() override;
    StyleKind styleKind() const override { return styleKindOf<ToggleSwitch>(); }

    bool isSelected() const { return selected_; }
    // With animate the thumb slides there on the juggler.
    void setSelected(bool selected, bool animate = false);

    void setOnText(const QString& text);
    void setOffText(const QString& text);
    void setOnLabelFormat(const TextFormat& format, std::optional<TextFormat> disabled = std::nullopt);
    void setOffLabelFormat(const TextFormat& format, std::optional<TextFormat> disabled = std::nullopt);
    void setTrackLayout(TrackLayout layout) { trackLayout_ = layout; }
    void setPadding(double padding);

    Button* thumb() const { return thumb_; }
    Button* onTrack() const { return onTrack_; }
    Button* offTrack() const { return offTrack_; }

    Signal<>& changed() { return changed_; }

    // Space and Enter flip the focused switch.
    bool keyPressed(Qt::Key key) override;

  protected:
    void initialize() override;
    void draw() override;
    void leftStage() override;

  private:
    void handleTouch(TouchEvent& event);
    double thumbTravel() const;
    void placeThumb(double x);
    void slideThumb();

    bool selected_ = false;
    TrackLayout trackLayout_ = TrackLayout::Single;
    QString onText_;
    QString offText_;
    TextFormat onFormat_;
    TextFormat offFormat_;
    std::optional<TextFormat> onDisabledFormat_;
    std::optional<TextFormat> offDisabledFormat_;
    double padding_ = 0;
    Button* thumb_ = nullptr;
    Button* onTrack_ = nullptr;
    Button* offTrack_ = nullptr;
    TextField* onLabel_ = nullptr;
    TextField* offLabel_ = nullptr;
    int touchId_ = -1;
    bool dragged_ = false;
    double grabX_ = 0;
    double thumbStartX_ = 0;
    QSizeF trackNatural_;
    bool animating_ = false;
    std::shared_ptr<Tween> slide_;
    Signal<> changed_;
};

}  // namespace runtime::ui
