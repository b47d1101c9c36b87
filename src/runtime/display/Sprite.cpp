/*
 * Keeps an ordered list of owned children and mirrors that order in Qt's z values, which decide
 * what the scene paints in front. A new child passes through addChildAt: it leaves its old parent,
 * enters the list, is linked to this sprite both as display parent and as Qt parent item, and then
 * gets a z value between its neighbours. Moves and swaps inside the list renumber from the lowest
 * changed index upwards. Bounds are the union of the children's bounds, since a sprite has no area
 * itself.
 */
#include "runtime/display/Sprite.h"

#include <QGraphicsScene>

#include <algorithm>

namespace runtime {

Sprite::Sprite() {
    setFlag(ItemHasNoContents);
}

Sprite::~Sprite() {
    // Children go first, while this sprite is still whole; they must not call back into it.
    std::vector<DisplayObject*> children;
    // With the list emptied first, a child's destructor that reaches this sprite finds no children
    // and no stale pointers.
    children.swap(children_);
    // Deleted here, front to back, because the QGraphicsItem destructor would delete leftover
    // child items only after this class's members are gone. Clearing parent_ first means a dying
    // child has no parent to report to.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->parent_ = nullptr;
        delete *it;
    }
}

DisplayObject* Sprite::addChild(DisplayObject* child) {
    return addChildAt(child, numChildren());
}

DisplayObject* Sprite::addChildAt(DisplayObject* child, int index) {
    if (!child || child == this) {
        return nullptr;
    }
    // Adding an ancestor would close a loop in the tree, and walks such as contains() would never
    // end.
    if (auto* container = dynamic_cast<Sprite*>(child); container && container->contains(this)) {
        return nullptr;
    }
    // A child already here is only moved. addChild passes numChildren(), which setChildIndex
    // clamps to the last place, so adding it again brings it to the front.
    if (child->parent_ == this) {
        setChildIndex(child, index);
        return child;
    }
    child->detach();
    // The upper bound is numChildren(), one past the last child, because inserting at the end is
    // allowed: with three children, 7 becomes 3.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->setParentItem(this);
    // Comes after the insertion, since the z value is worked out from the neighbours at index - 1
    // and index + 1.
    stackInserted(index);
    return child;
}

DisplayObject* Sprite::removeChild(DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index, dispose);
}

DisplayObject* Sprite::removeChildAt(int index, bool dispose) {
    DisplayObject* child = getChildAt(index);
    if (!child) {
        return nullptr;
    }
    child->detach();
    if (dispose) {
        delete child;
        return nullptr;
    }
    return child;
}

void Sprite::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) {
        end = numChildren() - 1;
    }
    begin = std::max(begin, 0);
    // Going backwards keeps the indices still to be visited valid after each removal. The count is
    // checked again each time, in case a removal shrinks the list by more than one.
    for (int i = end; i >= begin; --i) {
        if (i < numChildren()) {
            removeChildAt(i, dispose);
        }
    }
}

DisplayObject* Sprite::getChildAt(int index) const {
    const int n = numChildren();
    // With three children, -1 becomes 2, the last; -4 becomes -1 and gives nullptr.
    if (index < 0) {
        index += n;
    }
    return index >= 0 && index < n ? children_[index] : nullptr;
}

DisplayObject* Sprite::getChildByName(const QString& name) const {
    for (DisplayObject* child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void Sprite::setChildIndex(DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0) {
        return;
    }
    // The index is the child's place after the move: taking A from 0 to 2 in A, B, C gives B, C,
    // A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == old) {
        return;
    }
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, child);
    restack(std::min(old, index));
}

void Sprite::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a);
    const int ib = getChildIndex(b);
    if (ia < 0 || ib < 0 || ia == ib) {
        return;
    }
    std::swap(children_[ia], children_[ib]);
    restack(std::min(ia, ib));
}

bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

QRectF Sprite::getBounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) {
        // No content: a point at the origin, so that layouts still know where the sprite is.
        return QRectF(transformTo(targetSpace).map(QPointF(0, 0)), QSizeF(0, 0));
    }
    QRectF united;
    bool first = true;
    for (const DisplayObject* child : children_) {
        const QRectF r = child->getBounds(targetSpace);
        if (first) {
            // The first child's rectangle is taken as it is; uniting it with a default one would
            // pull the origin into the bounds.
            united = r;
            first = false;
        } else {
            // QRectF::united skips empty rectangles, which would lose zero-size children.
            const double left = std::min(united.left(), r.left());
            const double top = std::min(united.top(), r.top());
            const double right = std::max(united.right(), r.right());
            const double bottom = std::max(united.bottom(), r.bottom());
            united = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
    }
    return united;
}

void Sprite::forgetChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index >= 0) {
        // The others keep their order, and so their z values.
        children_.erase(children_.begin() + index);
    }
}

// The -1 at the bottom makes the first child of a renumbered list start at z 0.
double Sprite::zBelow(int index) const {
    return index > 0 ? children_[index - 1]->zValue() : -1;
}

void Sprite::restack(int from) {
    // Qt draws siblings in the order of their z values, so those only have to rise along the list.
    double z = zBelow(from);
    for (int i = std::max(from, 0); i < numChildren(); ++i) {
        children_[i]->setZValue(++z);
    }
}

void Sprite::stackInserted(int index) {
    // Gaps are kept, so that adding on top, at the bottom or between two children, and taking one
    // out, renumber nobody else.
    const int n = numChildren();
    const double lower = zBelow(index);
    if (index == n - 1) {
        children_[index]->setZValue(lower + 1);
        return;
    }
    const double upper = children_[index + 1]->zValue();
    if (index == 0) {
        children_[index]->setZValue(upper - 1);
        return;
    }
    // Between z 1 and 2 the new child gets 1.5, and the next one put below that gets 1.25. After
    // about fifty such halvings a double has no value left between the two, the middle equals one
    // of them, and the children from here up are renumbered in whole steps.
    const double middle = lower + (upper - lower) / 2;
    if (middle > lower && middle < upper) {
        children_[index]->setZValue(middle);
        return;
    }
    restack(index);
}

}  // namespace runtime
