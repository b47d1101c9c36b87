/*
 * Declares three message buses for costs and the command texts sent over them. A sender dispatches
 * a command constant as the first argument, and the remaining arguments carry the data, so a
 * receiver must compare that text to know what the values mean. The commands are grouped by the
 * bus they belong to. Buses and texts are static inline members, so the whole program shares one
 * instance of each.
 */
#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The buses of the price model: prices and quantities, door panel materials, and cost requests that
// are answered on the same bus before the request returns.
class CostSignals {
  public:
    // There is nothing to instantiate; senders and receivers reach everything through the class
    // name.
    CostSignals() = delete;

    // Command, value, extra (always 0).
    static inline runtime::Signal<QString, double, std::uint32_t> countSignal;
    // Command, the panel materials of one door (shared with the door editor), door index.
    static inline runtime::Signal<QString, std::vector<std::shared_ptr<DoorMaterialElement>>, std::uint32_t>
        counsMaterialSignal;
    // Command, reply command or "", text, number.
    static inline runtime::Signal<QString, QString, QString, double> callbackSignal;

    // countSignal: prices and add-ons.
    static inline const QString SET_DSP_PRICE = QStringLiteral("set dsp price");
    // Several texts are spelled differently from their constants, so use the constant on both ends
    // and never retype the text.
    static inline const QString SET_DVP_PRICE = QStringLiteral("set dvp price");
    static inline const QString SET_PROFILE_PRICE = QStringLiteral("set profile price");
    static inline const QString SET_RAIL_PRICE = QStringLiteral("set rail price");
    static inline const QString SET_DOOR_MULTY = QStringLiteral("set door multy");
    static inline const QString SET_ROVU_MULTY = QStringLiteral("set rovu mylty");
    // This command and SET_CONST_PRICE have similar names but different texts, so a receiver can
    // tell them apart.
    static inline const QString SET_CONSTA_ADD = QStringLiteral("set consta addd");
    static inline const QString SET_CONST_PRICE = QStringLiteral("set const price");
    static inline const QString SET_PERCENT_PRICE = QStringLiteral("set percent price");
    static inline const QString SET_BOX_PRICE = QStringLiteral("set boxx price");

    // countSignal: quantities. The two sums share one text on purpose.
    static inline const QString UDATE_DSP_SQUARE = QStringLiteral("update square dsp");
    // Equal to UDATE_DVP_SUM as a value: a receiver comparing commands cannot tell which of the
    // two was sent, and a chain of comparisons takes the first matching branch for both. Changing
    // one text alone would split them.
    static inline const QString UDATE_DSP_SUM = QStringLiteral("update dvp sum");
    static inline const QString UDATE_DVP_SUM = QStringLiteral("update dvp sum");
    // Separate from UDATE_DVP_SQUARE below, whose text differs, so the two can be handled
    // independently.
    static inline const QString SET_DVP_ALL_SQUARE = QStringLiteral("set dvp all squar");
    static inline const QString UDATE_RAIL_SUM = QStringLiteral("update rail len");
    static inline const QString UDATE_DVP_SQUARE = QStringLiteral("update dvp square");
    static inline const QString UDATE_LEFT_SQUARE = QStringLiteral("updates left pristryka square");
    static inline const QString UDATE_RIGHT_SQUARE = QStringLiteral("updates right pristroyka square");
    static inline const QString UPDATE_LEFT_PRISRTROYKA_PPLKI = QStringLiteral("left pristroyuka polk");
    static inline const QString UPDATE_RIGHT_PRISRTROYKA_PPLKI = QStringLiteral("right pristroyuka polk");
    static inline const QString UDATE_PROFILE_SUM = QStringLiteral("update profile summm");
    static inline const QString CLEAR_DOORS_COST = QStringLiteral("clear all doors data");

    // counsMaterialSignal.
    static inline const QString DOOR_VECTOR_GET = QStringLiteral("get doors vector");
    // Travels with the same argument types as DOOR_VECTOR_GET, so only the command separates the
    // two uses.
    static inline const QString DOOR_VECTOR_FOR_FINAL = QStringLiteral("get door for final");

    // callbackSignal: requests.
    static inline const QString GET_FINAL_STRING = QStringLiteral("get final sstrign");
    // Requests go out on the bus that also carries the answers, so a receiver sees both kinds and
    // must pick by command. The second argument can name the command to answer with.
    static inline const QString GET_DSP_PRICE = QStringLiteral("get dsp price for final");
    static inline const QString GET_DVP_PRICE = QStringLiteral("get dvp final");
    static inline const QString GET_PROFILE_PRICE = QStringLiteral("profile prices");
    static inline const QString GET_RAIL_PRICE = QStringLiteral("get rail priceee");
    static inline const QString GET_ALL_DROOS_FINAL = QStringLiteral("refrash final doors");

    // callbackSignal: answers.
    static inline const QString UPDATE_IN_FINAL = QStringLiteral("update inf fialn");
    // Differs from GET_DSP_PRICE only in its first word, "set" against "get"; if the texts were
    // equal, an answer would look like another request on this bus.
    static inline const QString SET_DSP_IN_FINAL = QStringLiteral("set dsp price for final");
    static inline const QString SET_DVP_IN_FINAL = QStringLiteral("set dvp fin");
    static inline const QString SET_PROFILE_IN_FINAL = QStringLiteral("set profile in final");
    static inline const QString SET_RAIL_IN_FINAL = QStringLiteral("set rail in final");
    static inline const QString SET_DOORS = QStringLiteral("set doors");
};
