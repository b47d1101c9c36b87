#include "runtime/ui/Toolkit.h"

#include "runtime/display/Stage.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Theme.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace runtime::ui {

namespace {

std::map<const Sprite*, Toolkit*>& registry() {
    static std::map<const Sprite*, Toolkit*> toolkits;
    return toolkits;
}

}  // namespace

// Validates before the stage's viewport paints, so a frame never shows a stale layout.
class Toolkit::FrameHook : public QObject {
  public:
    explicit FrameHook(Toolkit& toolkit) : toolkit_(toolkit) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            toolkit_.validate();
        }
        // The event is only observed; returning false lets the viewport go on to paint.
        return false;
    }

  private:
    Toolkit& toolkit_;
};

// Hands the keys pressed on the stage to the focus manager before the stage and its embedded
// editors see them, and keeps those the focus manager used.
class Toolkit::KeyHook : public QObject {
  public:
    KeyHook(Toolkit& toolkit, Stage& stage) : toolkit_(toolkit), stage_(stage) {
        // The focus moved away from a text field: its editor gives up the keyboard.
        focusMoved_ = toolkit_.focus().focusChanged().add([this] {
            QGraphicsItem* editor = stage_.frontScene().focusItem();
            const Control* focus = toolkit_.focus().focus();
            if (editor && focus && editor->parentItem() != focus) {
                editor->clearFocus();
            }
        });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        return toolkit_.focus().keyPressed(Qt::Key(key->key()), key->modifiers(), textFieldHasKeyboard());
    }

  private:
    // An embedded editor has the keyboard while it is the focused control's own (a field tapped
    // or tabbed to), or no control has the focus. A window that is not the active one keeps an
    // editor the focus has left as the scene's focus item: that one keeps no keys.
    bool textFieldHasKeyboard() const {
        const QGraphicsItem* item = stage_.frontScene().focusItem();
        if (!item || !item->isVisible() || !dynamic_cast<const QGraphicsProxyWidget*>(item)) {
            return false;
        }
        const Control* focus = toolkit_.focus().focus();
        return !focus || item->parentItem() == focus;
    }

    Toolkit& toolkit_;
    Stage& stage_;
    ScopedConnection focusMoved_;
};

Toolkit::Toolkit(Sprite& root, TouchDispatcher& touches, Juggler& juggler, QSizeF stageSize)
    : root_(root),
      touches_(touches),
      juggler_(juggler),
      stageSize_(stageSize),
      popUps_(*this),
      focus_(std::make_unique<FocusManager>(*this)) {
    registry()[&root_] = this;
}

Toolkit::Toolkit(Stage& stage)
    : Toolkit(stage.root(), stage.touches(), stage.juggler(),
              QSizeF(stage.stageWidth(), stage.stageHeight())) {
    stage_ = &stage;
    frameHook_ = std::make_unique<FrameHook>(*this);
    stage.viewport()->installEventFilter(frameHook_.get());
    keyHook_ = std::make_unique<KeyHook>(*this, stage);
    stage.installEventFilter(keyHook_.get());
}

Toolkit::~Toolkit() {
    if (stage_) {
        stage_->viewport()->removeEventFilter(frameHook_.get());
        stage_->removeEventFilter(keyHook_.get());
    }
    flushDisposals();
    auto it = registry().find(&root_);
    if (it != registry().end() && it->second == this) {
        registry().erase(it);
    }
}

Toolkit* Toolkit::of(const DisplayObject* object) {
    if (!object) {
        return nullptr;
    }
    const DisplayObject* top = object;
    while (top->parent()) {
        top = top->parent();
    }
    auto it = registry().find(static_cast<const Sprite*>(top));
    return it != registry().end() ? it->second : nullptr;
}

QRectF Toolkit::popUpArea() const {
    return QRectF(0, 0, stageSize_.width(), std::max(0.0, stageSize_.height() - reservedFoot_));
}

void Toolkit::setReservedFoot(double height) {
    reservedFoot_ = std::isfinite(height) ? std::max(0.0, height) : 0;
}

void Toolkit::setStageSize(QSizeF size) {
    if (size.isValid()) {
        stageSize_ = size;
    }
}

void Toolkit::validate() {
    passPosted_ = false;
    if (stage_) {
        // The stage's size in points follows its content scale.
        setStageSize(QSizeF(stage_->stageWidth(), stage_->stageHeight()));
    }
    popUps_.keepInFront();
    queue_.validateAll();
    focus_->placeIndicator();
    flushDisposals();
}

void Toolkit::queueValidation(Control& control) {
    queue_.add(control);
    if (stage_) {
        stage_->invalidate();
        if (!passPosted_) {
            // A change made outside a frame (a touch, a network reply) is drawn in the next frame.
            passPosted_ = true;
            // The hook is the timer's context object: it dies with the toolkit, and a pending call
            // is then dropped instead of reaching a deleted toolkit.
            QTimer::singleShot(0, frameHook_.get(), [this] { validate(); });
        }
    }
}

void Toolkit::disposeLater(DisplayObject* object) {
    if (!object) {
        return;
    }
    object->removeFromParent(false);
    disposals_.push_back(object);
    if (stage_ && !passPosted_) {
        passPosted_ = true;
        QTimer::singleShot(0, frameHook_.get(), [this] { validate(); });
    }
}

void Toolkit::flushDisposals() {
    // A destructor may hand over further objects, so batches are swapped out until none is left.
    while (!disposals_.empty()) {
        std::vector<DisplayObject*> batch;
        batch.swap(disposals_);
        for (DisplayObject* object : batch) {
            delete object;
        }
    }
}

}  // namespace runtime::ui
