#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Touch.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

namespace runtime::ui {

// Where a callout sits relative to the object it points at.
enum class CalloutPosition { Below, Above, Right, Left };

// A pop-up bubble with an arrow that points at an origin object, holding any display object.
// It goes below the origin when there is room, else above, right or left (wherever most fits),
// stays inside the stage, and follows its content's size. A touch that begins outside it (and
// outside its origin) closes it; closed() reports every closing, by touch or in code.
class Callout : public Control {
  public:
    Callout();
    ~Callout() override;
    StyleKind styleKind() const override { return styleKindOf<Callout>(); }

    // Builds a callout around content, pointing at origin, on the toolkit's pop-up layer.
    static Callout* show(Toolkit& toolkit, DisplayObject* content, DisplayObject* origin, bool modal = false);

    DisplayObject* content() const { return content_.get(); }
    // The callout owns its content unless told otherwise.
    void setContent(DisplayObject* content);
    void setDisposeContent(bool dispose) { disposeContent_ = dispose; }
    DisplayObject* origin() const { return origin_.get(); }
    void setOrigin(DisplayObject* origin);

    void setBackgroundSkin(const Skin& skin);
    // Arrows for each edge: the one on the top edge points up (the callout is below its origin).
    void setArrowSkins(const Skin& top, const Skin& bottom, const Skin& left, const Skin& right);
    void setPadding(double padding);
    // Room kept free along the stage's edges.
    void setStagePadding(double padding);
    void setCloseOnTouchOutside(bool close) { closeOnTouchOutside_ = close; }

    CalloutPosition position() const { return position_; }
    bool isOpen() const { return open_; }
    // Leaves the pop-up layer; with dispose it is deleted at the next validation pass.
    void close(bool dispose = true);
    Signal<>& closed() { return closed_; }

  protected:
    void draw() override;
    void enteredStage() override;
    void leftStage() override;
    void childResized(Control&) override;

  private:
    void stageTouch(const Touch& touch);

    ObjectRef<DisplayObject> content_;
    ObjectRef<DisplayObject> origin_;
    bool disposeContent_ = true;
    Skin background_;
    Skin arrows_[4];
    SkinLayer backgroundLayer_;
    SkinLayer arrowLayer_;
    double padding_ = 0;
    double stagePadding_ = 8;
    bool closeOnTouchOutside_ = true;
    bool open_ = false;
    CalloutPosition position_ = CalloutPosition::Below;
    ScopedConnection stageListener_;
    Signal<> closed_;
};

}  // namespace runtime::ui
