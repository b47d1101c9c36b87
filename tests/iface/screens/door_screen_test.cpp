// The door step: the slider column of the mounted doors with their ranges and home offsets, a
// visit that changes nothing of the design while its pickers show the design's count and profile
// set, what choosing sets and rows sends, the split tools acting on the touch's beginning, and the
// doors tips while on show.
#include "iface/screens/DoorScreen.h"

#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/screens/CatalogueScreensFixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

// Fills the small catalogue in Data before a test first goes to the door step, so the screen finds
// its sets there. The base fixture has by then made the door controller and begun logging to sent,
// and its destructor clears the catalogue again.
class DoorScreenTest : public CatalogueScreensFixture {
  protected:
    DoorScreenTest() {
        // Sets and rows are matched by index: rows 0 of doorsDataVector belong to Mirrors, rows 1
        // to Glass. The profile vectors pair up the same way.
        Data::doorsData = {{"Mirrors", {}, {}, {}}, {"Glass", {}, {}, {}}};
        Data::doorsDataVector = {
            {row("Silver", "1900", ListItem::MIRROR)},
            {row("Frosted", "2200", ListItem::NO_SPECIAL), row("Black", "", ListItem::NO_SPECIAL)}};
        // The last three fields come back as the add-ons when a set is chosen. Champagne leaves
        // the last one empty on purpose, as Black leaves its price, to cover empty text read as 0.
        Data::profilesData = {{"Alu", "900", "0.4", "500"}, {"Champagne", "1100", "0.5", ""}};
        Data::profilesDataVector = {{row("Grey", "350")}, {row("Gold", "420")}};
    }
    DoorScreen& screen() const { return shown<DoorScreen>(); }
    // The picker's first entry stands for 2 doors, so mount(3) selects index 1 and mount(4) index
    // 2. The door step must be on show and count must be at least 2.
    void mount(int count) {
        screen().countPicker().setSelectedIndex(count - 2);
        press(screen().mountButton());
    }
    void tapRow(int index) {
        // Validated first so that the list has made its renderers before one is asked for.
        toolkit.validate();
        runtime::ui::ItemRenderer* renderer = screen().materialList().rendererFor(index);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(renderer, nullptr) << "row " << index << " is in view";
        press(renderer->control());
    }
    // Keeps the order of sending, so comparisons with this list check the sequence as well as the
    // content.
    QStringList moves() const { return sentOf({Signals::MOVE_DOOR}); }
    QStringList addOns() const {
        return sentOf(
            {CostSignals::SET_DOOR_MULTY, CostSignals::SET_ROVU_MULTY, CostSignals::SET_CONSTA_ADD});
    }
    // The home offsets of exactly three doors, as "command index offset": the first door rests at
    // 4, the middle one at 0 and the last at -4. A test that compares with it must have three
    // doors mounted.
    static const QStringList& home3() {
        static const QStringList lines = {"move door 0 4", "move door 1 0", "move door 2 -4"};
        return lines;
    }
    // A catalogue load: the same sets with rows of their own.
    static void reloadCatalogue() {
        // Each row is replaced by an equal copy, so a row pointer kept from before the load no
        // longer matches the catalogue although title and price do.
        for (auto& rows : Data::profilesDataVector) {
            for (auto& item : rows) {
                item = std::make_shared<ListItem>(*item);
            }
        }
    }
};

}  // namespace

TEST_F(DoorScreenTest, ThreeDoorsGiveTheirRangesAndResetSendsEveryDoorHome) {
    goTo(kDoorsTab);
    EXPECT_TRUE(screen().doorSliders().empty()) << "no doors yet";
    EXPECT_EQ(screen().resetButton(), nullptr);
    sent.clear();
    mount(3);
    EXPECT_EQ(Data::doorsNum, 3u);
    ASSERT_EQ(doors->dataDoorVector().size(), 3u);
    ASSERT_EQ(screen().doorSliders().size(), 3u);
    // The middle door's home is 0, and no move is expected for it here, unlike after a reset.
    EXPECT_EQ(moves(), QStringList({"move door 0 4", "move door 2 -4"})) << "the new outer sliders";

    // One door's share of the width on the stage: 1500 scaled by KOEF and divided among the three
    // doors.
    const double w = 1500 * Data::KOEF / 3;
    struct Range {
        double minimum, maximum, value;
    };
    // The first door can only go right, from 4 up to one share; the last only left, from -4 down
    // to minus one share; the middle one goes a share either way from 0.
    const Range ranges[] = {{4, w, 4}, {-w, w, 0}, {-w, -4, -4}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const runtime::ui::Slider& slider = *screen().doorSliders()[std::size_t(k)];
        EXPECT_DOUBLE_EQ(slider.minimum(), ranges[k].minimum);
        EXPECT_DOUBLE_EQ(slider.maximum(), ranges[k].maximum);
        EXPECT_DOUBLE_EQ(slider.value(), ranges[k].value);
        EXPECT_EQ(slider.step(), 0);
    }
    const auto columnItems = screen().sliderColumn().items();
    // Three sliders and the reset button, which has to come last.
    ASSERT_EQ(columnItems.size(), 4u);
    EXPECT_EQ(columnItems.back(), screen().resetButton());

    // A door moved, then the reset: one "move door" per door, the unmoved ones too.
    sent.clear();
    screen().doorSliders()[1]->setValue(20);
    EXPECT_EQ(moves(), QStringList({"move door 1 20"}));
    sent.clear();
    press(*screen().resetButton());
    EXPECT_EQ(moves(), home3());
    sent.clear();
    // No slider value changes this time, so the reset has to send the moves itself and cannot rely
    // on the sliders reporting a change.
    press(*screen().resetButton());
    EXPECT_EQ(moves(), home3()) << "every door at home already";
}

TEST_F(DoorScreenTest, ComingBackShowsTheMountedCountSoMountingAgainKeepsIt) {
    goTo(kDoorsTab);
    EXPECT_EQ(screen().countPicker().selectedIndex(), 0) << "2 at the first visit";
    mount(4);
    goTo(kMaterialsTab);
    goTo(kDoorsTab);
    EXPECT_EQ(screen().countPicker().selectedIndex(), 2) << "4 mounted";
    EXPECT_EQ(screen().doorSliders().size(), 4u);
    // The picker is not touched before this press: had it fallen back to index 0, the step would
    // now mount 2 doors in place of 4.
    press(screen().mountButton());
    EXPECT_EQ(doors->dataDoorVector().size(), 4u);
}

TEST_F(DoorScreenTest, ARedrawnCarcassLeavesNoSlidersForTheDroppedDoors) {
    goTo(kDoorsTab);
    mount(3);
    goTo(kMaterialsTab);
    // The redraw comes while another step is on show and drops the doors in the controller. The
    // sliders made for the three old doors must be gone on the return.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2400, Data::REAL_HEIGHT);
    ASSERT_TRUE(doors->dataDoorVector().empty());
    sent.clear();
    goTo(kDoorsTab);
    EXPECT_TRUE(screen().doorSliders().empty());
    // The reset button shares the column, so an empty column means it has gone too.
    EXPECT_TRUE(screen().sliderColumn().items().empty());
    EXPECT_TRUE(moves().isEmpty());
}

TEST_F(DoorScreenTest, AVisitSendsNoPriceMaterialOrCountAndThePickersShowTheDesign) {
    // The design as an opened file leaves it: three doors, its profile set, the brush unchanged.
    Data::doorsNum = 3;
    // The doors are made by the signal itself and the log is cleared afterwards, so a DOOR_CREATE
    // found below could only come from the visit.
    Signals::signalData.dispatch(Signals::DOOR_CREATE, 3, 0);
    Data::PROFILE_SET = "Champagne";
    Data::tempDoorName = "Silver";
    Data::tempDoorPrice = 1900;
    sent.clear();
    goTo(kDoorsTab);
    EXPECT_EQ(screen().countPicker().selectedIndex(), 1) << "3 doors";
    EXPECT_EQ(screen().profilePicker().picker->selectedIndex(), 1) << "the design's profile set";
    EXPECT_EQ(screen().infillPicker().picker->selectedIndex(), 0);
    EXPECT_EQ(screen().materialList().selectedIndex(), 0) << "the brush is marked";
    // Setting the pickers and marking the row must not pass for a user's choice; otherwise the
    // visit would resend prices or repaint the design.
    EXPECT_EQ(
        sentOf({CostSignals::SET_DOOR_MULTY, CostSignals::SET_ROVU_MULTY, CostSignals::SET_CONSTA_ADD,
                CostSignals::SET_PROFILE_PRICE, Signals::CHANGE_MATERIAL_DOOR,
                Signals::CHANGE_MATERIAL_PROFILE, HeaderController::CHANGE_DOOR_NAME, Signals::DOOR_CREATE}),
        QStringList());
    EXPECT_EQ(Data::tempDoorName, "Silver");
    EXPECT_EQ(Data::doorsNum, 3u);
    // The doors are sent home when the sliders are made and when they are reset.
    EXPECT_EQ(moves(), QStringList({"move door 0 4", "move door 2 -4"}) + home3());

    // A profile set the catalogue does not hold shows the prompt.
    Data::PROFILE_SET.clear();
    goTo(kMaterialsTab);
    goTo(kDoorsTab);
    EXPECT_EQ(screen().profilePicker().picker->selectedIndex(), -1);
}

TEST_F(DoorScreenTest, AChosenProfileSetBecomesTheDesignsAndTheNextVisitShowsIt) {
    goTo(kDoorsTab);
    mount(2);
    sent.clear();
    screen().profilePicker().picker->setSelectedIndex(1);
    // Champagne's fields are 1100, 0.5 and empty, giving the three values 1100, 0.5 and 0. The
    // closing 0 on each line is the signal's extra argument.
    EXPECT_EQ(addOns(), QStringList({"set door multy 1100 0", "set rovu mylty 0.5 0", "set consta addd 0 0"}))
        << "an empty add-on reads as 0";
    EXPECT_EQ(Data::PROFILE_SET, "Champagne");
    EXPECT_TRUE(moves().isEmpty()) << "a profile set leaves the doors where they are";
    // The list shows either infills or profiles, so choosing a profile set leaves the infill
    // picker with nothing selected.
    EXPECT_EQ(screen().infillPicker().picker->selectedIndex(), -1);
    EXPECT_EQ(screen().kind(), DoorScreen::Kind::Profile);

    goTo(kMaterialsTab);
    sent.clear();
    goTo(kDoorsTab);
    EXPECT_EQ(screen().profilePicker().picker->selectedIndex(), 1);
    EXPECT_TRUE(addOns().isEmpty()) << "showing it again sends nothing";

    // Chosen again from its pop-up, the set shown lists its profiles.
    runtime::ui::PickerList& sets = *screen().profilePicker().picker;
    // Index 1 is already selected, so picking it again changes no index. The list must still turn
    // to that set's profiles, and the add-ons must not be sent twice.
    press(sets);
    ASSERT_TRUE(sets.isOpen());
    toolkit.validate();
    ASSERT_NE(sets.list()->rendererFor(1), nullptr);
    press(sets.list()->rendererFor(1)->control());
    EXPECT_FALSE(sets.isOpen());
    EXPECT_EQ(screen().kind(), DoorScreen::Kind::Profile);
    EXPECT_EQ(screen().materialList().rowAt(0)->title, "Gold");
    EXPECT_TRUE(addOns().isEmpty());
}

TEST_F(DoorScreenTest, InfillSetsAndRowsAndProfileRowsSendTheirCommandsAndTheDoorsHome) {
    goTo(kDoorsTab);
    mount(3);
    // Moves the middle door away from home, so that the moves expected below have something to
    // undo.
    screen().doorSliders()[1]->setValue(30);

    sent.clear();
    screen().infillPicker().picker->setSelectedIndex(1);
    EXPECT_EQ(moves(), home3()) << "an infill set";
    sent.clear();
    tapRow(1);
    // The material line ends in the row's special mark, here the one for NO_SPECIAL. The moves
    // home come after both the material and the name.
    EXPECT_EQ(sentOf({Signals::CHANGE_MATERIAL_DOOR, HeaderController::CHANGE_DOOR_NAME, Signals::MOVE_DOOR}),
              QStringList({"change mat of door http://catalogue.test/server/1/Black.jpg ---",
                           "CHANGE_DOOR_NAME Black"}) +
                  home3());
    EXPECT_EQ(Data::tempDoorPrice, 0) << "an empty price reads as 0";
    EXPECT_EQ(Data::tempDoorName, "Black");

    screen().profilePicker().picker->setSelectedIndex(0);
    sent.clear();
    tapRow(0);
    // Grey was made without a special mark, so its material line ends in a space after the
    // address.
    EXPECT_EQ(sentOf({Signals::CHANGE_MATERIAL_PROFILE, CostSignals::SET_PROFILE_PRICE,
                      HeaderController::CHANGE_PROFILE_NAME, Signals::MOVE_DOOR}),
              QStringList({"change profile material http://catalogue.test/server/1/Grey.jpg ",
                           "set profile price 350 0", "CHANGE_PROFILE_NAME Grey"}) +
                  home3());
    EXPECT_EQ(Data::tempDoorName, "Black") << "a profile is no brush";
}

TEST_F(DoorScreenTest, ASplitToolActsOnTheTouchsBeginningAndSendsTheDoorsHome) {
    goTo(kDoorsTab);
    mount(3);
    for (runtime::ui::Button* tool : {&screen().verticalSplitTool(), &screen().horizontalSplitTool()}) {
        sent.clear();
        toolkit.validate();
        const QPointF on = centreOf(*tool);
        // The expectations below stand between this touch and its lift, so they prove that the
        // tool acts before the finger is raised.
        dispatcher.touchBegan(on, clock_);
        const QString command = tool == &screen().verticalSplitTool() ? Signals::DATA_ADD_VERTICAL_DOOR
                                                                      : Signals::DATA_ADD_HORYZONTAL_DOOR;
        EXPECT_EQ(sentOf({command, Signals::MOVE_DOOR}), QStringList({command + " 0 0"}) + home3());
        EXPECT_NE(doors->doorExpander(), nullptr) << "the profile follows the finger";
        // Lifted outside every door: the profile is dropped.
        dispatcher.touchEnded(QPointF(Data::STAGE_WID - 2, Data::STAGE_HEI - 2), clock_ += 16);
    }
}

TEST_F(DoorScreenTest, WhileOnShowItAloneAnswersTheDoorTipsAndThenAsksForTheBanner) {
    goTo(kDoorsTab);
    DoorScreen& doorsScreen = screen();
    EXPECT_EQ(sentOf({TipController::DOORS_START_TIP, AdControllerBase::SHOW_BANNER}),
              QStringList({TipController::DOORS_START_TIP, AdControllerBase::SHOW_BANNER}));
    ASSERT_EQ(anchorsOf(TipController::DOORS_START_TIP).size(), 1u);
    EXPECT_EQ(anchorsOf(TipController::DOORS_START_TIP)[0], doorsScreen.countPicker().parent());
    // One listener in total while the door step is shown: a second would mean that another step
    // also answers these requests.
    EXPECT_EQ(TipController::gettipSignal.listenerCount(), 1u);

    for (const QString& step : {TipController::DOORS_2_GET, TipController::DOORS_3_GET,
                                TipController::DOORS_4_GET, TipController::DOORS_5_GET}) {
        TipController::gettipSignal.dispatch(step);
    }
    // The anchors follow the order of the requests: step 2 points at the profile picker, 3 at the
    // infill picker, 4 at the vertical split tool and 5 at the list.
    EXPECT_EQ(anchorsOf(TipController::DOORS_SET),
              std::vector<runtime::DisplayObject*>({&doorsScreen.profilePicker(), &doorsScreen.infillPicker(),
                                                    &doorsScreen.verticalSplitTool(),
                                                    &doorsScreen.materialList()}));
    goTo(kMaterialsTab);
    goTo(kFillingTab);
    // Counted on the filling step, after two changes of step, so a listener left behind by the
    // door step would show up here.
    EXPECT_EQ(TipController::gettipSignal.listenerCount(), 0u);
}

TEST_F(DoorScreenTest, ANewCatalogueShowsItsFirstInfillSetAndTheDesignsProfileSet) {
    goTo(kDoorsTab);
    mount(3);
    // Puts the step on profiles with set 1 chosen, so the new catalogue has to change both pickers
    // and turn the list back to infills.
    screen().profilePicker().picker->setSelectedIndex(1);
    Data::doorsData = {{"Wood", {}, {}, {}}};
    Data::doorsDataVector = {{row("Oak", "950"), row("Walnut", "1050")}};
    reloadCatalogue();
    // Its arrival made its first profile set the design's.
    Data::PROFILE_SET = "Alu";
    sent.clear();

    TipController::gettipSignal.dispatch(TipController::UPDATE_MATERIALS);
    EXPECT_EQ(screen().infillPicker().picker->selectedIndex(), 0);
    EXPECT_EQ(screen().infillPicker().picker->dataProvider()->length(), 1);
    // The picker goes from 1 to 0 to follow PROFILE_SET, and this change of index must send no
    // add-ons.
    EXPECT_EQ(screen().profilePicker().picker->selectedIndex(), 0);
    EXPECT_EQ(screen().kind(), DoorScreen::Kind::Infill);
    EXPECT_EQ(screen().materialList().dataProvider()->length(), 2);
    EXPECT_TRUE(addOns().isEmpty()) << "the arrival itself sent them";
    EXPECT_EQ(moves(), home3());
}
