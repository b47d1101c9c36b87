#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Sprite.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/LayoutData.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/StyleKind.h"
#include "runtime/ui/StyleNameList.h"

#include <QMarginsF>
#include <QRectF>

namespace runtime::ui {

class Toolkit;

// What part of a control needs drawing again.
enum Invalidation : unsigned {
    InvalidData = 1u << 0,
    InvalidSize = 1u << 1,
    InvalidState = 1u << 2,
    InvalidStyles = 1u << 3,
    InvalidLayout = 1u << 4,
    InvalidSelected = 1u << 5,
    InvalidScroll = 1u << 6,
    InvalidSkin = 1u << 7,
    InvalidAll = 0xFFFFFFFFu,
};

// The base of every control: a sprite with a size of its own (explicit, or measured by the control
// and kept within its minimum and maximum), an enabled state, style names, and a deferred drawing
// pass.
//
// Life of a control: it is built off the stage; when it is first added to a tree that has a
// Toolkit, the theme applies its look (once), initialize() runs, and the control is queued for
// validation. invalidate() marks parts dirty and queues it; the toolkit's validation pass (before
// the next frame, or Toolkit::validate() in tests) calls draw(). Reading width() or height()
// validates first, so a size read is never stale.
class Control : public Sprite {
  public:
    Control();
    ~Control() override;

    // The kind the theme files this control's looks under.
    virtual StyleKind styleKind() const { return styleKindOf<Control>(); }
    StyleNameList& styleNameList() { return styleNames_; }
    const StyleNameList& styleNameList() const { return styleNames_; }
    // Shorthand for styleNameList().add(name).
    void addStyleName(const QString& name) { styleNames_.add(name); }
    // A control whose owner sets its whole look (a picture as its face) takes nothing from the
    // theme when it is initialised, so the theme's default look cannot replace what was set before.
    void setThemeStyled(bool styled) { themeStyled_ = styled; }

    // Sizes in the parent's space (the control's own size times its scale).
    double width() const override;
    double height() const override;
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setSize(double width, double height);
    // NaN while the size is measured.
    double explicitWidth() const { return explicitWidth_; }
    double explicitHeight() const { return explicitHeight_; }
    void clearExplicitWidth();
    void clearExplicitHeight();
    // The unscaled size as last drawn.
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }

    double minWidth() const { return minWidth_; }
    double minHeight() const { return minHeight_; }
    double maxWidth() const { return maxWidth_; }
    double maxHeight() const { return maxHeight_; }
    void setMinWidth(double value);
    void setMinHeight(double value);
    void setMaxWidth(double value);
    void setMaxHeight(double value);
    // The hit area grows to at least this size, centred on the control.
    void setMinTouchSize(double width, double height);
    // Where a touch hits the control's own area, in its local coordinates: its box grown to the
    // minimum touch size.
    QRectF touchArea() const;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // Keyboard focus (FocusManager): buttons, sliders, switches, pickers and text inputs take it,
    // the parts of a control do not.
    bool isFocusable() const { return focusable_; }
    void setFocusable(bool focusable) { focusable_ = focusable; }
    // The picture drawn over the control while it has the focus and keys are in use, at the focus
    // paddings from its edges inward (negative: outside it). With none the theme's is drawn, at
    // the theme's paddings.
    const Skin& focusIndicatorSkin() const { return focusIndicator_; }
    void setFocusIndicatorSkin(const Skin& skin) { focusIndicator_ = skin; }
    QMarginsF focusPaddings() const { return focusPaddings_; }
    void setFocusPadding(double padding) { setFocusPaddings(padding, padding, padding, padding); }
    void setFocusPaddings(double top, double right, double bottom, double left);
    // A key pressed while the control has the focus; true when the control used it.
    virtual bool keyPressed(Qt::Key) { return false; }
    // The focus arrived or left (a text input hands it to its editor).
    virtual void focusGained() {}
    virtual void focusLost() {}

    LayoutData& layoutData() { return layoutData_; }
    const LayoutData& layoutData() const { return layoutData_; }

    bool isInitialized() const { return initialized_; }
    void invalidate(unsigned flags = InvalidAll);
    bool isInvalid(unsigned flags = InvalidAll) const { return (pending_ & flags) != 0; }
    // Runs draw() now when anything is dirty (and the control has been initialized).
    void validate();
    // The toolkit of the tree the control was first added to (nullptr before that, and after the
    // toolkit is gone: a tree may outlive it while it is taken down).
    Toolkit* toolkit() const { return toolkit_.get(); }

    // After the size changed in a drawing pass or by a setter.
    Signal<>& resized() { return resized_; }

    QRectF boundingRect() const override;
    QRectF getBounds(const DisplayObject* targetSpace) const override;

  protected:
    // Once, on the first addition to a stage, after the look was applied.
    virtual void initialize() {}
    // The drawing pass: isInvalid(flag) tells what changed since the last one.
    virtual void draw() {}
    // Every time the control enters or leaves the stage (after initialisation).
    virtual void enteredStage() {}
    virtual void leftStage() {}
    // A descendant control between this one and the next control up changed size.
    virtual void childResized(Control&) {}
    // A display object was added to or removed from this control's own children.
    virtual void childrenChanged() {}
    // Whether touches over the control's empty area hit it; off for pure containers.
    void setHitsEmptyArea(bool hits) { hitsEmptyArea_ = hits; }

    // Measured sizes: applied where no explicit size is set, then clamped; returns whether the
    // actual size changed. Call from draw().
    bool saveMeasurements(double width, double height, double minWidth = 0, double minHeight = 0);
    // The explicit size if set, else NaN (for measuring).
    bool needsWidth() const;
    bool needsHeight() const;

    bool hitsOwnArea(QPointF local) const override;
    void addedToStage() override;
    void removedFromStage() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    bool isValidating() const { return validating_; }

  private:
    void setActualSize(double width, double height);
    void notifyAncestorOfResize();
    void queue();

    StyleNameList styleNames_;
    LayoutData layoutData_;
    ObjectRef<Toolkit> toolkit_;
    double explicitWidth_;
    double explicitHeight_;
    double actualWidth_ = 0;
    double actualHeight_ = 0;
    double explicitMinWidth_ = 0;
    double explicitMinHeight_ = 0;
    double minWidth_ = 0;
    double minHeight_ = 0;
    double maxWidth_;
    double maxHeight_;
    double minTouchWidth_ = 0;
    double minTouchHeight_ = 0;
    unsigned pending_ = 0;
    bool enabled_ = true;
    bool initialized_ = false;
    bool themeStyled_ = true;
    bool validating_ = false;
    bool hitsEmptyArea_ = true;
    bool focusable_ = false;
    Skin focusIndicator_;
    QMarginsF focusPaddings_;
    Signal<> resized_;
};

}  // namespace runtime::ui
