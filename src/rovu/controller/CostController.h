#pragma once

#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class DoorMaterialElement;

// The price model. It gathers the quantities of the design and the unit prices and add-ons of the
// chosen catalogue sets from the cost buses, recomputes the total after every quantity or price, and
// keeps the short breakdown for the header's callout and the detailed cost text for the result step
// and the PDF. Requests on callbackSignal are answered inside their own dispatch.
//
// Amounts are never converted: they print with two decimals followed directly by Data::MONEY.
class TotalButton;

class CostController {
  public:
    CostController();
    ~CostController();
    CostController(const CostController&) = delete;
    CostController& operator=(const CostController&) = delete;

    // ---- What the header shows: the total button and its breakdown callout ----

    // After every recompute: the button's label (the total, two decimals, no currency symbol) and
    // the short breakdown, one entry per line.
    runtime::Signal<QString, QStringList> totalChanged;
    // The button's label; empty until the first recompute.
    const QString& totalText() const { return totalLabel; }
    // The short breakdown, one entry per line; the empty lines between doors are entries too.
    QStringList breakdownLines() const;
    // The total button was pressed: recompute (announced on totalChanged), then the callout shows
    // these lines.
    QStringList openBreakdown();
    // The header's total button and its breakdown label.
    TotalButton& totalButton() const { return *totalButton_; }

    // The design's quantities as last received, in the units the model keeps them.
    struct Quantities {
        double dspTotalSquare = 0;  // mm², main carcass
        double leftSquare = 0;      // mm²
        double rightSquare = 0;     // mm²
        double dvpBackSquare = 0;   // m²
        double dvpAllSquare = 0;    // mm², drawer bottoms
        double railMeters = 0;      // m
        double profileMeters = 0;   // m
        std::uint32_t leftShelves = 0;
        std::uint32_t rightShelves = 0;
    };
    Quantities quantities() const;

  private:
    using DoorPanels = std::vector<std::shared_ptr<DoorMaterialElement>>;

    // One charged panel of a door, as both texts list it.
    struct PricedPanel {
        QString name;
        double area = 0;  // m²
        double cost = 0;
    };

    // Everything one recompute works out, for the two texts.
    struct Figures {
        double mainArea = 0;    // A, m²
        double leftArea = 0;    // L
        double rightArea = 0;   // R
        double drawerArea = 0;  // D
        double backArea = 0;    // B
        double carcass = 0;     // M: chipboard and fibreboard
        double widthAddOn = 0;  // width and fixed add-on of the profile set, as charged
        double extras = 0;      // fixed and proportional add-ons of the catalogue
        double total = 0;       // T
        std::vector<std::vector<PricedPanel>> doors;
    };

    void onCount(const QString& command, double value, std::uint32_t extra);
    void onDoorMaterials(const QString& command, const DoorPanels& panels, std::uint32_t door);
    void onRequest(const QString& command, const QString& reply, const QString& text, double number);
    void onPicker(const QString& command, const QString& name, const QImage& picture);

    void recompute();
    Figures workOutFigures() const;
    QString composeFinalString(const Figures& f) const;
    QString composeDetailString(const Figures& f) const;
    void answer(const QString& reply, const QString& content, double number) const;
    void sendDoorsForFinal() const;

    // Quantities.
    double dsp_total_square = 0;         // mm²
    double left_pristroyka_square = 0;   // mm²
    double right_pristroyka_square = 0;  // mm²
    double dvp_back_square = 0;          // m²; 0 while the back stands against a wall
    double dvp_all_square = 0;           // mm², drawer bottoms
    double rail_total_meters = 0;
    double profile_tota_meters = 0;
    std::uint32_t leftPristroykaPolok = 0;
    std::uint32_t rightPristroykaPolok = 0;

    // Unit prices and add-ons.
    double dsp_cost = 0;       // per m²
    double dvp_cost = 0;       // per m²
    double railCost = 0;       // per m
    double profile_cost = 0;   // per m
    double _door_multy = 0;    // per door
    double _rovu_multy = 0;    // per millimetre of carcass width
    double _consta_add = 0;    // charged only with doors
    double _constPrice = 0;    // fixed add-on of the catalogue
    double _percentPrice = 0;  // fraction: 0.1 adds a tenth
    double _boxPrice = 0;      // kept; no sum uses it

    // For each door, its panels' materials: the very records the door editor and the result step
    // hold, so a price edited there counts at the next recompute.
    std::vector<DoorPanels> allDoorMaterals;

    QString dspMaterialName;
    QString dvpMaterialName;
    QString FINALSTRING;    // short breakdown, for the header callout
    QString DETAIL_STRING;  // detailed text, for the result step and the PDF
    QString totalLabel;

    runtime::ConnectionList connections;
    std::unique_ptr<TotalButton> totalButton_;
};
