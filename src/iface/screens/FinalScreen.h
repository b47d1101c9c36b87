#pragma once

#include "iface/screens/BaseScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

class DoorMaterialElement;
class HoryzontalGroup;
namespace runtime::ui {
class Button;
class LayoutGroup;
}  // namespace runtime::ui

// Step 6, the result: the editing column beside the final view. It shows the design's four unit
// prices (chipboard, fibreboard, hanging rail, door profile) and the price of every door panel as
// numeric editors; a change goes to the price model at once and the final view's cost text is
// asked for again. Its actions end a design: in mobile mode a save button that opens the frame's
// save panel, otherwise an order button (the screen event FORM) and a button that saves a PDF.
//
// When it reaches the stage it asks the price model for the four prices and every door's panel
// records; the model answers inside each request. The panel records are the ones the door boards
// and the price model hold, so a panel edit writes the record's price and asks the door editor to
// report the doors again. When the doors are replaced while the step is on show (a design opened,
// the doors dropped), the door editors are rebuilt from the price model at once, so no edit ever
// goes to a record the design no longer has. Nothing of the design is kept here.
class FinalScreen : public BaseScreen {
  public:
    using DoorPanels = std::vector<std::shared_ptr<DoorMaterialElement>>;

    // Screen event: the order form.
    static inline const QString FORM = QStringLiteral("form");
    // Text keys and style names of the actions.
    static inline const QString ORDER_KEY = QStringLiteral("order");
    static inline const QString PDF_KEY = QStringLiteral("save_pdf");
    static inline const QString SAVE_KEY = QStringLiteral("save");
    static inline const QString ORDER_STYLE = QStringLiteral("3d button");
    static inline const QString SAVE_STYLE = QStringLiteral("blue btn");
    // Every price editor runs from 0 to kMaxPrice; the unit prices show kStartPrice until the
    // price model's answers arrive.
    static constexpr int kMaxPrice = 10000;
    static constexpr int kStartPrice = 222;

    FinalScreen();
    ~FinalScreen() override;

    // A price as its editor shows it: the whole part, 0 for an unset (not finite) price, and never
    // beyond what the editor's field can hold.
    static int shownPrice(double price);

    HoryzontalGroup& mainPrice() const { return *mainPrice_; }
    HoryzontalGroup& dvpPrice() const { return *dvpPrice_; }
    HoryzontalGroup& shtangaPrice() const { return *shtangaPrice_; }
    HoryzontalGroup& profilePrice() const { return *profilePrice_; }
    runtime::ui::LayoutGroup& doorsGroup() const { return *doorsGroup_; }
    const std::vector<DoorPanels>& allDoorMaterals() const { return allDoorMaterals_; }
    // Null where the mode does not show them.
    runtime::ui::Button* zakazBtn() const { return zakazBtn_; }
    runtime::ui::Button* printBtn() const { return printBtn_; }
    runtime::ui::Button* saveBtn() const { return saveBtn_; }

  protected:
    void changeStrings() override;
    void enteredStage() override;

  private:
    void buildActions();
    HoryzontalGroup* priceBlock(const QString& captionKey, const QString& command);
    void shown();

    void onCallback(const QString& command, const QString& reply, const QString& text, double number);
    void onDoorMaterials(const QString& command, const DoorPanels& panels, std::uint32_t door);
    void onCount(const QString& command, double value, std::uint32_t extra);
    // Whether the door editor's list for a door is not the one the editors stand for.
    bool differsFromShown(const DoorPanels& panels, std::uint32_t door) const;
    void requestDoors();
    void rebuildDoors();
    void panelPriceChanged(HoryzontalGroup& editor);
    void save();

    HoryzontalGroup* mainPrice_ = nullptr;
    HoryzontalGroup* dvpPrice_ = nullptr;
    HoryzontalGroup* shtangaPrice_ = nullptr;
    HoryzontalGroup* profilePrice_ = nullptr;
    runtime::ui::LayoutGroup* doorsGroup_ = nullptr;
    runtime::ui::Button* zakazBtn_ = nullptr;
    runtime::ui::Button* printBtn_ = nullptr;
    runtime::ui::Button* saveBtn_ = nullptr;
    // By door number: each door's panel records, shared with the door boards and the price model.
    std::vector<DoorPanels> allDoorMaterals_;
    // Heard once: the first completed entrance.
    runtime::ScopedConnection entrance_;
    // Set once the step is on show: doors that come after that (a door fade ending, doors replaced)
    // change the breakdown beside it too.
    bool onShow_ = false;
};
