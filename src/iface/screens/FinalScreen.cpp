/*
 * Builds the column of price editors and keeps it in step with the price model, entirely through
 * signals. The constructor lays out the editors and subscribes; enteredStage then asks for the
 * values, and the answers come back through onCallback and onDoorMaterials while the request is
 * still running, so the subscriptions must exist first. Door lists gather in allDoorMaterals_, and
 * rebuildDoors turns them into editors. Edits travel the other way: a unit price leaves on
 * countSignal, a panel price is written straight into the shared record, and both then have the
 * final text refreshed.
 */
#include "iface/screens/FinalScreen.h"

#include "Signals.h"
#include "iface/elements/HoryzontalGroup.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

#include <cmath>

using C = CostSignals;

namespace {

// The largest number the editor's field can show.
constexpr int largestShown() {
    // Ten to the power of the digit count, less one: with three digits the product is 1000 and the
    // result 999. shownPrice evaluates this as a constant, so a digit count too large for int
    // fails to compile instead of wrapping.
    int largest = 1;
    for (int i = 0; i < HoryzontalGroup::kMaxDigits; ++i) {
        largest *= 10;
    }
    return largest - 1;
}

// The reply travels with the request and names the command under which onCallback expects the
// answer; it stays empty for the door request, whose answers have commands of their own.
void ask(const QString& request, const QString& reply = QString()) {
    C::callbackSignal.dispatch(request, reply, QString(), 0);
}

void refreshFinalText() {
    VisualSignals::signalVisual.dispatch(VisualSignals::UPDATE_FINAL_STRING_ONLY, nullptr);
}

}  // namespace

FinalScreen::FinalScreen() {
    using namespace runtime::ui;
    initializeHeader(QStringLiteral("result"), true, false);
    // Children stack in the order they are added, so the action buttons come before the price
    // editors.
    buildActions();
    mainPrice_ = priceBlock(QStringLiteral("dspPrice"), C::SET_DSP_PRICE);
    dvpPrice_ = priceBlock(QStringLiteral("dvpPrice"), C::SET_DVP_PRICE);
    shtangaPrice_ = priceBlock(QStringLiteral("shtangaPrice"), C::SET_RAIL_PRICE);
    profilePrice_ = priceBlock(QStringLiteral("framePrice"), C::SET_PROFILE_PRICE);

    LayoutGroup& content = *contentGroup();
    content.addChild(groupLabel(QStringLiteral("doorsFill")));
    auto column = std::make_shared<VerticalLayout>();
    column->setHorizontalAlign(HorizontalAlign::Justify);
    // Scales with the screen density: at 200 DPI the gap is 12.
    column->setGap(Data::DPI * 0.06);
    doorsGroup_ = new LayoutGroup;
    doorsGroup_->setLayout(column);
    content.addChild(doorsGroup_);

    subscriptions() += C::callbackSignal.add(this, &FinalScreen::onCallback);
    subscriptions() += C::counsMaterialSignal.add(this, &FinalScreen::onDoorMaterials);
    subscriptions() += C::countSignal.add(this, &FinalScreen::onCount);
    entrance_ = transitionInComplete().add([this] {
        entrance_.disconnect();
        shown();
    });
}

FinalScreen::~FinalScreen() = default;

// Cuts the fraction off instead of rounding: 149.9 shows as 149, and 0.5 as 0. Negative prices
// show as 0. NaN needs the isfinite test, because it would pass the comparison with zero. The
// upper limit is compared while the price is still a double, since converting a value outside the
// range of int is undefined.
int FinalScreen::shownPrice(double price) {
    if (!std::isfinite(price) || price <= 0) {
        return 0;
    }
    constexpr int largest = largestShown();
    return price >= largest ? largest : static_cast<int>(price);
}

void FinalScreen::buildActions() {
    using namespace runtime::ui;
    LayoutGroup& content = *contentGroup();
    if (!Data::mobileMode()) {
        zakazBtn_ = new Button(Data::getString(ORDER_KEY));
        zakazBtn_->addStyleName(ORDER_STYLE);
        subscriptions() += zakazBtn_->triggered().add([this] { dispatchScreenEvent(FORM); });
        // At the touch's beginning: the PDF controller then asks for the click that saves.
        printBtn_ = new Button(Data::getString(PDF_KEY));
        subscriptions() += printBtn_->pressed().add(
            [] { PrinrtSignals::printSignal.dispatch(PrinrtSignals::PRINT_SAVE_LOCAL, nullptr, QString()); });
        content.addChild(zakazBtn_);
        content.addChild(printBtn_);
    } else {
        saveBtn_ = new Button(Data::getString(SAVE_KEY));
        saveBtn_->addStyleName(SAVE_STYLE);
        subscriptions() += saveBtn_->triggered().add([this] { save(); });
        content.addChild(saveBtn_);
    }
}

// The command is captured by value because the editor calls back long after this method has
// returned. The new price is dispatched before the text is refreshed, so that the text is asked
// for after the price has gone out.
HoryzontalGroup* FinalScreen::priceBlock(const QString& captionKey, const QString& command) {
    auto* editor = new HoryzontalGroup(
        [command](HoryzontalGroup& changed) {
            C::countSignal.dispatch(command, changed.currentValue(), 0);
            refreshFinalText();
        },
        kStartPrice, 0, kMaxPrice, Data::MONEY);
    runtime::ui::LayoutGroup& content = *contentGroup();
    content.addChild(groupLabel(captionKey));
    content.addChild(card({editor}));
    return editor;
}

void FinalScreen::changeStrings() {
    const std::pair<runtime::ui::Button*, QString> actions[] = {
        {saveBtn_, SAVE_KEY}, {zakazBtn_, ORDER_KEY}, {printBtn_, PDF_KEY}};
    for (const auto& [button, key] : actions) {
        // Each mode creates its own buttons and leaves the others null, so a language change has
        // to skip those.
        if (button) {
            button->setLabel(Data::getString(key));
        }
    }
    // The door captions name the doors in the new language, and the final view shows the costs
    // in it (the price model, created before this screen, has written them anew).
    rebuildDoors();
    refreshFinalText();
}

void FinalScreen::enteredStage() {
    BaseScreen::enteredStage();
    // Each answer arrives inside its request, so the editors are filled in this order.
    ask(C::GET_DSP_PRICE, C::SET_DSP_IN_FINAL);
    ask(C::GET_RAIL_PRICE, C::SET_RAIL_IN_FINAL);
    ask(C::GET_DVP_PRICE, C::SET_DVP_IN_FINAL);
    ask(C::GET_PROFILE_PRICE, C::SET_PROFILE_IN_FINAL);
    requestDoors();
}

// The flag goes up at the first completed entrance and nothing here takes it down again; from then
// on SET_DOORS refreshes the final text as well.
void FinalScreen::shown() {
    onShow_ = true;
    rebuildDoors();
    AdControllerBase::adSignal.dispatch(AdControllerBase::SHOW_SMART);
}

// Reached from the save button of mobile mode. The text and the image of the second signal go out
// empty.
void FinalScreen::save() {
    Signals::signalData.dispatch(Signals::SHOW_SAVING_PANEL, 0, 0);
    SaveOpenController::savesingal.dispatch(SaveOpenController::OPEN_LOAD_DIALOG, QString(), QImage());
}

// ---- Commands handled ----

void FinalScreen::onCallback(const QString& command, const QString&, const QString&, double number) {
    if (command == C::SET_DSP_IN_FINAL) {
        mainPrice_->setCurrentValue(shownPrice(number));
    } else if (command == C::SET_RAIL_IN_FINAL) {
        shtangaPrice_->setCurrentValue(shownPrice(number));
    } else if (command == C::SET_DVP_IN_FINAL) {
        dvpPrice_->setCurrentValue(shownPrice(number));
    } else if (command == C::SET_PROFILE_IN_FINAL) {
        profilePrice_->setCurrentValue(shownPrice(number));
    } else if (command == C::SET_DOORS) {
        rebuildDoors();
        // The doors asked for in enteredStage arrive before the first entrance has ended: they get
        // their editors, but the final text is left alone.
        if (onShow_) {
            refreshFinalText();
        }
    }
}

void FinalScreen::onDoorMaterials(const QString& command, const DoorPanels& panels, std::uint32_t door) {
    if (command == C::DOOR_VECTOR_FOR_FINAL) {
        // Doors may arrive in any order. Door 2 coming into an empty list makes three entries, and
        // 0 and 1 stay empty until their own lists come.
        if (door >= allDoorMaterals_.size()) {
            allDoorMaterals_.resize(door + 1);
        }
        allDoorMaterals_[door] = panels;
    } else if (command == C::DOOR_VECTOR_GET && differsFromShown(panels, door)) {
        // The door editor reports other records than the ones on show: the price model has
        // taken them already (it hears the door editor first), so it hands the doors over anew.
        requestDoors();
    }
}

// The unit price edits of this screen pass through here too, as they use the same signal, and are
// ignored. With no doors held there is nothing to drop, so no request is made.
void FinalScreen::onCount(const QString& command, double, std::uint32_t) {
    if (command == C::CLEAR_DOORS_COST && !allDoorMaterals_.empty()) {
        requestDoors();
    }
}

// Compares the records by identity and order, not by price. After a panel edit the door editor
// reports the same records with a new price, which counts as no difference, so the editor being
// used is not torn down. A door number beyond the list always differs.
bool FinalScreen::differsFromShown(const DoorPanels& panels, std::uint32_t door) const {
    return door >= allDoorMaterals_.size() || allDoorMaterals_[door] != panels;
}

void FinalScreen::requestDoors() {
    // Doors the price model no longer has must not stay behind.
    allDoorMaterals_.clear();
    ask(C::GET_ALL_DROOS_FINAL);
}

void FinalScreen::rebuildDoors() {
    using namespace runtime::ui;
    // An editor may be the one whose change led here: it goes after this dispatch.
    while (doorsGroup_->numChildren() > 0) {
        // Index 0 each time, because every removal moves the remaining children down. The child
        // must leave its parent here even when its disposal is put off, or the loop would not end.
        runtime::DisplayObject* old = doorsGroup_->getChildAt(0);
        old->removeFromParent();
        if (Toolkit* kit = toolkit()) {
            kit->disposeLater(old);
        } else {
            old->dispose();
        }
    }
    const QString door = Data::getString(QStringLiteral("door"));
    for (std::size_t d = 0; d < allDoorMaterals_.size(); ++d) {
        // Doors are numbered from 1 for the user, so index 0 is captioned №1. A door whose list is
        // empty still gets its caption.
        doorsGroup_->addChild(captionLabel(door + QStringLiteral(" №") + QString::number(d + 1)));
        for (const std::shared_ptr<DoorMaterialElement>& record : allDoorMaterals_[d]) {
            if (!record) {
                continue;
            }
            auto* editor =
                new HoryzontalGroup([this](HoryzontalGroup& changed) { panelPriceChanged(changed); },
                                    shownPrice(record->price), 0, kMaxPrice, Data::MONEY);
            // Ties the editor to the record that panelPriceChanged will write. The editor shares
            // ownership, so the record outlives its removal from allDoorMaterals_ for as long as
            // the editor exists.
            editor->doorMaterialElement = record;
            editor->setEnabled(true);
            doorsGroup_->addChild(captionLabel(record->nazva));
            doorsGroup_->addChild(card({editor}));
        }
    }
}

// The record is written first, because the door sum and the text that follow depend on it. Until
// an edit happens the record keeps its exact price: 149.9 shown as 149 loses its fraction only
// when the user changes it.
void FinalScreen::panelPriceChanged(HoryzontalGroup& editor) {
    if (!editor.doorMaterialElement) {
        return;
    }
    editor.doorMaterialElement->price = editor.currentValue();
    Signals::signalData.dispatch(Signals::UPDATE_SUM_DOORS, 0, 0);
    refreshFinalText();
}
