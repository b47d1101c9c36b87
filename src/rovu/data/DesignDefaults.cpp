/*
 * Stores a start's rows, prices and profile set, and sends such values out over the cost, visual,
 * header and save signals. The setters only store; apply sends, through the same static functions
 * that callers can use for values of their own. Prices are keyed by signal command, so the key
 * that finds a price also names its dispatch.
 */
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

// What each material's unit price, picture and name go to the design under.
struct Commands {
    // These are references, so the strings bound in commandsOf must live as long as its static
    // tables.
    const QString& price;
    const QString& picture;
    const QString& name;
};

const Commands& commandsOf(Material material) {
    static const Commands chipboard{CostSignals::SET_DSP_PRICE, Signals::CHANGE_MATERIAL,
                                    HeaderController::CHANGE_DSP_NAME};
    static const Commands fibreboard{CostSignals::SET_DVP_PRICE, Signals::CHANGE_DVP_MATERIAL,
                                     HeaderController::CHANGE_DVP_NAME};
    static const Commands profile{CostSignals::SET_PROFILE_PRICE, Signals::CHANGE_MATERIAL_PROFILE,
                                  HeaderController::CHANGE_PROFILE_NAME};
    return material == Material::Chipboard    ? chipboard
           : material == Material::Fibreboard ? fibreboard
                                              : profile;
}

void sendPrice(const QString& command, double value) {
    CostSignals::countSignal.dispatch(command, value, 0);
}

// The order in which apply sends the materials. A further Material also needs its own branch in
// commandsOf, where anything but the first two falls to profile, and a larger rows_ array.
constexpr Material kMaterials[] = {Material::Chipboard, Material::Fibreboard, Material::Profile};

}  // namespace

DesignDefaults& DesignDefaults::fresh() {
    static DesignDefaults defaults;
    return defaults;
}

const QString& DesignDefaults::priceCommand(Material material) {
    return commandsOf(material).price;
}

// The price is read before the row is moved from, as row is null afterwards. A null row empties
// the slot without touching prices_, and apply then skips that material.
void DesignDefaults::setRow(Material material, std::shared_ptr<ListItem> row) {
    if (row) {
        prices_[priceCommand(material)] = CostNumber::fromText(row->price);
    }
    rows_[static_cast<std::size_t>(material)] = std::move(row);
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
    return rows_[static_cast<std::size_t>(material)];
}

// Looks up without inserting, since apply takes a key's presence to mean that the price was set.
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
        // Presence decides, not value: a price stored as 0 is sent, while one never stored is left
        // out, though price() gives 0 for both.
        if (prices_.count(command) != 0) {
            sendPrice(command, price(command));
        }
    }
}

void DesignDefaults::sendPicture(Material material, const std::shared_ptr<ListItem>& row) {
    Signals::visualCustom.dispatch(commandsOf(material).picture, row);
}

void DesignDefaults::sendName(Material material, const QString& name) {
    HeaderController::pickerSignal.dispatch(commandsOf(material).name, name, QImage());
}

// Reads the add-ons from the given set and not from prices_, so a set that was never stored as a
// default can be made current too.
void DesignDefaults::takeProfileSet(const CatalogueSet& set) {
    nameProfileSet(set.title);
    sendPrice(CostSignals::SET_DOOR_MULTY, CostNumber::fromText(set.door_multy));
    sendPrice(CostSignals::SET_ROVU_MULTY, CostNumber::fromText(set.rovu_multy));
    sendPrice(CostSignals::SET_CONSTA_ADD, CostNumber::fromText(set.consta_add));
}

void DesignDefaults::nameProfileSet(const QString& title) {
    // Assigned before the dispatch, so a handler that reads it finds the new title.
    Data::PROFILE_SET = title;
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_PROFILE_SET, title, QImage());
}
