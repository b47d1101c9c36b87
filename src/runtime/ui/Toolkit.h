#pragma once

#include "runtime/ui/FocusManager.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/ValidationQueue.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

namespace runtime {
class DisplayObject;
class Juggler;
class Sprite;
class Stage;
class TouchDispatcher;
}  // namespace runtime

namespace runtime::ui {

class Control;
class Theme;

// What the controls of one display tree share: the theme, the touches, the front juggler, the
// stage size, the pop-up layer and the validation queue. Controls find it through the root of
// the tree they are added to, so it must exist before the first control reaches the stage.
//
// On a real stage the validation pass runs before each frame is painted, and the keys pressed on
// the stage reach the focus manager; without one (tests), validation runs only when validate() is
// called and keys only through focus().keyPressed().
class Toolkit {
  public:
    Toolkit(Sprite& root, TouchDispatcher& touches, Juggler& juggler, QSizeF stageSize);
    explicit Toolkit(Stage& stage);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // The toolkit of the tree an object is in, or nullptr.
    static Toolkit* of(const DisplayObject* object);
    // Expires when the toolkit is deleted.
    std::weak_ptr<const void> lifeToken() const { return life_; }

    Sprite& root() { return root_; }
    TouchDispatcher& touches() { return touches_; }
    Juggler& juggler() { return juggler_; }
    QSizeF stageSize() const { return stageSize_; }
    void setStageSize(QSizeF size);
    // Where pop-ups are placed (centred alerts, callouts, pop-up lists): the stage, less what the
    // platform itself covers at the foot of it (a banner). A modal overlay still covers the whole
    // stage.
    QRectF popUpArea() const;
    void setReservedFoot(double height);

    const Theme* theme() const { return theme_.get(); }
    void setTheme(std::shared_ptr<const Theme> theme) { theme_ = std::move(theme); }

    PopUpManager& popUps() { return popUps_; }
    FocusManager& focus() { return *focus_; }

    // Runs the drawing pass of every queued control, then deletes what was handed to disposeLater.
    void validate();
    void queueValidation(Control& control);
    // Takes the object out of its tree now and deletes it at the end of the next validation pass:
    // for controls that close themselves from inside their own touch handlers.
    void disposeLater(DisplayObject* object);

  private:
    class FrameHook;
    class KeyHook;

    void flushDisposals();

    Sprite& root_;
    TouchDispatcher& touches_;
    Juggler& juggler_;
    QSizeF stageSize_;
    double reservedFoot_ = 0;
    std::shared_ptr<const Theme> theme_;
    ValidationQueue queue_;
    PopUpManager popUps_;
    std::vector<DisplayObject*> disposals_;
    std::unique_ptr<FrameHook> frameHook_;
    std::unique_ptr<KeyHook> keyHook_;
    std::unique_ptr<FocusManager> focus_;
    Stage* stage_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool passPosted_ = false;
};

}  // namespace runtime::ui
