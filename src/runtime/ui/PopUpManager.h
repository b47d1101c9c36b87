#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class DisplayObject;
class Sprite;
}  // namespace runtime

namespace runtime::ui {

class Toolkit;

// The layer of pop-ups above everything else of a tree. A modal pop-up gets an overlay under it
// that covers the stage and takes every touch aimed below it. Each new pop-up, and each
// validation pass while there are pop-ups, brings the layer back to the front of the tree.
class PopUpManager {
  public:
    using OverlayFactory = std::function<DisplayObject*()>;

    explicit PopUpManager(Toolkit& toolkit);
    ~PopUpManager();

    void addPopUp(DisplayObject* popUp, bool modal = true, bool centred = true,
                  OverlayFactory overlayFactory = {});
    // The pop-up leaves the layer (and its overlay goes); with dispose it is deleted later, at the
    // next validation pass, so a pop-up may remove itself from its own touch handler.
    void removePopUp(DisplayObject* popUp, bool dispose = false);
    bool isPopUp(const DisplayObject* popUp) const;
    bool isTopLevelPopUp(const DisplayObject* popUp) const;
    int count() const;
    // The pop-ups shown now, bottom to top.
    std::vector<DisplayObject*> popUps() const;
    // Whether the pop-up has a modal overlay under it.
    bool isModal(const DisplayObject* popUp) const;
    // The layer itself, once a pop-up has been shown (nullptr before).
    const Sprite* layerObject() const { return layer_.get(); }
    // The modal pop-up in front (nullptr: none open): what keyboard focus is kept within.
    DisplayObject* topModalPopUp() const;
    void centrePopUp(DisplayObject* popUp);
    // Puts the layer in front of what was added to the root after it.
    void keepInFront();

    // The overlay of modal pop-ups when none is given: a translucent dark quad.
    void setOverlayColor(QColor color) { overlayColor_ = color; }

  private:
    struct Entry {
        ObjectRef<DisplayObject> popUp;
        ObjectRef<DisplayObject> overlay;  // owned by the layer
    };

    Sprite& layer();
    void forgetDeleted();

    Toolkit& toolkit_;
    ObjectRef<Sprite> layer_;
    std::vector<Entry> entries_;
    QColor overlayColor_ = QColor(0, 0, 0, 102);
};

}  // namespace runtime::ui
