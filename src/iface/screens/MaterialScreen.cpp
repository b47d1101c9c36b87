/*
 * Fills two set pickers and one list from the catalogue in Data, and turns a chosen row into
 * price, picture and header name signals. A picker's index is used directly as an index into the
 * matching row collections, so the set names and the rows in Data must keep the same order. Both
 * kinds share the one list, and kind_ remembers which of them its rows count as. Choosing a set
 * clears the other picker, whose own reaction then finds no set and stops there. Tip steps are
 * answered once the screen has come in, and one of them reloads the catalogue.
 */
#include "iface/screens/MaterialScreen.h"

#include "Signals.h"
#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/TipController.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "utils/CostNumber.h"

#include <algorithm>

namespace {

constexpr int kNoticeNoChipboard = 3;

const QString kChipboardKey = QStringLiteral("main");
const QString kFibreboardKey = QStringLiteral("back");

// The set a picker shows, when it is one of the loaded row collections.
const CatalogueRows* chosenSet(const DropDownElement& picker, const std::vector<CatalogueRows>& sets) {
    // The index is -1 while nothing is selected. With 3 sets, index 2 gives the last one and index
    // 3 gives null. The pointer leads into the vector in Data, so use it at once and do not keep
    // it across a reload.
    const int index = picker.picker->selectedIndex();
    return index >= 0 && index < int(sets.size()) ? &sets[std::size_t(index)] : nullptr;
}

}  // namespace

MaterialScreen::MaterialScreen() {
    initializeHeader(QStringLiteral("materials"));
    runtime::ui::ScrollContainer& panel = *this->panel();
    // The pickers and the list go straight into the panel; the content group stays out of sight.
    contentGroup()->setVisible(false);
    // Left out of the layout as well, so that the hidden group takes no room above the pickers.
    contentGroup()->layoutData().includeInLayout = false;

    fibreboard_ = new DropDownElement(Data::getString(kFibreboardKey));
    fibreboard_->picker->setPrompt(Data::getString(kFibreboardKey));
    fibreboard_->setSets(Data::dvpData);
    // The list starts with chipboard rows, so the fibreboard picker must start with nothing
    // selected.
    fibreboard_->picker->setSelectedIndex(-1);
    chipboard_ = new DropDownElement(Data::getString(kChipboardKey));
    chipboard_->picker->setPrompt(Data::getString(kChipboardKey));
    chipboard_->setSets(Data::dspData);
    list_ = new CatalogueList;
    list_->addStyleName(LIST_STYLE);
    panel.addItem(fibreboard_);
    panel.addItem(chipboard_);
    panel.addItem(list_);

    if (!Data::dspDataVector.empty()) {
        list_->showRows(Data::dspDataVector.front());
        chipboard_->picker->setSelectedIndex(0);
    } else {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                              std::make_shared<MessageItem>(kNoticeNoChipboard, true));
    }

    // The reactions are connected after the first rows and selection are set, so building the
    // screen does not run them.
    subscriptions() += chipboard_->picker->changed().add([this] { chipboardSetChosen(); });
    subscriptions() += fibreboard_->picker->changed().add([this] { fibreboardSetChosen(); });
    subscriptions() += list_->changed().add([this] { rowChosen(); });
    subscriptions() += transitionInComplete().add([this] { shown(); });
}

MaterialScreen::~MaterialScreen() = default;

void MaterialScreen::shown() {
    answerTipSteps([this](const QString& step) { onTipStep(step); });
    TipController::tipSignal.dispatch(TipController::MATERIAL_START_TIP, fibreboard_, QString(), QString());
}

void MaterialScreen::onTipStep(const QString& step) {
    if (step == TipController::MATERIAL_2_GET) {
        // The layout is brought up to date first, so the tip points at the control where it now
        // stands.
        layOutNow();
        TipController::tipSignal.dispatch(TipController::MATERIAL_SET, chipboard_, QString(), QString());
    } else if (step == TipController::MATERIAL_3_GET) {
        layOutNow();
        TipController::tipSignal.dispatch(TipController::MATERIAL_SET, list_, QString(), QString());
    } else if (step == TipController::UPDATE_MATERIALS) {
        catalogueReloaded();
    }
}

void MaterialScreen::chipboardSetChosen() {
    if (settingPickers_) {
        return;
    }
    if (const CatalogueRows* rows = chosenSet(*chipboard_, Data::dspDataVector)) {
        list_->showRows(*rows);
        kind_ = Kind::Chipboard;
        // Clearing the other picker can run its reaction, which gets null from chosenSet and
        // leaves the list and kind_ alone. That is what keeps the two reactions from undoing each
        // other.
        fibreboard_->picker->setSelectedIndex(-1);
    }
}

void MaterialScreen::fibreboardSetChosen() {
    if (settingPickers_) {
        return;
    }
    if (const CatalogueRows* rows = chosenSet(*fibreboard_, Data::dvpDataVector)) {
        list_->showRows(*rows);
        kind_ = Kind::Fibreboard;
        chipboard_->picker->setSelectedIndex(-1);
    }
}

void MaterialScreen::rowChosen() {
    const std::shared_ptr<ListItem> row = list_->chosenRow();
    // The list can report a change without a chosen row, and then there is nothing to send.
    if (!row) {
        return;
    }
    // A row without a readable price is no material the design can be costed with.
    const std::optional<double> price = CostNumber::read(row->price);
    if (!price) {
        return;
    }
    // The same row means a different material depending on kind_. A row priced 250 goes out as
    // SET_DSP_PRICE 250 while chipboard is shown, and as SET_DVP_PRICE 250 while fibreboard is;
    // the picture and name commands follow the same choice.
    const bool chipboard = kind_ == Kind::Chipboard;
    CostSignals::countSignal.dispatch(chipboard ? CostSignals::SET_DSP_PRICE : CostSignals::SET_DVP_PRICE,
                                      *price, 0);
    Signals::visualCustom.dispatch(chipboard ? Signals::CHANGE_MATERIAL : Signals::CHANGE_DVP_MATERIAL, row);
    HeaderController::pickerSignal.dispatch(
        chipboard ? HeaderController::CHANGE_DSP_NAME : HeaderController::CHANGE_DVP_NAME, row->title,
        QImage());
}

// The pickers take the new catalogue's sets, and the list its first chipboard set.
void MaterialScreen::catalogueReloaded() {
    // Emptied first, so that no rows of the old catalogue stay when the new one has no chipboard
    // set.
    list_->showRows({});
    settingPickers_ = true;
    fibreboard_->setSets(Data::dvpData);
    fibreboard_->picker->setSelectedIndex(-1);
    chipboard_->setSets(Data::dspData);
    chipboard_->picker->setSelectedIndex(0);
    settingPickers_ = false;
    // Run by hand once the flag is down, because the selection made above was ignored. Without row
    // collections it changes nothing and the list stays empty.
    chipboardSetChosen();
}

void MaterialScreen::changeStrings() {
    chipboard_->setStrings(Data::getString(kChipboardKey));
    chipboard_->picker->setPrompt(Data::getString(kChipboardKey));
    fibreboard_->setStrings(Data::getString(kFibreboardKey));
    fibreboard_->picker->setPrompt(Data::getString(kFibreboardKey));
}

void MaterialScreen::draw() {
    BaseScreen::draw();
    // The list reaches down to just above the foot of the panel.
    panel()->validate();
    // The list's y is only right after the validation above. With a container height of 600 and
    // the list at 120, the list gets 600 - 120 - 10 = 470; a list starting below the foot gets 0
    // instead of a negative height.
    const double height = Data::CONTAINER_HEIGHT - list_->y() - kListBottom;
    if (list_->explicitHeight() != std::max(0.0, height)) {
        list_->setHeight(std::max(0.0, height));
    }
}
