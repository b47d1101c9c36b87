#include "rovu/data/DesignDefaults.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/ListItem.h"
#include "rovu/signals/CostSignals.h"
#include "utils/CostNumber.h"

#include <QImage>

namespace {

using Material = DesignDefaults::Material;

const QString& pictureCommand(Material material) {
    switch (material) {
        case Material::Chipboard:
            return Signals::CHANGE_MATERIAL;
        case Material::Fibreboard:
            return Signals::CHANGE_DVP_MATERIAL;
        case Material::Profile:
            break;
    }
    return Signals::CHANGE_MATERIAL_PROFILE;
}

const QString& nameCommand(Material material) {
    switch (material) {
        case Material::Chipboard:
            return HeaderController::CHANGE_DSP_NAME;
        case Material::Fibreboard:
            return HeaderController::CHANGE_DVP_NAME;
        case Material::Profile:
            break;
    }
    return HeaderController::CHANGE_PROFILE_NAME;
}

void sendPrice(const QString& command, double value) {
    CostSignals::countSignal.dispatch(command, value, 0);
}

constexpr Material kMaterials[] = {Material::Chipboard, Material::Fibreboard, Material::Profile};

}  // namespace

DesignDefaults& DesignDefaults::fresh() {
    static DesignDefaults defaults;
    return defaults;
}

const QString& DesignDefaults::priceCommand(Material material) {
    switch (material) {
        case Material::Chipboard:
            return CostSignals::SET_DSP_PRICE;
        case Material::Fibreboard:
            return CostSignals::SET_DVP_PRICE;
        case Material::Profile:
            break;
    }
    return CostSignals::SET_PROFILE_PRICE;
}

void DesignDefaults::setRow(Material material, std::shared_ptr<ListItem> row) {
    if (row) {
        prices_[priceCommand(material)] = CostNumber::fromText(row->price);
    }
    (material == Material::Chipboard    ? dsp_
     : material == Material::Fibreboard ? dvp_
                                        : profile_) = std::move(row);
}

void DesignDefaults::setProfileSet(const CatalogueSet& set) {
    profileSet_ = set;
    prices_[CostSignals::SET_DOOR_MULTY] = CostNumber::fromText(set.door_multy);
    prices_[CostSignals::SET_ROVU_MULTY] = CostNumber::fromText(set.rovu_multy);
    prices_[CostSignals::SET_CONSTA_ADD] = CostNumber::fromText(set.consta_add);
}

void DesignDefaults::setPrice(const QString& command, double value) {
    prices_[command] = value;
}

std::shared_ptr<ListItem> DesignDefaults::row(Material material) const {
    return material == Material::Chipboard ? dsp_ : material == Material::Fibreboard ? dvp_ : profile_;
}

double DesignDefaults::price(const QString& command) const {
    const auto found = prices_.find(command);
    return found == prices_.end() ? 0 : found->second;
}

void DesignDefaults::apply() const {
    for (Material material : kMaterials) {
        if (const std::shared_ptr<ListItem> current = row(material)) {
            sendPrice(priceCommand(material), price(priceCommand(material)));
            sendPicture(material, current);
            sendName(material, current->title);
        }
    }
    if (profileSet_) {
        takeProfileSet(*profileSet_);
    }
    for (const QString& command :
         {CostSignals::SET_CONST_PRICE, CostSignals::SET_PERCENT_PRICE, CostSignals::SET_BOX_PRICE}) {
        if (prices_.count(command) != 0) {
            sendPrice(command, price(command));
        }
    }
}

void DesignDefaults::sendPicture(Material material, const std::shared_ptr<ListItem>& row) {
    Signals::visualCustom.dispatch(pictureCommand(material), row);
}

void DesignDefaults::sendName(Material material, const QString& name) {
    HeaderController::pickerSignal.dispatch(nameCommand(material), name, QImage());
}

void DesignDefaults::takeProfileSet(const CatalogueSet& set) {
    nameProfileSet(set.title);
    sendPrice(CostSignals::SET_DOOR_MULTY, CostNumber::fromText(set.door_multy));
    sendPrice(CostSignals::SET_ROVU_MULTY, CostNumber::fromText(set.rovu_multy));
    sendPrice(CostSignals::SET_CONSTA_ADD, CostNumber::fromText(set.consta_add));
}

void DesignDefaults::nameProfileSet(const QString& title) {
    Data::PROFILE_SET = title;
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_PROFILE_SET, title, QImage());
}
