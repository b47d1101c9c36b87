#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/ButtonState.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"
#include "runtime/ui/StateValues.h"

namespace runtime {
class TextField;
class TouchEvent;
}  // namespace runtime

namespace runtime::ui {

// A touch button: a skin, an icon on any side of a label, each chosen per state. A state without a
// look of its own falls back (a pressed selected state to the selected one, then to the plain
// state, then to the default); a disabled button shows its disabled looks and is never greyed by
// itself.
//
// pressed() fires when a touch begins on the button (so the same finger may go on dragging),
// triggered() when it ends inside the button; a scroll that takes the touch over cancels it.
class Button : public Control {
  public:
    explicit Button(const QString& label = QString());
    ~Button() override;
    StyleKind styleKind() const override { return styleKindOf<Button>(); }

    const QString& label() const { return label_; }
    void setLabel(const QString& label);

    void setDefaultSkin(const Skin& skin);
    void setSkinForState(ButtonState state, const Skin& skin);
    // Another icon than before lets the icon pictures shown so far go.
    void setDefaultIcon(const Skin& icon);
    void setIconForState(ButtonState state, const Skin& icon);
    void setLabelFormat(const TextFormat& format);
    void setLabelFormatForState(ButtonState state, const TextFormat& format);

    // Shows the icon alone, when there is one (a bar short of room asks for it); the label stays.
    bool iconOnly() const { return iconOnly_; }
    void setIconOnly(bool iconOnly);
    bool hasIcon() const;

    // A label too wide for the button first takes some of the side paddings (down to this share of
    // them), then is set smaller (down to this share of its size), then on two lines, and only then
    // ends in an ellipsis.
    static constexpr double kSmallestPaddingShare = 0.25;
    static constexpr double kSmallestLabelScale = 0.8;

    IconPosition iconPosition() const { return iconPosition_; }
    void setIconPosition(IconPosition position);
    // A left or right icon keeps to the padded edge instead of following the label.
    void setIconAtEdge(bool atEdge);
    void setGap(double gap);
    void setPadding(double padding);
    void setPaddings(double top, double right, double bottom, double left);
    // Where the label and icon sit inside the paddings.
    void setHorizontalAlign(Qt::Alignment align);
    void setVerticalAlign(Qt::Alignment align);

    ButtonState currentState() const;
    bool isDown() const { return down_; }

    Signal<>& pressed() { return pressed_; }
    Signal<>& released() { return released_; }
    Signal<>& triggered() { return triggered_; }

    TextField& labelField() { return *labelField_; }

    // Space and Enter tap the focused button.
    bool keyPressed(Qt::Key key) override;

  protected:
    // The value of a look for a state, with the fallbacks the class comment gives.
    template <class T>
    static const T* forState(const StateValues<T>& values, ButtonState state) {
        const int s = int(state);
        switch (state) {
            case ButtonState::DownSelected:
                return values.resolve({s, int(ButtonState::UpSelected), int(ButtonState::Down)});
            case ButtonState::HoverSelected:
                return values.resolve({s, int(ButtonState::UpSelected), int(ButtonState::Hover)});
            case ButtonState::DisabledSelected:
                return values.resolve({s, int(ButtonState::Disabled), int(ButtonState::UpSelected)});
            default:
                return values.resolve({s});
        }
    }
    const StateValues<Skin>& icons() const { return icons_; }
    // The icon's picture as last drawn (nullptr: none).
    DisplayObject* iconObject() const { return iconLayer_.current(); }

    // A tap: the touch ended inside the button.
    virtual void trigger();
    virtual bool showsSelected() const { return false; }
    // Whether a touch with this target is the button's own (not a nested control's).
    bool isOwnTouch(const TouchEvent& event) const;
    // Room beyond the paddings that the label and icon keep clear, for what a subclass draws
    // there itself; the button's measured size includes it.
    void setReservedRoom(double right, double bottom);
    void draw() override;
    void leftStage() override;

  private:
    void handleTouch(TouchEvent& event);
    // Fits the label into that room: smaller, then two lines, then elided.
    void fitLabel(double room, double roomHeight);
    void replacingIcon();

    QString label_;
    StateValues<Skin> skins_;
    StateValues<Skin> icons_;
    StateValues<TextFormat> formats_;
    SkinLayer skinLayer_;
    SkinLayer iconLayer_;
    TextField* labelField_;
    IconPosition iconPosition_ = IconPosition::Left;
    bool iconAtEdge_ = false;
    bool iconOnly_ = false;
    double reservedRight_ = 0;
    double reservedBottom_ = 0;
    double gap_ = 0;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;
    Qt::Alignment horizontalAlign_ = Qt::AlignHCenter;
    Qt::Alignment verticalAlign_ = Qt::AlignVCenter;
    int touchId_ = -1;
    bool down_ = false;
    Signal<> pressed_;
    Signal<> released_;
    Signal<> triggered_;
};

}  // namespace runtime::ui
