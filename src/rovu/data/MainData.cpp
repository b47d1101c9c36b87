/*
 * Places the lower end of members on the main board, marks drawers that cross a door joint and
 * sends the carcass quantities to the price model. Positions and extents are in drawing points;
 * the totals go out in millimetres.
 */
#include "rovu/data/MainData.h"

#include "rovu/data/elements/RovuElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"

#include <memory>

// Without a support below, the element keeps its end and its parent.
void MainData::findBottom(double posY, double posX, const Element& element) {
    if (const Element found = bottomSupportAt(posY, posX, element.get())) {
        const bool bottomFrame = found->additionalName() == QLatin1String("down");
        // Positions grow downward, so the plinth is subtracted: on a bottom board at 500 with a
        // plinth of 20 the element ends at 480, while on a shelf at 300 it ends at 300.
        element->setPosEnd(found->position() - (bottomFrame ? cocol() : 0));
        element->setParentEnd(found);
    }
}

void MainData::chekErrorsKorpus() {
    const std::uint32_t doors = Data::doorsNum;
    // Also keeps the division below from dividing by zero.
    if (doors == 0) {
        return;
    }
    const double spacing = Data::toPoints(Data::REAL_WIDHT) / doors;
    // Walks a copy, so a change to the store while notices are set cannot disturb the loop.
    for (const StoreRecord& record : Store(horyzontalStore())) {
        auto drawer = std::dynamic_pointer_cast<RovuElement>(record.elementValue);
        if (!drawer || !drawer->exist() || drawer->element() != RovuElement::YACHIK) {
            continue;
        }
        bool crosses = false;
        // Only inner joints count. Three doors over 300 points give joints at 100 and 200: a
        // drawer from 80 to 150 crosses one, a drawer from 100 to 200 merely touches both. A
        // single door has no joint.
        for (std::uint32_t i = 1; i < doors && !crosses; ++i) {
            crosses = drawer->coversStrictly(i * spacing);
        }
        if (crosses) {
            drawer->addError(DRAWER_JOINT_NOTICE);
        } else {
            drawer->removeError();
        }
    }
}

void MainData::getAllDSP() const {
    if (!Data::hasScale()) {
        return;
    }
    double length = 0;
    double chipboard = 0;
    double bottoms = 0;
    double rails = 0;
    for (const Store* store : {&horyzontalStore(), &verticalStore()}) {
        for (const StoreRecord& record : *store) {
            auto member = std::dynamic_pointer_cast<RovuElement>(record.elementValue);
            if (!member || !member->exist()) {
                continue;
            }
            const double extent = member->posEnd() - member->posBegin();
            length += extent;
            chipboard += member->getSquare();
            if (member->element() == RovuElement::YACHIK) {
                bottoms += member->getDVPsquare();
            }
            if (member->element() == RovuElement::VESHALKA) {
                rails += extent;
            }
        }
    }
    if (Data::USING_COCOL) {
        // The width is already in millimetres and only the plinth needs converting: 2000 by 100
        // adds 200000.
        chipboard += Data::REAL_WIDHT * Data::toMillimetres(cocol());
    }
    CostSignals::countSignal.dispatch(CostSignals::UDATE_DSP_SUM, Data::toMillimetres(length), 0);
    CostSignals::countSignal.dispatch(CostSignals::UDATE_DSP_SQUARE, chipboard, 0);
    CostSignals::countSignal.dispatch(CostSignals::SET_DVP_ALL_SQUARE, bottoms, 0);
    CostSignals::countSignal.dispatch(CostSignals::UDATE_RAIL_SUM, Data::toMillimetres(rails), 0);
}
