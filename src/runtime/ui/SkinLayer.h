#pragma once

#include "runtime/ui/Skin.h"

#include <vector>

namespace runtime {
class DisplayObject;
class Sprite;
}  // namespace runtime

namespace runtime::ui {

// The skin objects of one layer of a control (its background, or its icon). Each distinct skin is
// made once and kept; show() makes one visible at a size and hides the others.
class SkinLayer {
  public:
    // Objects are added to owner at childIndex (0: behind everything, -1: in front).
    SkinLayer(Sprite& owner, int childIndex = 0);
    ~SkinLayer();
    SkinLayer(const SkinLayer&) = delete;
    SkinLayer& operator=(const SkinLayer&) = delete;

    // Shows the skin (a None skin shows nothing) and returns its object.
    DisplayObject* show(const Skin& skin, double width, double height);
    void hideAll();
    void clear();
    DisplayObject* current() const { return current_; }
    bool owns(const DisplayObject* object) const;

  private:
    struct Made {
        Skin skin;
        DisplayObject* object;
    };
    Sprite& owner_;
    int childIndex_;
    std::vector<Made> made_;
    DisplayObject* current_ = nullptr;
};

}  // namespace runtime::ui
