#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <QPointF>

#include <deque>
#include <memory>

namespace runtime {
class Tween;
class TouchEvent;
}  // namespace runtime

namespace runtime::ui {

class ClipRect;

enum class ScrollPolicy { Auto, On, Off };

// The base of scrolling controls: a clipped viewport over content that a finger drags, with a
// kinetic throw on release, optional elastic edges, and thin scroll bars while it moves.
//
// A drag starts once the finger has moved past a threshold along a scrollable axis. From then on
// the touch belongs to the scroller: controls inside it that saw the touch begin do not take the
// tap (claimsTouch()). A touch that begins while a throw runs stops it and is no tap either.
class Scroller : public Control {
  public:
    Scroller();
    ~Scroller() override;

    ScrollPolicy horizontalScrollPolicy() const { return horizontalPolicy_; }
    ScrollPolicy verticalScrollPolicy() const { return verticalPolicy_; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    // Off: a drag stops at the ends instead of stretching past them and springing back.
    bool hasElasticEdges() const { return elastic_; }
    void setHasElasticEdges(bool elastic) { elastic_ = elastic; }

    double horizontalScrollPosition() const { return scroll_.x(); }
    double verticalScrollPosition() const { return scroll_.y(); }
    double maxHorizontalScrollPosition() const { return maxScroll_.x(); }
    double maxVerticalScrollPosition() const { return maxScroll_.y(); }
    // Jumps (stopping any animation); clamped to the content.
    void setScrollPosition(double horizontal, double vertical);
    // Animates there over duration seconds on the juggler.
    void scrollToPosition(double horizontal, double vertical, double duration);
    void stopScrolling();
    bool isScrolling() const { return dragging_ || animating_; }

    void setBackgroundSkin(const Skin& skin);
    void setScrollBarSkin(const Skin& skin);
    void setPadding(double padding);
    void setPaddings(double top, double right, double bottom, double left);
    double viewPortWidth() const { return viewSize_.width(); }
    double viewPortHeight() const { return viewSize_.height(); }

    Signal<>& scrollStarted() { return scrollStarted_; }
    Signal<>& scrolled() { return scrolled_; }
    Signal<>& scrollCompleted() { return scrollCompleted_; }

    // Whether a scroller above object has taken the touch over (the tap is cancelled).
    static bool claimsTouch(const DisplayObject* object, int touchId);

  protected:
    // The subclass lays out its content for a view of that size (NaN: not fixed yet) and returns
    // the content's size. May be called twice in a pass, the second time with the final size.
    virtual QSizeF layoutContent(double viewWidth, double viewHeight) = 0;
    // The scroll position moved (by a drag, a throw or in code).
    virtual void scrollPositionChanged() {}
    Sprite& content() { return *content_; }
    ClipRect& viewPort() { return *viewPort_; }
    void draw() override;
    void leftStage() override;

  private:
    struct Sample {
        qint64 time;
        QPointF position;
    };

    void handleTouch(TouchEvent& event);
    void applyScroll(QPointF position);
    QPointF clampScroll(QPointF position) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void finishDrag();
    void animateTo(QPointF target, double duration);
    void completeScroll();
    void updateScrollBars();

    ClipRect* viewPort_;
    Sprite* content_;
    SkinLayer backgroundLayer_;
    Skin background_;
    Skin scrollBar_;
    DisplayObject* verticalBar_ = nullptr;
    DisplayObject* horizontalBar_ = nullptr;
    ScrollPolicy horizontalPolicy_ = ScrollPolicy::Auto;
    ScrollPolicy verticalPolicy_ = ScrollPolicy::Auto;
    bool elastic_ = true;
    QPointF scroll_;
    QPointF maxScroll_;
    QSizeF viewSize_;
    QSizeF contentSize_;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;
    int touchId_ = -1;
    int claimedTouchId_ = -1;
    bool dragging_ = false;
    bool animating_ = false;
    QPointF touchStart_;
    QPointF scrollStart_;
    std::deque<Sample> samples_;
    std::shared_ptr<Tween> tween_;
    std::shared_ptr<Tween> barFade_;
    Signal<> scrollStarted_;
    Signal<> scrolled_;
    Signal<> scrollCompleted_;
};

}  // namespace runtime::ui
