/*
 * Keeps the shelves of a side extension in one style, sends its area to the price model and shows
 * or hides its members. The style flag is shared: setRound and setKvadra store it, and
 * getPristroykaCost applies it again to members added since.
 */
#include "rovu/data/PristroykaData.h"

#include "rovu/data/elements/RovuElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"

#include <memory>

namespace {

// Gives null for a record of another type and for a member that no longer exists, so callers need
// one test.
std::shared_ptr<RovuElement> rovuMember(const StoreRecord& record) {
    auto member = std::dynamic_pointer_cast<RovuElement>(record.elementValue);
    return member && member->exist() ? member : nullptr;
}

}  // namespace

int PristroykaData::getPolkiNumber() const {
    return static_cast<int>(horyzontalStore().size());
}

void PristroykaData::getPristroykaCost(bool isLeft) {
    double area = 0;
    for (const StoreRecord& record : Store(horyzontalStore())) {
        if (auto member = rovuMember(record)) {
            area += member->getSquare();
            if (isRound) {
                member->setRound(isLeft);
            } else {
                member->setKvadra();
            }
        }
    }
    // The back panel is added once, as height by width in millimetres: 2000 by 300 adds 600000. An
    // empty board sends 0, which clears its former area.
    if (!horyzontalStore().empty()) {
        area += Data::toMillimetres(limitHeight()) * Data::toMillimetres(limitWidth());
    }
    CostSignals::countSignal.dispatch(
        isLeft ? CostSignals::UDATE_LEFT_SQUARE : CostSignals::UDATE_RIGHT_SQUARE, area, 0);
}

void PristroykaData::setRound(bool isLeft) {
    isRound = true;
    for (const StoreRecord& record : Store(horyzontalStore())) {
        if (auto member = rovuMember(record)) {
            member->setRound(isLeft);
        }
    }
}

void PristroykaData::setKvadra(bool) {
    isRound = false;
    for (const StoreRecord& record : Store(horyzontalStore())) {
        if (auto member = rovuMember(record)) {
            member->setKvadra();
        }
    }
}

// Covers both stores, uprights included, and walks copies so that hiding a member cannot upset the
// loop.
void PristroykaData::hide(bool hidden) {
    for (const Store* store : {&horyzontalStore(), &verticalStore()}) {
        for (const StoreRecord& record : Store(*store)) {
            if (auto member = rovuMember(record)) {
                member->hide(hidden);
            }
        }
    }
}
