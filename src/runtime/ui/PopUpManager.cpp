/*
 * Keeps a bottom-to-top list of pop-ups and their overlays, and the sprite that shows them as the
 * last child of the toolkit's root. The list only refers to its objects, so a reference turns
 * empty when its object is deleted elsewhere; addPopUp and removePopUp purge such entries before
 * they work on the list. No flag records modality: an entry is modal as long as its overlay
 * exists.
 */
#include "runtime/ui/PopUpManager.h"

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>

namespace runtime::ui {

PopUpManager::PopUpManager(Toolkit& toolkit) : toolkit_(toolkit) {}

PopUpManager::~PopUpManager() = default;

// Builds the layer on first use, or again once the old one has been deleted. With four children in
// the root the layer belongs at index 3, and it is moved only when it is not there.
Sprite& PopUpManager::layer() {
    if (!layer_) {
        layer_ = new Sprite;
        layer_->setName("pop-ups");
    }
    Sprite* layer = layer_.get();
    Sprite& root = toolkit_.root();
    if (layer->parent() != &root) {
        root.addChild(layer);
    } else if (root.getChildIndex(layer) != root.numChildren() - 1) {
        root.setChildIndex(layer, root.numChildren() - 1);
    }
    return *layer;
}

void PopUpManager::forgetDeleted() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->popUp) {
            // An overlay whose pop-up has died would stay in the layer and go on taking touches,
            // so it goes with the entry.
            if (DisplayObject* overlay = it->overlay.get()) {
                overlay->removeFromParent(true);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

DisplayObject* PopUpManager::topModalPopUp() const {
    // Searched from the front, passing over plain pop-ups: with a modal A under a plain B, the
    // answer is A.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->popUp && it->overlay) {
            return it->popUp.get();
        }
    }
    return nullptr;
}

void PopUpManager::addPopUp(DisplayObject* popUp, bool modal, bool centred, OverlayFactory overlayFactory) {
    if (!popUp) {
        return;
    }
    forgetDeleted();
    // Adding a pop-up that is already shown drops its old entry and overlay, so it is listed once,
    // moves to the front and can change its modality.
    if (isPopUp(popUp)) {
        removePopUp(popUp);
    }
    Sprite& popUps = layer();
    DisplayObject* overlay = nullptr;
    if (modal) {
        overlay = overlayFactory ? overlayFactory() : nullptr;
        if (!overlay) {
            overlay = new Quad(1, 1, overlayColor_);
        }
        overlay->setPosition(0, 0);
        overlay->setWidth(toolkit_.stageSize().width());
        overlay->setHeight(toolkit_.stageSize().height());
        popUps.addChild(overlay);
    }
    // Added after its overlay, so the overlay covers earlier pop-ups but not this one.
    popUps.addChild(popUp);
    entries_.push_back(Entry{popUp, overlay});
    if (centred) {
        centrePopUp(popUp);
    }
}

void PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    forgetDeleted();
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [popUp](const Entry& e) { return e.popUp.refersTo(popUp); });
    if (it == entries_.end()) {
        return;
    }
    // Read before the erase, which destroys the entry holding the reference.
    DisplayObject* overlay = it->overlay.get();
    entries_.erase(it);
    if (overlay) {
        toolkit_.disposeLater(overlay);
    }
    if (dispose) {
        toolkit_.disposeLater(popUp);
    } else {
        popUp->removeFromParent(false);
    }
}

bool PopUpManager::isPopUp(const DisplayObject* popUp) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [popUp](const Entry& e) { return e.popUp.refersTo(popUp); });
}

bool PopUpManager::isTopLevelPopUp(const DisplayObject* popUp) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->popUp) {
            continue;
        }
        // Tested before the overlay, so a modal pop-up is not covered by its own. With A, modal B
        // and C in that order, B and C are top level and A is not.
        if (it->popUp.refersTo(popUp)) {
            return true;
        }
        if (it->overlay) {
            return false;  // a modal pop-up above covers it
        }
    }
    return false;
}

int PopUpManager::count() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.popUp); }));
}

std::vector<DisplayObject*> PopUpManager::popUps() const {
    std::vector<DisplayObject*> shown;
    for (const Entry& e : entries_) {
        if (DisplayObject* popUp = e.popUp.get()) {
            shown.push_back(popUp);
        }
    }
    return shown;
}

bool PopUpManager::isModal(const DisplayObject* popUp) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [popUp](const Entry& e) { return e.popUp.refersTo(popUp) && e.overlay; });
}

void PopUpManager::keepInFront() {
    if (count() > 0) {
        layer();
    }
}

void PopUpManager::centrePopUp(DisplayObject* popUp) {
    const QRectF area = toolkit_.popUpArea();
    // Rounded to whole coordinates: a pop-up 101 wide in an area 400 wide starting at 0 lands at
    // 150, not 149.5.
    popUp->setPosition(std::round(area.left() + (area.width() - popUp->width()) / 2),
                       std::round(area.top() + (area.height() - popUp->height()) / 2));
}

}  // namespace runtime::ui
