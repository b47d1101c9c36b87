/*
 * Builds a door's frame and derives the picture and size of each panel from the profiles in the
 * base board's two stores. addFrames sets the size first, because the dimension bar and the frame
 * profiles are placed from it, then records the profiles and calls chekTextures. That method hands
 * out missing materials and afterwards sizes the panels from parent links and positions. The
 * texture-fixed flag decides which profiles own a panel, and the material list for the price model
 * comes from the same owners.
 */
#include "rovu/data/DoorData.h"

#include "Signals.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/DoorProfileElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/VisualSignals.h"

#include <algorithm>
#include <cmath>

namespace {

// The panel rectangle of a picture owner as candidate for a new owner's corner: from the owner's
// start corner, the size of its picture or, with fullPanel, of its whole panel.
struct PanelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    // Whether the start corner of owner lies in the rectangle (the begin edge along the owner
    // included, the edges across it not).
    bool holdsCorner(const SchemeElement& owner) const {
        // shirina and visota start as NaN, so a panel that has no size yet matches no corner.
        if (!std::isfinite(width) || !std::isfinite(height)) {
            return false;
        }
        const double across = owner.position();
        const double along = owner.posBegin();
        if (owner.isHorizontal()) {
            // For a panel at 0, 0 of 100 x 200, a horizontal profile beginning at x 0 matches at y
            // 80 but not at y 200, where it lies on the panel's lower edge.
            return along >= left && along < left + width && across > top && across < top + height;
        }
        return across > left && across < left + width && along >= top && along < top + height;
    }
};

PanelRect panelRect(const DoorProfileElement& candidate, bool fullPanel) {
    PanelRect rect;
    // position is the coordinate across a profile and posBegin the one along it, so x and y swap
    // with the direction.
    rect.left = candidate.isVertical() ? candidate.position() : candidate.posBegin();
    rect.top = candidate.isVertical() ? candidate.posBegin() : candidate.position();
    if (fullPanel) {
        rect.width = candidate.profileData()->shirina;
        rect.height = candidate.profileData()->visota;
    } else {
        rect.width = candidate.pictureSize().width();
        rect.height = candidate.pictureSize().height();
    }
    return rect;
}

}  // namespace

DoorData::DoorData(int doorNum) : doorNum_(doorNum) {}

// The value is handed to profiles as makeFrameProfile creates them, so it has to be set before
// addFrames; frame profiles already built are not updated here.
void DoorData::dataSetDepth(int index) {
    depphtAdd_ = index % 2 == 0 ? Data::POLKA_SIZE_3D : 0;
}

// A refused size leaves the previous size, limits and left edge untouched. A width of 300 puts the
// left edge of door 2 at 600.
void DoorData::setDoorSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        return;
    }
    doorWidth_ = width;
    doorHeight_ = height;
    setLimitHeight(height);
    setLimitWidth(width);
    setBeginPos(width * doorNum_);
}

// ---- Frame ----

std::shared_ptr<DoorProfileElement> DoorData::makeFrameProfile(const QString& name) const {
    // For door 1 at 300 x 700 the sides stand at x 300 and 600, each from y 0 to 700, and the
    // rails run from x 300 to 600 at y 0 and y 700.
    const double w = doorWidth_;
    const double h = doorHeight_;
    const double x0 = w * doorNum_;
    std::shared_ptr<DoorProfileElement> profile;
    if (name == LEFT || name == RIGHT) {
        profile = std::make_shared<DoorProfileElement>(name == LEFT ? x0 : x0 + w, 0, h, nullptr, nullptr,
                                                       SchemeElement::VERTICAL);
    } else if (name == UP || name == DOWN) {
        profile = std::make_shared<DoorProfileElement>(name == UP ? 0 : h, x0, x0 + w, nullptr, nullptr,
                                                       SchemeElement::HORYZONTAL);
    } else {
        return nullptr;
    }
    // The name is what frameProfile, applyFrameForm and sizePanel later recognise the profile by.
    profile->setAdditionalName(name);
    profile->setAddDepth(depphtAdd_);
    profile->setFixed(true);
    // The top rail owns the door's top-left panel; the other frame profiles own none.
    profile->setTextureFixed(name != UP);
    return profile;
}

// The top rail and profiles with another name keep their form.
void DoorData::applyFrameForm(DoorProfileElement& profile) {
    const QString name = profile.additionalName();
    if (name == LEFT || name == RIGHT) {
        profile.setProfileSide(name == LEFT);
    } else if (name == DOWN) {
        profile.setDown();
    }
}

void DoorData::addFrames(double widthMm, double heightMm) {
    setDoorSize(Data::toPoints(widthMm), Data::toPoints(heightMm));
    // Has to follow setDoorSize, since the override shifts the bar by the limit width times the
    // door index.
    initOutliner(true, false, VisualSignals::ADD_OUTLINER_DOORS, VisualSignals::REMOVE_OUTLINER_DOORS);

    const auto left = makeFrameProfile(LEFT);
    const auto right = makeFrameProfile(RIGHT);
    const auto up = makeFrameProfile(UP);
    const auto down = makeFrameProfile(DOWN);
    // sizePanel takes the top rail's begin parent as the bound for the height of its panel, so
    // this link is set before chekTextures runs.
    up->setParentBegin(left);
    up->setParentEnd(right);
    if (!Data::tempBitmapData.isNull()) {
        up->profileData()->nazva = Data::tempDoorName;
        up->profileData()->price = Data::tempDoorPrice;
        up->setTexture(Data::tempBitmapData);
    } else {
        // The default picture is never a mirror, whatever infill tag is current.
        up->setTexture(Data::textura, false, true);
    }
    for (const auto& profile : {left, right, up, down}) {
        addElementToArray(profile);
    }
    chekTextures();
    for (const auto& profile : {left, right, down}) {
        applyFrameForm(*profile);
    }
}

std::shared_ptr<DoorProfileElement> DoorData::frameProfile(const QString& name) const {
    for (const Store* store : {&verticalStore(), &horyzontalStore()}) {
        for (const auto& profile : profiles(*store)) {
            if (profile->additionalName() == name) {
                return profile;
            }
        }
    }
    return nullptr;
}

// ---- Overrides ----

void DoorData::initOutliner(bool horyzontal, bool vertical, const QString& addEvent,
                            const QString& removeEvent) {
    SchemeDataHolder::initOutliner(horyzontal, vertical, addEvent, removeEvent);
    outliner().setDelataPosition(static_cast<double>(limitWidth()) * doorNum_);
}

void DoorData::elementOutBorder(const Element& element, double posX, double posY) {
    SchemeDataHolder::elementOutBorder(element, posX, posY);
    Signals::moveSignal.dispatch(Signals::EXIT_FROM_DRAG_AREA, nullptr);
}

// ---- Panels ----

std::vector<std::shared_ptr<DoorProfileElement>> DoorData::profiles(const Store& store) {
    // The result is a separate list that shares ownership, so callers can go on walking it if a
    // store changes meanwhile. Empty records and elements of other kinds fail the cast and are
    // left out.
    std::vector<std::shared_ptr<DoorProfileElement>> found;
    for (const StoreRecord& record : store) {
        auto profile = std::dynamic_pointer_cast<DoorProfileElement>(record.elementValue);
        if (profile && profile->exist()) {
            found.push_back(std::move(profile));
        }
    }
    return found;
}

// The order matters to inheritMaterial, which stops at the first panel that fits: with
// verticalFirst, a vertical owner's panel is preferred to a horizontal one's.
std::vector<std::shared_ptr<DoorProfileElement>> DoorData::panelOwners(bool verticalFirst) const {
    std::vector<std::shared_ptr<DoorProfileElement>> owners;
    const Store* first = verticalFirst ? &verticalStore() : &horyzontalStore();
    const Store* second = verticalFirst ? &horyzontalStore() : &verticalStore();
    for (const Store* store : {first, second}) {
        for (auto& profile : profiles(*store)) {
            if (!profile->textureFixed()) {
                owners.push_back(std::move(profile));
            }
        }
    }
    return owners;
}

void DoorData::chekTextures() {
    // Both passes walk lists of their own: giving a picture sends bus commands.
    for (const auto& owner : panelOwners(true)) {
        // The area covered by pictures is tried first, and the whole panel only when no picture
        // holds the corner. An owner served here can be the source for a later one.
        if (!owner->haveTexture()) {
            inheritMaterial(*owner, false);
        }
        // A corner within the picture-less strip of a panel takes that panel's material.
        if (!owner->haveTexture()) {
            inheritMaterial(*owner, true);
        }
    }
    // Sizing waits until the materials are handed out. Were a panel cut down to a new divider
    // first, the divider's corner would lie on the panel's edge, where holdsCorner fails.
    for (const auto& owner : panelOwners(false)) {
        sizePanel(*owner);
    }
}

void DoorData::inheritMaterial(DoorProfileElement& owner, bool fullPanels) {
    for (const auto& candidate : panelOwners(true)) {
        if (candidate.get() == &owner || !candidate->haveTexture() ||
            !panelRect(*candidate, fullPanels).holdsCorner(owner)) {
            continue;
        }
        owner.setTexture(candidate->bitmapDataDoor(), candidate->isMirror(), false);
        // Name and price are copied into the owner's own record, so the two panels can later be
        // given different materials. The sizes are left to sizePanel.
        owner.profileData()->nazva = candidate->profileData()->nazva;
        owner.profileData()->price = candidate->profileData()->price;
        return;
    }
}

// Take door 0 at 300 x 700 with a horizontal divider at y 400 hanging from the left profile and a
// vertical one at x 120 hanging from the top rail. The top rail's panel then ends at x 120 and y
// 400; without the dividers it would end at 300 and 700.
void DoorData::sizePanel(DoorProfileElement& owner) {
    const Store& across = owner.isHorizontal() ? verticalStore() : horyzontalStore();
    const Store& parallel = owner.isHorizontal() ? horyzontalStore() : verticalStore();
    // Along the owner: up to the first member hanging from it.
    double alongEnd = owner.posEnd();
    for (const StoreRecord& record : across) {
        const SchemeElement* member = record.elementValue.get();
        // Only members that begin at the owner count; one that merely ends on it bounds a panel on
        // the other side.
        if (member && member->exist() && member->parentBegin().get() == &owner) {
            alongEnd = std::min(alongEnd, member->position());
        }
    }
    // Across it: up to the next parallel member hanging from the same parent, within that parent.
    std::shared_ptr<SchemeElement> parent = owner.parentBegin();
    // Covers a top rail without a parent link. If the left profile is not recorded either, the
    // door's limits are used below.
    if (!parent && owner.additionalName() == UP) {
        parent = frameProfile(LEFT);
    }
    double acrossEnd = 0;
    if (parent) {
        acrossEnd = parent->posEnd();
        for (const StoreRecord& record : parallel) {
            const SchemeElement* member = record.elementValue.get();
            if (member && member != &owner && member->exist() && member->parentBegin() == parent &&
                member->position() > owner.position()) {
                acrossEnd = std::min(acrossEnd, member->position());
            }
        }
    } else {
        // A profile whose parent is not known yet reaches the door's edge.
        acrossEnd = owner.isHorizontal() ? limitHeight() : beginPos() + limitWidth();
    }
    // Both values are end coordinates on the board, not lengths. For a horizontal owner the first
    // is an x and the second a y; for a vertical one it is the reverse.
    owner.updateTexture(alongEnd, acrossEnd);
}

// ---- Costs, dimension lines, 3D ----

double DoorData::getDoorProfileSumm() const {
    // Lengths are summed over both stores without regard to panel ownership: a bare 300 x 700
    // frame gives 2 x 700 + 2 x 300 = 2000.
    double total = 0;
    for (const Store* store : {&verticalStore(), &horyzontalStore()}) {
        for (const StoreRecord& record : *store) {
            if (record.elementValue && record.elementValue->exist()) {
                total += record.elementValue->posEnd() - record.elementValue->posBegin();
            }
        }
    }
    return total;
}

std::vector<std::shared_ptr<DoorMaterialElement>> DoorData::panelMaterials() const {
    std::vector<std::shared_ptr<DoorMaterialElement>> materials;
    for (const auto& owner : panelOwners(false)) {
        // The list shares the owners' records, so a change made through it shows on the profile as
        // well.
        materials.push_back(owner->profileData());
    }
    return materials;
}

void DoorData::getDoorMaterials(std::uint32_t index) const {
    CostSignals::counsMaterialSignal.dispatch(CostSignals::DOOR_VECTOR_GET, panelMaterials(), index);
}

void DoorData::updateOutlines() {
    outliner().updateDataLen(verticalStore(), true);
}

void DoorData::moveDoor(double offset) {
    if (!std::isfinite(offset)) {
        return;
    }
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. The fraction is cut towards zero, so -12.7 is kept as -12.
    sideways_ = static_cast<int>(std::clamp(std::trunc(offset), -1e6, 1e6));
    for (const Store* store : {&verticalStore(), &horyzontalStore()}) {
        for (const auto& profile : profiles(*store)) {
            profile->moveSpace(offset);
        }
    }
}
