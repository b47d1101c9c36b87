#include "iface/screens/DoorScreen.h"

#include "Signals.h"
#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/newtheme/ControlShadow.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/DesignDefaults.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/CostSignals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"
#include "utils/CostNumber.h"

namespace {

// Picker index 0 stands for this many doors, so index and count differ by 2: index 1 means three
// doors, index 2 means four.
constexpr std::uint32_t kFewestDoors = 2;
constexpr std::uint32_t kMostDoors = 4;
constexpr double kListWidthShare = 0.6;

const QString kCountField = QStringLiteral("text");
const QString kProfileKey = QStringLiteral("frame");
const QString kProfilePromptKey = QStringLiteral("frameSelect");
const QString kInfillKey = QStringLiteral("section");
const QString kInfillPromptKey = QStringLiteral("doorSelect");
const QString kMountKey = QStringLiteral("mount");

// The index of the design's profile set among the loaded sets, or -1 when it is none of them.
int designProfileSet() {
    for (std::size_t i = 0; i < Data::profilesData.size() && i < Data::profilesDataVector.size(); ++i) {
        if (!Data::PROFILE_SET.isEmpty() && Data::profilesData[i].title == Data::PROFILE_SET) {
            return int(i);
        }
    }
    return -1;
}

// The index a picker shows, when it names one of the loaded row collections; else -1.
int loadedIndex(const runtime::ui::PickerList& picker, const std::vector<CatalogueRows>& sets) {
    // The upper bound matters because the pickers are filled from the set descriptions while the
    // rows sit in a separate vector, which may be shorter.
    const int index = picker.selectedIndex();
    return index >= 0 && index < int(sets.size()) ? index : -1;
}

void sendData(const QString& command, double a, double b = 0) {
    Signals::signalData.dispatch(command, a, b);
}

}  // namespace

DoorScreen::DoorScreen() {
    initializeHeader(QStringLiteral("doors"));
    panel()->setHasElasticEdges(false);
    build();

    // Every visit starts with the first infill set and the doors at home; the pickers show what the
    // design holds and the brush stays as it is. Showing the step sends no price, material or count.
    if (!Data::doorsDataVector.empty()) {
        list_->showRows(Data::doorsDataVector.front());
    }
    showBrush();
    buildSliderColumn();
    resetSliders();
    subscriptions() += list_->changed().add([this] { rowChosen(); });
    subscriptions() += transitionInComplete().add([this] { shown(); });
}

DoorScreen::~DoorScreen() = default;

void DoorScreen::build() {
    using namespace runtime::ui;
    runtime::ui::LayoutGroup& content = *contentGroup();

    count_ = new PickerList;
    count_->addStyleName(COUNT_STYLE);
    count_->setLabelField(kCountField);
    QVariantList counts;
    for (std::uint32_t doors = kFewestDoors; doors <= kMostDoors; ++doors) {
        counts.append(QVariantMap{{kCountField, QString::number(doors)}});
    }
    count_->setDataProvider(std::make_shared<ListCollection>(std::move(counts)));
    // The count the doors are mounted with, so pressing mount again mounts as many.
    const bool countShown = Data::doorsNum >= kFewestDoors && Data::doorsNum <= kMostDoors;
    count_->setSelectedIndex(countShown ? int(Data::doorsNum - kFewestDoors) : -1);
    mount_ = new Button;
    mount_->addStyleName(BLUE_BUTTON_STYLE);
    mount_->setLabel(Data::getString(kMountKey));
    countRow_ = row({count_, mount_});

    auto tool = [this](const QString& picture, const QString& command) {
        auto* button = new Button;
        button->setDefaultIcon(pictureIcon(picture, kToolSide));
        button->setDropShadow(controlShadow());
        // Armed by a finger that then drags the profile: nothing for the keyboard to do with it.
        button->setFocusable(false);
        // On the touch's beginning, so the same finger goes on to place the profile.
        subscriptions() += button->pressed().add([this, command] {
            sendData(command, 0);
            resetSliders();
        });
        return button;
    };
    vertical_ = tool(QStringLiteral("vertical"), Signals::DATA_ADD_VERTICAL_DOOR);
    horizontal_ = tool(QStringLiteral("horizontal"), Signals::DATA_ADD_HORYZONTAL_DOOR);

    profile_ = new DropDownElement(Data::getString(kProfileKey));
    profile_->picker->setPrompt(Data::getString(kProfilePromptKey));
    infill_ = new DropDownElement(Data::getString(kInfillKey));
    infill_->picker->setPrompt(Data::getString(kInfillPromptKey));
    infill_->setSets(Data::doorsData);
    profile_->setSets(Data::profilesData);
    profile_->picker->setSelectedIndex(designProfileSet());

    list_ = new CatalogueList;
    list_->addStyleName(LIST_STYLE);
    list_->setSize(Data::TABS_WIDTH * kListWidthShare, Data::CONTAINER_HEIGHT);
    auto* listRow = new LayoutGroup;
    auto listLine = std::make_shared<HorizontalLayout>();
    listLine->setHorizontalAlign(HorizontalAlign::Left);
    listRow->setLayout(listLine);
    listRow->addChild(list_);

    content.addChild(groupLabel(QStringLiteral("label_doors_many")));
    content.addChild(countRow_);
    content.addChild(groupLabel(QStringLiteral("label_add_section")));
    content.addChild(row({vertical_, horizontal_}));
    content.addChild(groupLabel(QStringLiteral("label_fill_materials")));
    content.addChild(profile_);
    content.addChild(infill_);
    content.addChild(listRow);

    column_ = new LayoutGroup;
    auto columnLayout = std::make_shared<VerticalLayout>();
    columnLayout->setGap(kColumnGap);
    columnLayout->setHorizontalAlign(HorizontalAlign::Justify);
    column_->setLayout(columnLayout);
    addChild(column_);

    subscriptions() += count_->changed().add([this] { countChosen(); });
    subscriptions() += mount_->triggered().add([this] { mountPressed(); });
    subscriptions() += infill_->picker->changed().add([this] { infillSetChosen(); });
    subscriptions() += profile_->picker->changed().add([this] { profileSetChosen(); });
    // The design's set, shown in the picker from the start, is chosen again to see its profiles.
    subscriptions() += profile_->picker->closed().add([this] {
        if (kind_ != Kind::Profile) {
            showProfileSet();
        }
    });
}

// The handler for the tip steps is in place before the first tip is sent, so a step that follows
// at once is already answered.
void DoorScreen::shown() {
    answerTipSteps([this](const QString& step) { onTipStep(step); });
    TipController::tipSignal.dispatch(TipController::DOORS_START_TIP, countRow_, QString(), QString());
    AdControllerBase::adSignal.dispatch(AdControllerBase::SHOW_BANNER);
}

// Each step is answered with the control that its tip should point at. The signal also carries the
// news of a reloaded catalogue, which gets no tip but refills the pickers.
void DoorScreen::onTipStep(const QString& step) {
    auto answer = [](runtime::DisplayObject* anchor) {
        TipController::tipSignal.dispatch(TipController::DOORS_SET, anchor, QString(), QString());
    };
    if (step == TipController::DOORS_2_GET) {
        // A tip needs the anchor's current position, so the layout is brought up to date before
        // the answer.
        layOutNow();
        answer(profile_);
    } else if (step == TipController::DOORS_3_GET) {
        answer(infill_);
    } else if (step == TipController::DOORS_4_GET) {
        answer(vertical_);
    } else if (step == TipController::DOORS_5_GET) {
        layOutNow();
        answer(list_);
    } else if (step == TipController::UPDATE_MATERIALS) {
        catalogueReloaded();
    }
}

void DoorScreen::countChosen() {
    const int index = count_->selectedIndex();
    // A cleared picker reports -1; the last valid count is then kept.
    if (index >= 0) {
        Data::doorsNum = kFewestDoors + std::uint32_t(index);
    }
}

// The sliders are rebuilt after the command, because buildSliderColumn reads the number of mounted
// doors that the command brings about.
void DoorScreen::mountPressed() {
    // The door editor mounts doorsNum doors; the count in the command is not read.
    sendData(Signals::DOOR_CREATE, kFewestDoors);
    buildSliderColumn();
}

// Puts an infill set in the list and clears the profile picker. Clearing may call profileSetChosen
// in turn, which stops at its index check because -1 names no set, so the two handlers do not undo
// each other.
void DoorScreen::infillSetChosen() {
    if (settingPickers_) {
        return;
    }
    const int index = loadedIndex(*infill_->picker, Data::doorsDataVector);
    if (index < 0) {
        return;
    }
    list_->showRows(Data::doorsDataVector[std::size_t(index)]);
    kind_ = Kind::Infill;
    profile_->picker->setSelectedIndex(-1);
    resetSliders();
}

void DoorScreen::profileSetChosen() {
    if (showProfileSet()) {
        DesignDefaults::takeProfileSet(Data::profilesData[std::size_t(profile_->picker->selectedIndex())]);
    }
}

bool DoorScreen::showProfileSet() {
    if (settingPickers_) {
        return false;
    }
    const int index = loadedIndex(*profile_->picker, Data::profilesDataVector);
    if (index < 0 || std::size_t(index) >= Data::profilesData.size()) {
        return false;
    }
    list_->showRows(Data::profilesDataVector[std::size_t(index)]);
    kind_ = Kind::Profile;
    infill_->picker->setSelectedIndex(-1);
    return true;
}

// Sends the chosen row as an infill or as a profile, depending on which picker filled the list. An
// infill's price and name are only stored as the brush in Data, while a profile's price goes
// straight to the cost model. With no row chosen, nothing is sent and the doors stay where they
// are.
void DoorScreen::rowChosen() {
    const std::shared_ptr<ListItem> row = list_->chosenRow();
    if (!row) {
        return;
    }
    const double price = CostNumber::fromText(row->price);
    if (kind_ == Kind::Infill) {
        Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_DOOR, row);
        Data::tempDoorPrice = price;
        Data::tempDoorName = row->title;
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DOOR_NAME, row->title, QImage());
    } else {
        Signals::visualCustom.dispatch(Signals::CHANGE_MATERIAL_PROFILE, row);
        CostSignals::countSignal.dispatch(CostSignals::SET_PROFILE_PRICE, price, 0);
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_PROFILE_NAME, row->title, QImage());
    }
    resetSliders();
}

// The pickers take the new catalogue's sets (its arrival made its first profile set the design's);
// the list shows its first infill set.
void DoorScreen::catalogueReloaded() {
    settingPickers_ = true;
    profile_->setSets(Data::profilesData);
    infill_->setSets(Data::doorsData);
    infill_->picker->setSelectedIndex(0);
    settingPickers_ = false;
    if (loadedIndex(*infill_->picker, Data::doorsDataVector) < 0) {
        // No infill set any more: nothing of the old catalogue stays on show.
        list_->showRows({});
        kind_ = Kind::Infill;
        resetSliders();
    } else {
        infillSetChosen();
    }
    settingPickers_ = true;
    profile_->picker->setSelectedIndex(designProfileSet());
    settingPickers_ = false;
}

void DoorScreen::showBrush() {
    // Marked in the list when it is one of the rows on show; marking it chooses nothing.
    for (int i = 0; i < list_->dataProvider()->length(); ++i) {
        const std::shared_ptr<ListItem> row = list_->rowAt(i);
        if (row && row->title == Data::tempDoorName && !Data::tempDoorName.isEmpty()) {
            list_->setSelectedIndex(i);
            return;
        }
    }
}

void DoorScreen::buildSliderColumn() {
    using namespace runtime::ui;
    for (DisplayObject* child : column_->items()) {
        column_->removeChild(child);
        if (toolkit()) {
            toolkit()->disposeLater(child);
        } else {
            child->dispose();
        }
    }
    sliders_.clear();
    reset_ = nullptr;
    const int n = Data::doorsMounted;
    if (n < 1) {
        return;
    }
    const double w = Data::toPoints(Data::REAL_WIDHT) / n;
    for (int k = 0; k < n; ++k) {
        auto* slider = new Slider;
        slider->setName(QString::number(k));
        slider->setCustomThumbStyleName(THUMB_STYLE);
        slider->setCustomMinimumTrackStyleName(TRACK_STYLE);
        slider->setCustomMaximumTrackStyleName(TRACK_STYLE);
        // The slider's own signal: it goes with the slider when the column is built anew.
        slider->changed().add([k, slider] { sendData(Signals::MOVE_DOOR, k, slider->value()); });
        const bool first = k == 0;
        const bool last = k == n - 1;
        // The first door stays right of its place, the last left of it; one door counts as the first.
        slider->setRange(first ? kOuterDoorHome : -w, first ? w : last ? -kOuterDoorHome : w);
        slider->setValue(first ? kOuterDoorHome : last ? -kOuterDoorHome : 0);
        column_->addChild(slider);
        sliders_.push_back(slider);
    }
    reset_ = new Button;
    reset_->addStyleName(BLUE_BUTTON_STYLE);
    reset_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::revert));
    reset_->triggered().add([this] { resetSliders(); });
    column_->addChild(reset_);
}

// Sends every door home, with one move command each. A first door at 30 goes to 4, and its
// slider's handler sends the move; one already at 4 stays there and raises no change, so the
// command is sent here instead. This also reaches doors whose slider and drawing may differ, as
// after a new material or split tool.
void DoorScreen::resetSliders() {
    for (std::size_t k = 0; k < sliders_.size(); ++k) {
        runtime::ui::Slider& slider = *sliders_[k];
        const double before = slider.value();
        // Each range turns 0 into its door's home offset.
        slider.setValue(0);
        if (slider.value() == before) {
            // Unmoved, so unannounced: the door is sent home all the same.
            sendData(Signals::MOVE_DOOR, double(k), slider.value());
        }
    }
}

void DoorScreen::changeStrings() {
    infill_->setStrings(Data::getString(kInfillKey));
    infill_->picker->setPrompt(Data::getString(kInfillPromptKey));
    profile_->setStrings(Data::getString(kProfileKey));
    profile_->picker->setPrompt(Data::getString(kProfilePromptKey));
    mount_->setLabel(Data::getString(kMountKey));
}

// The base places the header and panel first; the slider column then goes below the header and to
// the right of the tab area, at half that area's width.
void DoorScreen::draw() {
    BaseScreen::draw();
    column_->setPosition(Data::TABS_WIDTH + kColumnMargin, Data::HEADER_HEIGHT + kColumnMargin);
    column_->setWidth(Data::TABS_WIDTH / 2.0);
}
