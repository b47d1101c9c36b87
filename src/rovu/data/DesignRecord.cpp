/*
 * Collects announced values in one object, with the prices in a second one nested under "price",
 * and adds the state of the live boards when a design is asked for. The setters write into these
 * two objects, and restore replaces both. design works on a copy of the outer object, so the keys
 * it adds do not enter the store. price_ has to stay the object that "price" refers to, or later
 * prices would miss the design.
 */
#include "rovu/data/DesignRecord.h"

#include "rovu/data/DoorData.h"
#include "rovu/data/elements/ImageRecord.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "scheme/SchemeDataHolder.h"
#include "scheme/SchemeElement.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

DesignRecord::DesignRecord()
    : store_(std::make_shared<runtime::amf::Object>()), price_(std::make_shared<runtime::amf::Object>()) {
    store_->set("price", price_);
}

void DesignRecord::restore(const runtime::amf::Object& design) {
    static const std::string_view takenAtWriting[] = {"koef", "leftRound", "rightRound", "vert",
                                                      "left", "right",     "doors"};
    store_ = std::make_shared<runtime::amf::Object>();
    price_ = std::make_shared<runtime::amf::Object>();
    bool pricesSet = false;
    // Sealed members are walked first, so for a name present in both lists the sealed value wins
    // and the dynamic one is dropped by the has check.
    for (const auto* members : {&design.sealedMembers(), &design.dynamicMembers()}) {
        for (const runtime::amf::Member& member : *members) {
            if (std::find(std::begin(takenAtWriting), std::end(takenAtWriting), member.name) !=
                    std::end(takenAtWriting) ||
                store_->has(member.name)) {
                continue;
            }
            if (member.name == "price") {
                if (const std::shared_ptr<runtime::amf::Object> prices = member.value.toObject()) {
                    // Copied so that later setPrice calls do not write into the object being
                    // restored from. A "price" that is no object leaves the new empty one in
                    // place.
                    price_ = std::make_shared<runtime::amf::Object>(*prices);
                }
                store_->set("price", price_);
                pricesSet = true;
            } else {
                store_->set(member.name, member.value);
            }
        }
    }
    if (!pricesSet) {
        store_->set("price", price_);
    }
}

void DesignRecord::setText(std::string_view key, const QString& value) {
    store_->set(key, value.toStdString());
}

void DesignRecord::setFlag(std::string_view key, bool on) {
    store_->set(key, on);
}

void DesignRecord::setPicture(std::string_view key, const QImage& picture) {
    store_->set(key,
                picture.isNull() ? runtime::amf::Value(nullptr) : ImageRecord::fromImage(picture).toAmf());
}

void DesignRecord::setPrice(std::string_view key, double value) {
    price_->set(key, numberText(value).toStdString());
}

const std::vector<DesignRecord::PriceKey>& DesignRecord::priceKeys() {
    static const std::vector<PriceKey> keys = {
        {CostSignals::SET_DSP_PRICE, "dsp_cost"},          {CostSignals::SET_RAIL_PRICE, "rail_cost"},
        {CostSignals::SET_DVP_PRICE, "dvp_cost"},          {CostSignals::SET_PROFILE_PRICE, "profile_cost"},
        {CostSignals::SET_DOOR_MULTY, "_door_multy"},      {CostSignals::SET_ROVU_MULTY, "_rovu_multy"},
        {CostSignals::SET_CONSTA_ADD, "_consta_add"},      {CostSignals::SET_CONST_PRICE, "_constPrice"},
        {CostSignals::SET_PERCENT_PRICE, "_percentPrice"}, {CostSignals::SET_BOX_PRICE, "_boxPrice"},
    };
    return keys;
}

// QString::number ignores the user's locale, so the separator is a point: 12.50 becomes "12.5".
QString DesignRecord::numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A null board still gives a vector with its type name and no items, so the design's keys keep
// their type when a board is gone.
runtime::amf::Value DesignRecord::memberVector(SchemeDataHolder* board, int doorNum) {
    auto vector = std::make_shared<runtime::amf::ObjectVector>();
    vector->typeName = RovuElementData::ALIAS.toStdString();
    if (!board) {
        return vector;
    }
    for (const Store* store : {&board->verticalStore(), &board->horyzontalStore()}) {
        for (const StoreRecord& entry : *store) {
            if (!entry.elementValue) {
                continue;
            }
            const std::shared_ptr<RovuElementData> record = entry.elementValue->serializData();
            // The default of -1 leaves the door number in the record as the member supplied it.
            if (doorNum >= 0) {
                record->doorNum = doorNum;
            }
            vector->items.push_back(record->toAmf());
        }
    }
    return vector;
}

runtime::amf::Value DesignRecord::design() const {
    auto design = std::make_shared<runtime::amf::Object>(*store_);
    design->set("koef", Data::KOEF);
    design->set("leftRound", Data::LEFT_PRYSTROYKA_ROUND);
    design->set("rightRound", Data::RIGHT_PRISTROYKA_ROUND);
    // The temporary shared pointer from lock lives until the end of the statement, which keeps the
    // board alive while memberVector reads it.
    design->set("vert", memberVector(main_.lock().get()));
    design->set("left", memberVector(left_.lock().get()));
    design->set("right", memberVector(right_.lock().get()));
    auto doors = std::make_shared<runtime::amf::Array>();
    for (const auto& kept : doors_) {
        const std::shared_ptr<SchemeDataHolder> board = kept.lock();
        // A destroyed door leaves no gap: if doors 0 and 2 of three remain, they become entries 0
        // and 1, while their records still carry 0 and 2.
        if (!board) {
            continue;
        }
        const auto* door = dynamic_cast<const DoorData*>(board.get());
        doors->dense.push_back(memberVector(board.get(), door ? door->doorNum() : 0));
    }
    design->set("doors", doors);
    return design;
}
