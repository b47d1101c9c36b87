#pragma once

#include "rovu/main/Data.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

class ListItem;

// What a fresh start's design holds before the user changes anything: the chipboard, fibreboard
// and profile rows, the unit prices and add-ons and the profile set that the catalogue's arrival
// made current. An opened design takes these wherever its file is silent, so a file opens the same
// after a fresh start and after any other design, and nothing of the design shown before stays.
//
// The static operations make a material or a profile set the design's, so the price model, the 3D
// view, the header and design storage hear of it the same way from the catalogue's arrival, the door
// step and an opened design.
class DesignDefaults {
  public:
    enum class Material { Chipboard, Fibreboard, Profile };

    // The defaults of this run, as the last catalogue arrival left them; empty before one arrived
    // and in local mode (the start pictures, no names, prices of 0).
    static DesignDefaults& fresh();

    // ---- Filled by the catalogue's arrival ----
    // The material's current row at a fresh start; its price is the material's unit price.
    void setRow(Material material, std::shared_ptr<ListItem> row);
    // The profile set at a fresh start; its add-ons are the three add-on prices.
    void setProfileSet(const CatalogueSet& set);
    // A price or add-on of the catalogue itself, by its price command.
    void setPrice(const QString& command, double value);

    // ---- Read by an opened design ----
    // The row current at a fresh start, or null.
    std::shared_ptr<ListItem> row(Material material) const;
    // A unit price or add-on at a fresh start, by its price command; 0 where none was set.
    double price(const QString& command) const;
    const std::optional<CatalogueSet>& profileSet() const { return profileSet_; }

    // Makes every default the design's: each material's price, picture and name, then the profile
    // set, then the catalogue's own prices.
    void apply() const;

    // The material's picture: downloaded from the row's address or, without a row, its start picture.
    static void sendPicture(Material material, const std::shared_ptr<ListItem>& row);
    // The material's name in the header and in the cost texts.
    static void sendName(Material material, const QString& name);
    // The profile set the design's add-ons come from: its title, then the add-ons to the price model.
    static void takeProfileSet(const CatalogueSet& set);
    // Only the title, for a design whose add-ons come with it (empty: not known).
    static void nameProfileSet(const QString& title);

    // The price command of the material's unit price.
    static const QString& priceCommand(Material material);

  private:
    // By Material.
    std::array<std::shared_ptr<ListItem>, 3> rows_;
    std::optional<CatalogueSet> profileSet_;
    std::map<QString, double> prices_;
};
