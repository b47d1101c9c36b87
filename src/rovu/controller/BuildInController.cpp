/*
 * Keeps the on/off state of the niche sides, back wall, side extensions and plinth, and turns each
 * change command into the commands other parts of the program act on. onBuildIn stores the flag,
 * mirrors some of them into Data, dispatches the follow-up and ends in save, which writes the five
 * niche switches to the design record. onData handles the plinth height, which arrives on a
 * different bus and is not saved here.
 */
#include "rovu/controller/BuildInController.h"

#include "Signals.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"

#include <QImage>

#include <cmath>

using B = BuildInSizeSignals;

BuildInController::BuildInController() : cocolOn_(Data::USING_COCOL), cocolHeight_(Data::COCOL_DEFAULT) {
    buses_ += B::biildinSignal.add(this, &BuildInController::onBuildIn);
    buses_ += Signals::signalData.add(this, &BuildInController::onData);
    // Writes the starting values, so the record is given all five switches before any command
    // arrives.
    save();
}

BuildInController::~BuildInController() = default;

void BuildInController::onBuildIn(const QString& command, bool flag) {
    // The plain and the "uploaded" form of a command are handled alike here and for the other
    // sides.
    if (command == B::CHANGE_DOWN || command == B::CHANGE_DOWN_UPLOADED) {
        down_ = flag;
        // This goes out on the bus that onBuildIn itself hears. The field is set first, so a
        // listener asking down() gets the new value.
        B::biildinSignal.dispatch(B::DATA_SET_DOWN, flag);
    } else if (command == B::CHANGE_UP || command == B::CHANGE_UP_UPLOADED) {
        up_ = flag;
        B::biildinSignal.dispatch(B::DATA_SET_UP, flag);
    } else if (command == B::CHANGE_LEFT || command == B::CHANGE_LEFT_UPLOADED) {
        left_ = flag;
        B::biildinSignal.dispatch(B::DATA_SET_LEFT, flag);
    } else if (command == B::CHANGE_RIGHT || command == B::CHANGE_RIGHT_UPLOADED) {
        right_ = flag;
        B::biildinSignal.dispatch(B::DATA_SET_RIGHT, flag);
    } else if (command == B::CHANGE_BACK || command == B::CHANGE_BACK_UPLOADED) {
        back_ = flag;
        B::biildinSignal.dispatch(B::USE_BACK, flag);
        // A wardrobe using the niche's back needs no panel, so its area is 0. Otherwise it is sent
        // in square metres: 2400 by 1800 gives 4.32. The cast keeps the fraction, which integer
        // division would cut to 4.
        CostSignals::countSignal.dispatch(CostSignals::UDATE_DVP_SQUARE,
                                          flag ? 0 : double(Data::REAL_HEIGHT) * Data::REAL_WIDHT / 1000000,
                                          0);
    } else if (command == B::CLEAR_PRISTROYKI) {
        // The carcass was redrawn, re-deepened or cleared for a load: its frame is new and not built
        // in, so the switches follow it, and screen, price, 3D view and record agree again.
        leftPristroyka_ = false;
        rightPristroyka_ = false;
        Data::BUILD_LEFT_PRYSTROYKA = false;
        Data::BUILD_RIGHT_PRISTROYKA = false;
        B::biildinSignal.dispatch(B::SCREEN_LEFT_PRIST_CHANGE, false);
        B::biildinSignal.dispatch(B::SCREEN_RIGHT_PRIST_CHANGE, false);
        // Cleared before the save below, so the record receives "false" for all five.
        down_ = up_ = left_ = right_ = back_ = false;
        B::biildinSignal.dispatch(B::USE_BACK, false);
    } else if (command == B::CHANGE_LEFT_PRISTRYKA) {
        leftPristroyka_ = flag;
        Data::BUILD_LEFT_PRYSTROYKA = flag;
        Signals::signalData.dispatch(flag ? Signals::ADD_PRISTROYKA_LEFT : Signals::REMOVE_PRISTROYKA_LEFT, 0,
                                     0);
    } else if (command == B::CHANGE_RIGHT_PRISTRYKA) {
        rightPristroyka_ = flag;
        Data::BUILD_RIGHT_PRISTROYKA = flag;
        Signals::signalData.dispatch(flag ? Signals::ADD_PRISTROYKA_RIGHT : Signals::REMOVE_PRISTROYKA_RIGHT,
                                     0, 0);
    } else if (command == B::CHANGE_COCOL_ENABLE) {
        cocolOn_ = flag;
        Data::USING_COCOL = flag;
        // Switching off sends 0 but keeps cocolHeight_: with a height of 100, off sends 0 and on
        // sends 100 again.
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, flag ? cocolHeight_ : 0, 0);
    } else {
        // Commands not handled above leave without saving; the bus also carries the commands
        // dispatched here.
        return;
    }
    save();
}

void BuildInController::onData(const QString& command, double a, double) {
    // A negative, infinite or not-a-number height is ignored and the last good one stays. Zero is
    // accepted.
    if (command != Signals::DATA_SET_COCOL || !std::isfinite(a) || a < 0) {
        return;
    }
    cocolHeight_ = a;
    // The shared value is whole, cut towards zero: 80.7 becomes 80 here, while cocolHeight_ keeps
    // 80.7.
    Data::REAL_COCOL = static_cast<int>(a);
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, a, 0);
}

void BuildInController::save() const {
    const auto text = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    auto& bus = SaveOpenController::savesingal;
    // All five are written each time, whichever switch changed. The image argument is unused by
    // these records, so an empty one fills its place.
    bus.dispatch(SaveOpenController::SAVE_BUILD_IN_DOWN, text(down_), QImage());
    bus.dispatch(SaveOpenController::SAVE_BUILD_IN_UP, text(up_), QImage());
    bus.dispatch(SaveOpenController::SAVE_BUILD_IN_LEFT, text(left_), QImage());
    bus.dispatch(SaveOpenController::SAVE_BUILD_IN_RIGHT, text(right_), QImage());
    bus.dispatch(SaveOpenController::SAVE_USE_BACK, text(back_), QImage());
}
