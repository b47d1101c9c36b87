/*
 * Keeps a small cache of skin objects inside an owner sprite, so switching looks toggles
 * visibility instead of rebuilding. show() finds or creates the object for a skin, sizes it and
 * hides the rest; clear() empties the cache.
 */
#include "runtime/ui/SkinLayer.h"

#include "runtime/display/Sprite.h"

namespace runtime::ui {

SkinLayer::SkinLayer(Sprite& owner, int childIndex) : owner_(owner), childIndex_(childIndex) {}

// The objects are the owner's children and go with it.
SkinLayer::~SkinLayer() = default;

DisplayObject* SkinLayer::show(const Skin& skin, double width, double height) {
    DisplayObject* shown = nullptr;
    if (!skin.isNone()) {
        for (const Made& made : made_) {
            if (made.skin == skin) {
                shown = made.object;
                break;
            }
        }
        if (!shown) {
            shown = skin.create();
            shown->setTouchable(false);
            if (childIndex_ < 0) {
                owner_.addChild(shown);
            } else {
                owner_.addChildAt(shown, childIndex_);
            }
            made_.push_back(Made{skin, shown});
        }
        // Done on reuse too, because a cached object still has the size of its last showing.
        Skin::resize(*shown, width, height);
        shown->setVisible(true);
    }
    // With a None skin shown is null, so this hides every object.
    for (const Made& made : made_) {
        if (made.object != shown) {
            made.object->setVisible(false);
        }
    }
    current_ = shown;
    return shown;
}

void SkinLayer::hideAll() {
    show(Skin(), 0, 0);
}

// The list and current_ are reset along with the removal, since both hold raw pointers to the
// removed objects.
void SkinLayer::clear() {
    for (const Made& made : made_) {
        made.object->removeFromParent(true);
    }
    made_.clear();
    current_ = nullptr;
}

// Hidden objects count too, not just the current one.
bool SkinLayer::owns(const DisplayObject* object) const {
    for (const Made& made : made_) {
        if (made.object == object) {
            return true;
        }
    }
    return false;
}

}  // namespace runtime::ui
