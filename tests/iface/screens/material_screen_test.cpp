// The materials step: the two set pickers share one list, a chosen row becomes the current
// chipboard or fibreboard, rows without a readable price are not offered to the design, the
// screen answers the materials tips while on show and follows a new catalogue.
#include "iface/screens/MaterialScreen.h"

#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/screens/CatalogueScreensFixture.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PickerList.h"

#include <gtest/gtest.h>

namespace {

// The tests put a small catalogue into the static data, open the materials step, tap rows and
// compare the commands sent with exact lists. Expected image addresses are this prefix, the row's
// title and ".jpg". The catalogue has to be in place before the step is opened; a later change
// reaches the screen only with the update command, as the test of a new catalogue shows.
const QString kAddress = QStringLiteral("http://catalogue.test/server/1/");

class MaterialScreenTest : public CatalogueScreensFixture {
  protected:
    MaterialScreenTest() {
        Data::dspData = {{"Wood", {}, {}, {}}, {"Plain", {}, {}, {}}};
        // Sets and rows are paired by index: "Wood" at 0 owns the first three rows, "Plain" at 1
        // owns "White". The prices differ on purpose: "620" can be read, the empty one and "6,20"
        // cannot.
        Data::dspDataVector = {{row("Oak", "620"), row("Walnut", ""), row("Ash", "6,20")},
                               {row("White", "540")}};
        Data::dvpData = {{"Backs", {}, {}, {}}};
        Data::dvpDataVector = {{row("Hardboard", "180")}};
    }
    MaterialScreen& screen() const { return shown<MaterialScreen>(); }
    void tapRow(int index) {
        // Pending layout has to be done first, or the list may not yet have a renderer for a row
        // just put into it.
        toolkit.validate();
        runtime::ui::ItemRenderer* renderer = screen().materialList().rendererFor(index);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks without the tap.
        ASSERT_NE(renderer, nullptr) << "row " << index << " is in view";
        press(renderer->control());
    }
    static QStringList titlesOf(const CatalogueList& list) {
        QStringList titles;
        for (int i = 0; i < list.dataProvider()->length(); ++i) {
            titles << list.rowAt(i)->title;
        }
        return titles;
    }
    // Takes in the commands of both materials, so an exact comparison for a chipboard row also
    // shows that no fibreboard command went out with it, and the other way round.
    QStringList material() const {
        return sentOf({CostSignals::SET_DSP_PRICE, CostSignals::SET_DVP_PRICE, Signals::CHANGE_MATERIAL,
                       Signals::CHANGE_DVP_MATERIAL, HeaderController::CHANGE_DSP_NAME,
                       HeaderController::CHANGE_DVP_NAME});
    }
};

}  // namespace

TEST_F(MaterialScreenTest, AChosenRowBecomesTheMaterialOfThePickerLastSet) {
    goTo(kMaterialsTab);
    EXPECT_EQ(titlesOf(screen().materialList()), QStringList({"Oak", "Walnut", "Ash"}));
    EXPECT_EQ(screen().chipboardPicker().picker->selectedIndex(), 0);
    EXPECT_EQ(screen().fibreboardPicker().picker->selectedIndex(), -1);
    EXPECT_TRUE(material().isEmpty()) << "nothing before a row is chosen";
    // The list's height is known only after layout, so this comes before the bounds are measured.
    toolkit.validate();
    EXPECT_NEAR(screen().materialList().getBounds(nullptr).bottom(),
                Data::STAGE_HEI - MaterialScreen::kListBottom, 0.5)
        << "the list reaches down to just above the foot of the step";

    tapRow(0);
    EXPECT_EQ(material(), QStringList({"set dsp price 620 0", "change mat " + kAddress + "Oak.jpg ",
                                       "change_dsp_name Oak"}));
    // Cleared so that the repeated tap is judged alone. As it sends nothing, the list is still
    // empty when the fibreboard part begins.
    sent.clear();
    tapRow(0);
    EXPECT_TRUE(material().isEmpty()) << "the same row a second time";

    // A fibreboard set: the chipboard picker clears and the rows count as fibreboard.
    screen().fibreboardPicker().picker->setSelectedIndex(0);
    EXPECT_EQ(screen().chipboardPicker().picker->selectedIndex(), -1);
    EXPECT_EQ(titlesOf(screen().materialList()), QStringList({"Hardboard"}));
    // The index is the same as in the last tap, but the set is another one, so it must count as a
    // new choice. Exactly three lines are expected, so picking the set alone must send no material
    // command.
    tapRow(0);
    EXPECT_EQ(material(),
              QStringList({"set dvp price 180 0", "change dvp material " + kAddress + "Hardboard.jpg ",
                           "change dvp name Hardboard"}));

    // Back to a chipboard set: the fibreboard picker shows its prompt again.
    sent.clear();
    screen().chipboardPicker().picker->setSelectedIndex(1);
    EXPECT_EQ(screen().fibreboardPicker().picker->selectedIndex(), -1);
    tapRow(0);
    EXPECT_EQ(material(), QStringList({"set dsp price 540 0", "change mat " + kAddress + "White.jpg ",
                                       "change_dsp_name White"}));
}

TEST_F(MaterialScreenTest, ARowWithoutAReadablePriceIsNotOffered) {
    goTo(kMaterialsTab);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        tapRow(index);
        // The row is selected all the same, which shows that the tap reached the list and that the
        // missing commands are not due to a missed row.
        EXPECT_EQ(screen().materialList().selectedIndex(), index);
        EXPECT_TRUE(material().isEmpty()) << "an empty and a comma price";
    }
}

TEST_F(MaterialScreenTest, WithoutAChipboardSetNotice3IsRaisedOnceAndTheListIsEmpty) {
    // Names and rows are emptied together to keep their indexes paired. The fibreboard set stays,
    // yet the list must be empty: the screen does not fall back on fibreboard rows.
    Data::dspData.clear();
    Data::dspDataVector.clear();
    goTo(kMaterialsTab);
    EXPECT_EQ(sentOf({MessageSignal::ADD_MESSAGE}), QStringList({"add signal 3 1"}));
    EXPECT_EQ(screen().materialList().dataProvider()->length(), 0);
    EXPECT_EQ(screen().chipboardPicker().picker->selectedIndex(), -1);
}

TEST_F(MaterialScreenTest, WhileOnShowItAloneAnswersTheMaterialTips) {
    // A screen that was on show before must not answer any more.
    int strayAnswers = 0;
    // Added before the step opens, this listener stands in for one left by an earlier screen.
    // Opening the step has to drop it, so the requests below must leave the counter at 0.
    TipController::gettipSignal.add([&](const QString&) { ++strayAnswers; });
    goTo(kMaterialsTab);
    MaterialScreen& materials = screen();
    EXPECT_EQ(anchorsOf(TipController::MATERIAL_START_TIP),
              std::vector<runtime::DisplayObject*>({&materials.fibreboardPicker()}));

    TipController::gettipSignal.dispatch(TipController::MATERIAL_2_GET);
    TipController::gettipSignal.dispatch(TipController::MATERIAL_3_GET);
    // One anchor for each request, in the order they were dispatched: the second tip points at the
    // chipboard picker, the third at the list.
    EXPECT_EQ(
        anchorsOf(TipController::MATERIAL_SET),
        std::vector<runtime::DisplayObject*>({&materials.chipboardPicker(), &materials.materialList()}));
    EXPECT_EQ(strayAnswers, 0);

    goTo(kFillingTab);
    // The count covers the screen's own listener as well as the stray one added above.
    EXPECT_EQ(TipController::gettipSignal.listenerCount(), 0u) << "given up when left";
}

TEST_F(MaterialScreenTest, ANewCatalogueShowsItsFirstChipboardSet) {
    goTo(kMaterialsTab);
    // Moves the selection away from chipboard first; otherwise the picker would stand at 0 already
    // and the check after the update would prove nothing.
    screen().fibreboardPicker().picker->setSelectedIndex(0);
    Data::dspData = {{"Stone", {}, {}, {}}};
    Data::dspDataVector = {{row("Granite", "900"), row("Marble", "950")}};
    // The numbers of sets are swapped, from two chipboard and one fibreboard to one and two, so a
    // picker that kept its old list gives the wrong length.
    Data::dvpData = {{"Thin", {}, {}, {}}, {"Thick", {}, {}, {}}};
    Data::dvpDataVector = {{row("Fibre", "100")}, {row("Board", "120")}};

    TipController::gettipSignal.dispatch(TipController::UPDATE_MATERIALS);
    EXPECT_EQ(titlesOf(screen().materialList()), QStringList({"Granite", "Marble"}));
    EXPECT_EQ(screen().chipboardPicker().picker->selectedIndex(), 0);
    EXPECT_EQ(screen().chipboardPicker().picker->dataProvider()->length(), 1) << "the new catalogue's sets";
    EXPECT_EQ(screen().fibreboardPicker().picker->selectedIndex(), -1);
    EXPECT_EQ(screen().fibreboardPicker().picker->dataProvider()->length(), 2);
    tapRow(1);
    EXPECT_EQ(material().first(), "set dsp price 950 0") << "the rows count as chipboard";
}

TEST_F(MaterialScreenTest, TheCaptionsFollowTheLanguage) {
    goTo(kMaterialsTab);
    // The language is set before the signal, because the captions are read again when it is
    // dispatched and must find the new value.
    Data::language = QStringLiteral("ru");
    Signals::langugaeUpade.dispatch(QString(), QString());
    EXPECT_EQ(screen().chipboardPicker().label().text(), Data::getString("main"));
    EXPECT_EQ(screen().fibreboardPicker().picker->prompt(), Data::getString("back"));
    // Guards the comparisons above: if the lookup still gave the English text, a caption that
    // never changed would pass them.
    EXPECT_NE(Data::getString("main"), "Carcass chipboard");
    // The language is static, so it is put back for the tests that follow.
    Data::language = QStringLiteral("en");
}
