/*
 * Keeps a board's members in two stores, verticals sorted by x and horizontals by y, and works out
 * where each one begins and ends from the nearest members of the other axis, its parents. A new
 * member is stretched between parents while the finger moves and recorded on release by
 * addToArray(). Moving or deleting a recorded member leads to its dependants being stretched
 * again, which can delete some of them in turn. The searches rely on the sort order and on the
 * position copied into each record, so a recorded member that moves must go through syncRecord().
 * Loading records all members first, then needs finishLoading() for the order and resolveParents()
 * for the links.
 */
#include "scheme/SchemeDataHolder.h"

#include "rovu/main/Data.h"
#include "scheme/SchemeElement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A size stored as whole points: the fraction cut, clamped into the range of an int.
int wholePoints(double value) {
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. 320.9 gives 320 and -3.7 gives -3. NaN passes through a clamp, so callers check
    // for finite values first.
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

SchemeDataHolder::~SchemeDataHolder() = default;

QPointF SchemeDataHolder::boardPoint(QPointF stagePoint) {
    return stagePoint - QPointF(Data::ROVU_X, Data::ROVU_Y);
}

// ---- Recording ----

void SchemeDataHolder::addElementToArray(const Element& element) {
    // A null result means nothing was added, so order and ticks still hold.
    if (Store* store = record(element)) {
        sortStore(*store);
        refreshTicks(element->isVertical());
    }
}

// Neither sorts nor refreshes the ticks; finishLoading() does both once for the whole batch. Until
// then the searches cannot rely on the order.
void SchemeDataHolder::addLoadedElement(const Element& element) {
    record(element);
}

void SchemeDataHolder::finishLoading() {
    // Stable sorts of the stores as recorded give the order that sorting after each member gave.
    for (const bool verticals : {true, false}) {
        sortStore(verticals ? verticalStore_ : horyzontalStore_);
        refreshTicks(verticals);
    }
}

// Adds at the end of the store, unsorted, and returns that store for the caller to sort. Returns
// null for an empty pointer, an element that does not exist, one already held, or one that is
// neither vertical nor horizontal.
Store* SchemeDataHolder::record(const Element& element) {
    if (!element || !element->exist() || holds(*element)) {
        return nullptr;
    }
    Store* store = storeOf(*element);
    if (store) {
        // The position is copied as the sort key and does not follow the element by itself.
        store->push_back({element, element->position()});
        element->updateVisual();
    }
    return store;
}

// Compares by address, not by id: two elements with the same id are different members.
bool SchemeDataHolder::holds(const SchemeElement& element) const {
    const Store& store = element.isVertical() ? verticalStore_ : horyzontalStore_;
    return std::any_of(store.begin(), store.end(),
                       [&](const StoreRecord& r) { return r.elementValue.get() == &element; });
}

Store* SchemeDataHolder::storeOf(const SchemeElement& element) {
    return element.isVertical() ? &verticalStore_ : element.isHorizontal() ? &horyzontalStore_ : nullptr;
}

void SchemeDataHolder::sortStore(Store& store) {
    // Stable: members at equal positions keep the order they were recorded in.
    std::stable_sort(store.begin(), store.end(), [](const StoreRecord& a, const StoreRecord& b) {
        return a.elementPosition < b.elementPosition;
    });
}

// The element is still read after its record is erased, so the caller must hold a reference of its
// own in case the store had the last one. Ticks are refreshed only if a record was really removed.
bool SchemeDataHolder::removeRecord(const SchemeElement& element) {
    Store* store = storeOf(element);
    if (!store) {
        return false;
    }
    const auto it = std::find_if(store->begin(), store->end(),
                                 [&](const StoreRecord& r) { return r.elementValue.get() == &element; });
    if (it == store->end()) {
        return false;
    }
    store->erase(it);
    refreshTicks(element.isVertical());
    return true;
}

// Brings the copied position up to date after a move and re-sorts only if it changed. Ticks are
// left to the caller.
void SchemeDataHolder::syncRecord(const SchemeElement& element) {
    Store* store = storeOf(element);
    if (!store) {
        return;
    }
    for (StoreRecord& record : *store) {
        if (record.elementValue.get() == &element) {
            if (record.elementPosition != element.position()) {
                record.elementPosition = element.position();
                sortStore(*store);
            }
            // Leaves the loop at once, because the sort may have moved other records under the
            // iteration.
            return;
        }
    }
}

// ---- Loaded parents ----

void SchemeDataHolder::resolveParents() {
    // The first record with the id wins; an unknown id gives null.
    const auto lookUp = [](const Store& store, const QString& id) -> std::shared_ptr<SchemeElement> {
        for (const StoreRecord& record : store) {
            if (record.elementValue && record.elementValue->uniqID() == id) {
                return record.elementValue;
            }
        }
        return nullptr;
    };
    const auto resolve = [&](const Store& members, const Store& parents) {
        for (const StoreRecord& record : members) {
            SchemeElement* member = record.elementValue.get();
            if (!member) {
                continue;
            }
            // An empty id leaves the parent as it is, while an id that is not found clears it. A
            // member without both parents fails hasValidParents(), so checkAll() looks for new
            // ones unless the member is fixed.
            if (!member->parentBeginID().isEmpty()) {
                member->setParentBegin(lookUp(parents, member->parentBeginID()));
            }
            if (!member->parentEndID().isEmpty()) {
                member->setParentEnd(lookUp(parents, member->parentEndID()));
            }
        }
    };
    // Each axis looks for its parents in the other one, so both stores must be filled before this
    // runs.
    resolve(verticalStore_, horyzontalStore_);
    resolve(horyzontalStore_, verticalStore_);
}

// ---- Dimension ticks ----

void SchemeDataHolder::refreshTicks(bool verticals) {
    outliner_.updateDataLen(verticals ? verticalStore_ : horyzontalStore_, verticals);
}

// Measures the ticks as if the element were recorded where it stands now, for a member still being
// placed. An older record of the same element is left out of the copy, so it counts once; the
// store itself is untouched.
void SchemeDataHolder::refreshTicksWith(const Element& element) {
    const Store& store = element->isVertical() ? verticalStore_ : horyzontalStore_;
    Store copy;
    copy.reserve(store.size() + 1);
    for (const StoreRecord& record : store) {
        if (record.elementValue != element) {
            copy.push_back(record);
        }
    }
    copy.push_back({element, element->position()});
    outliner_.updateDataLen(copy, element->isVertical());
}

void SchemeDataHolder::initOutliner(bool horyzontal, bool vertical, const QString& addEvent,
                                    const QString& removeEvent) {
    // The bars span the board as its frame members stand, at the size before the fraction was cut.
    outliner_.clearInitOutliner(width_, height_, horyzontal, vertical, addEvent, removeEvent);
}

void SchemeDataHolder::hideOutliner() {
    outliner_.hideAll();
}

void SchemeDataHolder::showOutlinder() {
    outliner_.showAll();
}

// ---- Inside test and searches ----

bool SchemeDataHolder::thisDataInArea(double posX, double posY) const {
    // All four edges are outside. With beginPos_ 10, limitWidth_ 300, limitHeight_ 200 and cocol_
    // 20, x must lie between 10 and 310 and y between 0 and 180. A NaN coordinate fails the
    // comparisons and counts as outside.
    return beginPos_ < posX && posX < beginPos_ + limitWidth_ && 0 < posY && posY < limitHeight_ - cocol_;
}

// Walks the horizontals from the largest position down, so the first match is the nearest one
// above the point. Without a match the old begin and parent stay.
void SchemeDataHolder::topSupport(SchemeElement& element, double posX, double posY) const {
    for (auto it = horyzontalStore_.rbegin(); it != horyzontalStore_.rend(); ++it) {
        const SchemeElement* found = it->elementValue.get();
        if (found && found != &element && found->exist() && it->elementPosition < posY &&
            found->coversStrictly(posX)) {
            // The extent starts past the support's own area: a support at 100 with a vacuumArea()
            // of 5 gives a begin of 105. The lower end, set in findBottom(), is the support's
            // plain position.
            element.setPosBegin(found->position() + found->vacuumArea());
            element.setParentBegin(it->elementValue);
            return;
        }
    }
}

// Ascending order makes the first match the nearest one below.
SchemeDataHolder::Element SchemeDataHolder::bottomSupportAt(double posY, double posX,
                                                            const SchemeElement* except) const {
    for (const StoreRecord& record : horyzontalStore_) {
        const SchemeElement* found = record.elementValue.get();
        if (found && found != except && found->exist() && record.elementPosition > posY &&
            found->coversStrictly(posX)) {
            return record.elementValue;
        }
    }
    return nullptr;
}

void SchemeDataHolder::findBottom(double posY, double posX, const Element& element) {
    if (const Element found = bottomSupportAt(posY, posX, element.get())) {
        element->setPosEnd(found->position());
        element->setParentEnd(found);
    }
}

// The counterpart of topSupport() across the board, but the begin is the support's plain position,
// with no vacuumArea() added.
void SchemeDataHolder::leftSupport(SchemeElement& element, double posX, double posY) const {
    for (auto it = verticalStore_.rbegin(); it != verticalStore_.rend(); ++it) {
        const SchemeElement* found = it->elementValue.get();
        if (found && found != &element && found->exist() && it->elementPosition < posX &&
            found->coversStrictly(posY)) {
            element.setPosBegin(found->position());
            element.setParentBegin(it->elementValue);
            return;
        }
    }
}

void SchemeDataHolder::rightSupport(SchemeElement& element, double posX, double posY) const {
    for (const StoreRecord& record : verticalStore_) {
        const SchemeElement* found = record.elementValue.get();
        if (found && found != &element && found->exist() && record.elementPosition > posX &&
            found->coversStrictly(posY)) {
            element.setPosEnd(found->position());
            element.setParentEnd(record.elementValue);
            return;
        }
    }
}

// Nearest horizontal above a height, for fluid placement. It tests the x with coversFromBegin(),
// where the support searches use coversStrictly().
SchemeDataHolder::Element SchemeDataHolder::memberAbove(double posY, double posX,
                                                        const SchemeElement* except) const {
    for (auto it = horyzontalStore_.rbegin(); it != horyzontalStore_.rend(); ++it) {
        const SchemeElement* found = it->elementValue.get();
        if (found && found != except && found->exist() && it->elementPosition < posY &&
            found->coversFromBegin(posX)) {
            return it->elementValue;
        }
    }
    return nullptr;
}

SchemeDataHolder::Element SchemeDataHolder::memberBelow(double posY, double posX,
                                                        const SchemeElement* except) const {
    for (const StoreRecord& record : horyzontalStore_) {
        const SchemeElement* found = record.elementValue.get();
        if (found && found != except && found->exist() && record.elementPosition > posY &&
            found->coversFromBegin(posX)) {
            return record.elementValue;
        }
    }
    return nullptr;
}

// Both parents must be set, still exist and still reach across the element's position. A parent
// that was shortened or moved can fail the last test without having been deleted.
bool SchemeDataHolder::hasValidParents(const SchemeElement& element) {
    const auto begin = element.parentBegin();
    const auto end = element.parentEnd();
    return begin && end && begin->exist() && end->exist() && begin->spans(element.position()) &&
           end->spans(element.position());
}

// One rail is enough for a yes in both modes. bothParents only adds that the two parents must be
// known, so a half-attached member is not judged yet.
bool SchemeDataHolder::standsOnRail(const SchemeElement& element, bool bothParents) {
    const auto begin = element.parentBegin();
    const auto end = element.parentEnd();
    if (bothParents && !(begin && end)) {
        return false;
    }
    return (begin && begin->isEraser()) || (end && end->isEraser());
}

// ---- Fluid placement ----

void SchemeDataHolder::moveFluid(SchemeElement& element, double target, double fingerX) const {
    if (!std::isfinite(target)) {
        return;
    }
    // A positive d means a move up. Neighbours are looked up at the member's own begin, so the
    // caller has to set that first; targetFree() looks at the finger's x instead.
    const double current = element.position();
    const double d = current - target;
    const double clearance = element.vacuumArea();
    if (d > 0) {
        const Element above = memberAbove(current, element.posBegin(), &element);
        if (!above) {
            // With no horizontal on the side it moves towards, the member stays where it is.
            return;
        }
        if (current - above->position() > FLUID_GAP + above->vacuumArea()) {
            element.setPosition(target);
        } else if (d > clearance && targetFree(element, target, fingerX)) {
            element.setPosition(target);
        } else {
            element.setPosition(above->position() + above->vacuumArea());
        }
    } else if (d < 0) {
        const Element below = memberBelow(current, element.posBegin(), &element);
        if (!below) {
            return;
        }
        if (below->position() - current > clearance) {
            element.setPosition(target);
        } else if (-d > clearance && targetFree(element, target, fingerX)) {
            element.setPosition(target);
        } else {
            // Otherwise it rests against the neighbour. At 200 with a clearance of 10, a neighbour
            // at 205 and a target of 203, the gap of 5 and the move of 3 are both too small, so it
            // goes to 195.
            element.setPosition(below->position() - clearance);
        }
    }
}

// Needs a member above, ending at least FLUID_GAP before the target; with none above, the place is
// not free. Below, having none is fine, but the two areas must not overlap: with a clearance of 10
// and a member at 150, a target of 140 just fits.
bool SchemeDataHolder::targetFree(const SchemeElement& element, double target, double fingerX) const {
    const Element above = memberAbove(target, fingerX, &element);
    if (!above || target - FLUID_GAP < above->position() + above->vacuumArea()) {
        return false;
    }
    const Element below = memberBelow(target, fingerX, &element);
    return !(below && target + element.vacuumArea() > below->position() &&
             target < below->position() + below->vacuumArea());
}

// ---- Stretching ----

void SchemeDataHolder::expandFromPointVertical(const Element& element, double posX, double posY,
                                               bool addOutlineElement, bool final) {
    stretchVertical(element, posX, posY, addOutlineElement, final, Stretch::Placement);
}

void SchemeDataHolder::expandFromPointHoryzontal(const Element& element, double posX, double posY,
                                                 bool addOutlineElement) {
    stretchHorizontal(element, posX, posY, addOutlineElement, Stretch::Placement);
}

// Finds the parents around the point, then moves the member there. In Placement mode, leaving the
// board turns the member into a marker; in Dependant mode, a point outside changes nothing.
void SchemeDataHolder::stretchVertical(const Element& element, double posX, double posY, bool ticks,
                                       bool final, Stretch mode) {
    if (!element || !element->exist()) {
        return;
    }
    if (!thisDataInArea(posX, posY)) {
        // focus_ is set by a stretch inside the board and cleared by elementOutBorder(), so the
        // change to a marker happens once per exit.
        if (focus_ && mode == Stretch::Placement) {
            elementOutBorder(element, posX, posY);
        }
        return;
    }
    focus_ = true;
    findBottom(posY, posX, element);
    topSupport(*element, posX, posY);
    element->setPosition(posX);
    element->updateVisual();
    // deleteMember() runs checkAll(), so this call can change other members too. Callers have to
    // test exist() before using the member again.
    if (final && standsOnRail(*element, true)) {
        deleteMember(element);
        return;
    }
    if (ticks) {
        refreshTicksWith(element);
    }
}

void SchemeDataHolder::stretchHorizontal(const Element& element, double posX, double posY, bool ticks,
                                         Stretch mode) {
    if (!element || !element->exist()) {
        return;
    }
    if (!thisDataInArea(posX, posY)) {
        if (focus_ && mode == Stretch::Placement) {
            elementOutBorder(element, posX, posY);
        }
        return;
    }
    focus_ = true;
    rightSupport(*element, posX, posY);
    // Must come before moveFluid(), which searches for neighbours at the begin set here.
    leftSupport(*element, posX, posY);
    if (element->fluid()) {
        moveFluid(*element, posY, posX);
    } else {
        element->setPosition(posY);
    }
    element->updateVisual();
    if (ticks) {
        refreshTicksWith(element);
    }
}

// Shows a member dragged off the board as a square marker centred on the point, and returns the
// ticks to the recorded members alone.
void SchemeDataHolder::elementOutBorder(const Element& element, double posX, double posY) {
    if (element) {
        element->clearVisual(posX, posY);
        if (runtime::DisplayObject* shown = element->visual();
            shown && std::isfinite(posX) && std::isfinite(posY)) {
            shown->setPosition(posX - SchemeElement::MARKER_SIDE / 2, posY - SchemeElement::MARKER_SIDE / 2);
            shown->setWidth(SchemeElement::MARKER_SIDE);
            shown->setHeight(SchemeElement::MARKER_SIDE);
        }
    }
    refreshTicks(true);
    refreshTicks(false);
    focus_ = false;
}

// ---- Deleting, re-attaching ----

void SchemeDataHolder::deleteMember(const Element& element) {
    // Held here until the nested pass is over, whoever else lets go of it meanwhile.
    const Element keep = element;
    // The record goes before checkAll() runs, so the searches in that pass cannot pick this member
    // as a support again.
    removeRecord(*keep);
    keep->disposeElement();
    checkAll();
}

// Unlike deleteMember(), this does not look at the other members again. It also takes an element
// that was never recorded; removeRecord() then does nothing.
void SchemeDataHolder::removeVisual(const Element& element) {
    if (!element) {
        return;
    }
    removeRecord(*element);
    element->disposeElement();
    // The ticks go back to the recorded members.
    refreshTicks(true);
    refreshTicks(false);
}

void SchemeDataHolder::checkAll() {
    // The horizontals first. Snapshots: a deletion inside the pass runs a nested pass and removes
    // records under this one.
    for (const bool verticals : {false, true}) {
        const Store members = verticals ? verticalStore_ : horyzontalStore_;
        for (const StoreRecord& record : members) {
            const Element& member = record.elementValue;
            // holds() skips members that a nested pass removed after the snapshot was taken. Fixed
            // members are never stretched here, even with parents missing.
            if (member && member->exist() && !member->fixed() && holds(*member) &&
                !hasValidParents(*member)) {
                stretchWhereItStands(member);
            }
        }
    }
}

void SchemeDataHolder::stretchWhereItStands(const Element& member) {
    // At its own position and the middle of its extent; a vertical left on a rail goes.
    const double middle = member->middle();
    if (member->isVertical()) {
        stretchVertical(member, member->position(), middle, false, true, Stretch::Dependant);
    } else {
        stretchHorizontal(member, middle, member->position(), false, Stretch::Dependant);
    }
    // The rail rule may have deleted it. If not, a fluid horizontal may have been shifted, so its
    // record is brought up to date.
    if (member->exist()) {
        syncRecord(*member);
    }
}

void SchemeDataHolder::dragExistElement(const Element& element, double posX, double posY) {
    if (!element || !element->exist() || element->fixed() || !holds(*element)) {
        return;
    }
    const Element keep = element;
    // Dragging a member off the board deletes it, and checkAll() then finds new parents for those
    // that rested on it.
    if (!thisDataInArea(posX, posY)) {
        removeRecord(*keep);
        keep->stopDrag();
        keep->disposeElement();
        checkAll();
        return;
    }
    // Along its own axis: a vertical across, a horizontal up or down (a fluid one keeping clear of
    // its neighbours).
    const bool vertical = keep->isVertical();
    if (!vertical && keep->fluid()) {
        moveFluid(*keep, posY, posX);
    } else {
        keep->setPosition(vertical ? posX : posY);
    }
    // The record first, so the ticks are measured in the new order.
    syncRecord(*keep);
    refreshTicks(vertical);
    // The members of the other axis resting on it follow it.
    const Store dependants = vertical ? horyzontalStore_ : verticalStore_;
    // A copy, because stretching a dependant can delete members and remove their records during
    // the loop. For the same reason exist() is asked again for each one.
    for (const StoreRecord& record : dependants) {
        const Element& dependant = record.elementValue;
        if (dependant && dependant->exist() && dependant->restsOn(*keep)) {
            stretchWhereItStands(dependant);
        }
    }
    if (keep->exist() && !hasValidParents(*keep)) {
        // Found again by the finger; a drag never applies the rail rule to the member it moves.
        if (vertical) {
            stretchVertical(keep, posX, posY, false, false, Stretch::Dependant);
        } else {
            stretchHorizontal(keep, posX, posY, false, Stretch::Dependant);
        }
        // Stretching set the position again, so the sort key may be out of date.
        syncRecord(*keep);
    }
    if (keep->exist()) {
        keep->updateVisual();
    }
}

// Ends a placement: outside the board the member is discarded, inside it is stretched a last time
// and recorded.
void SchemeDataHolder::addToArray(const Element& expander, double posX, double posY) {
    if (!expander) {
        return;
    }
    if (!thisDataInArea(posX, posY)) {
        removeVisual(expander);
        return;
    }
    // Stretched once more where the finger left it, so a release in this board records the extent
    // and parents found here, not those of the board the last move was in.
    if (expander->isVertical()) {
        stretchVertical(expander, posX, posY, false, false, Stretch::Dependant);
        // Stricter than the check in stretchVertical(): a single known parent that is a rail is
        // enough to delete the member, even if the other parent is missing.
        if (standsOnRail(*expander, false)) {
            deleteMember(expander);
            return;
        }
    } else {
        stretchHorizontal(expander, posX, posY, false, Stretch::Dependant);
    }
    // An element already in the store is not added twice; record() turns it away.
    addElementToArray(expander);
}

void SchemeDataHolder::clearAll() {
    // The members move to local stores first, so both stores are empty before the first
    // disposeElement() and nothing it reaches can find a half-disposed board.
    const Store horizontals = std::move(horyzontalStore_);
    const Store verticals = std::move(verticalStore_);
    horyzontalStore_.clear();
    verticalStore_.clear();
    for (const Store* store : {&horizontals, &verticals}) {
        for (const StoreRecord& record : *store) {
            if (record.elementValue) {
                record.elementValue->disposeElement();
            }
        }
    }
}

void SchemeDataHolder::disposeData() {
    clearAll();
    outliner_.disposeOutliner();
}

// ---- Size ----

void SchemeDataHolder::setLimitWidth(double width) {
    // The whole number limits the inside test, while width_ keeps the fraction for the outliner.
    // 320.7 gives 320 and 320.7; 0.7 gives 0 for both. A value that is not finite leaves the old
    // size.
    if (std::isfinite(width)) {
        limitWidth_ = wholePoints(width);
        width_ = limitWidth_ > 0 ? width : 0;
    }
}

void SchemeDataHolder::setLimitHeight(double height) {
    if (std::isfinite(height)) {
        limitHeight_ = wholePoints(height);
        height_ = limitHeight_ > 0 ? height : 0;
    }
}

void SchemeDataHolder::setBeginPos(double beginPos) {
    // A NaN stored here would make thisDataInArea() false for every point, so the old value stays
    // instead.
    if (std::isfinite(beginPos)) {
        beginPos_ = beginPos;
    }
}

void SchemeDataHolder::setCocol(double cocol) {
    if (std::isfinite(cocol)) {
        cocol_ = cocol;
    }
}
