// The result step in the frame with the real door editor and price model: the editors show the
// model's prices and every door panel, edits reach the model, the door boards' records and the
// final view's text, the actions of the two modes, and doors replaced while the step is on show.
#include "iface/screens/FinalScreen.h"

#include "Signals.h"
#include "iface/StepsFixture.h"
#include "iface/elements/FinalContainer.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/SaveSidePanel.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/DoorDataController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DoorData.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/ToggleButton.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Panels = std::vector<std::shared_ptr<DoorMaterialElement>>;

// Runs the step against a real door editor and a real price model instead of stubs. They are
// joined to the screen only through static signals and the shared Data fields, so the tests drive
// them by touches and dispatches, then read back the recorded signal lines, the door boards'
// records and the final view's text.
class FinalScreenTest : public StepsFixture {
  protected:
    FinalScreenTest() {
        // The brush the doors are painted with. Panels cut later take this name and price, which
        // is why the columns below read "Oak" and "[120]"; the picture is a plain filled square.
        Data::MONEY = QStringLiteral("€");
        Data::tempDoorName = QStringLiteral("Oak");
        Data::tempDoorPrice = 120;
        Data::tempBitmapData = QImage(8, 8, QImage::Format_ARGB32);
        Data::tempBitmapData.fill(qRgb(160, 110, 60));
        // Before the models, so requests are recorded ahead of the answers they nest.
        recorder.watch("cost", CostSignals::callbackSignal)
            .watch("count", CostSignals::countSignal)
            .watch("visual", VisualSignals::signalVisual)
            .watch("storage", SaveOpenController::savesingal)
            .watch("print", PrinrtSignals::printSignal)
            .watch("ad", AdControllerBase::adSignal);
        // Takes the fixture's touch dispatcher, so the finger moves in mountSplitDoors reach this
        // editor.
        doors = std::make_unique<DoorDataController>(dispatcher);
        model = std::make_unique<CostController>();
        recorder.watch("data", Signals::signalData);
        // The door editor learns the door area from a redraw.
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, Data::DEFAULT_WIDHT, Data::DEFAULT_HEIGHT);
    }
    // Data is static and outlives the fixture, so whatever a test changed there is put back for
    // the next one, including the door count and the mobile mode that one test switches off. Both
    // models are destroyed first, while the recorder they were announced to still exists.
    ~FinalScreenTest() override {
        model.reset();
        doors.reset();
        Data::doorsNum = 2;
        Data::doorsMounted = 0;
        Data::tempDoorName.clear();
        Data::tempDoorPrice = 0;
        Data::tempBitmapData = QImage();
        Data::MONEY.clear();
        Data::setMobileMode(true);
    }

    // Mounts the doors and splits each at mid-height with the door tool, as a finger does it.
    void mountSplitDoors(int count) {
        // The count has to be stored before DOOR_CREATE goes out, because the signal's own numbers
        // stay 2 and 0 whatever the count is.
        Data::doorsNum = count;
        Signals::signalData.dispatch(Signals::DOOR_CREATE, 2, 0);
        // Width of one door on the board. With count 3 and a board W wide, w is W/3 and the
        // touches land at W/6, W/2 and 5W/6, the middle of each door.
        const double w = Data::REAL_WIDHT * Data::KOEF / count;
        // The doors cover the height less REAL_COCOL, so h / 2 is the middle of a door and not of
        // the whole carcass.
        const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * Data::KOEF;
        for (int i = 0; i < count; ++i) {
            const QPointF board(w * i + w / 2, h / 2);
            // The finger goes down 30 above the board's top edge, outside every door, and the tool
            // is started while it is held. Only the move and the lift carry it into the door. The
            // clock advances by 16 at each event, so no two touches share a time.
            dispatcher.touchBegan(stage(QPointF(w * i + w / 2, -30)), clock_ += 16);
            Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL_DOOR, 0, 0);
            dispatcher.touchMoved(stage(board), clock_ += 16);
            dispatcher.touchEnded(stage(board), clock_ += 16);
        }
        toolkit.validate();
    }
    // Touches are given in stage coordinates while the door sizes are worked out from the board's
    // corner; the board's offset is added here.
    static QPointF stage(QPointF board) { return board + QPointF(Data::ROVU_X, Data::ROVU_Y); }

    void showResult() {
        // Tabs are counted from 0, so this is the sixth. The check after it ends only this helper
        // when it fails, and the calling test goes on.
        press(*frame().tabs().tabAt(5));
        ASSERT_EQ(frame().navigator().activeScreenId(), IfaceMain::FINAL_SCREEN);
    }
    FinalScreen& result() const { return shown<FinalScreen>(); }

    // The door container's children, as "caption" texts and "[price]" for an editor's card.
    QStringList doorColumn() const {
        // Walks the group in display order and skips children that are neither a caption nor an
        // editor's card. One split door gives "Door №1", "Oak", "[120]", "Oak", "[120]", so a
        // missing, doubled or misplaced entry shows up in a single comparison.
        QStringList column;
        runtime::ui::LayoutGroup& group = result().doorsGroup();
        for (int i = 0; i < group.numChildren(); ++i) {
            runtime::DisplayObject* child = group.getChildAt(i);
            if (auto* caption = dynamic_cast<runtime::ui::Label*>(child)) {
                column << caption->text();
            } else if (HoryzontalGroup* editor = editorIn(child)) {
                column << QStringLiteral("[%1]").arg(editor->currentValue());
            }
        }
        return column;
    }
    // The panel editors in column order.
    std::vector<HoryzontalGroup*> panelEditors() const {
        // Captions are passed over, so with two panels a door the editor at index i belongs to
        // door i / 2 and panel i % 2.
        std::vector<HoryzontalGroup*> editors;
        runtime::ui::LayoutGroup& group = result().doorsGroup();
        for (int i = 0; i < group.numChildren(); ++i) {
            if (HoryzontalGroup* editor = editorIn(group.getChildAt(i))) {
                editors.push_back(editor);
            }
        }
        return editors;
    }
    // Recognises a card by its shape: a sprite whose single child is a HoryzontalGroup. A null
    // pointer, a sprite with another number of children or a different child gives nullptr, so
    // callers can pass any child of the group.
    static HoryzontalGroup* editorIn(runtime::DisplayObject* card) {
        auto* sprite = dynamic_cast<runtime::Sprite*>(card);
        return sprite && sprite->numChildren() == 1 ? dynamic_cast<HoryzontalGroup*>(sprite->getChildAt(0))
                                                    : nullptr;
    }

    // The number the price model answers a request with.
    static double modelAnswer(const QString& request) {
        // Stays NaN if nobody answers, and NaN equals no number, so the caller's comparison fails
        // instead of passing on a leftover value.
        double answered = std::numeric_limits<double>::quiet_NaN();
        // Has to be connected before the request is sent, since the answer arrives inside that
        // dispatch. The listener writes to a local variable, so its connection must not outlast
        // this call.
        runtime::ScopedConnection answer = CostSignals::callbackSignal.add(
            [&](const QString& command, const QString&, const QString&, double number) {
                if (command == "test answer") {
                    answered = number;
                }
            });
        // The second argument names the command to reply with. A name used only here keeps the
        // answer apart from the ones meant for the screen.
        CostSignals::callbackSignal.dispatch(request, "test answer", "", 0);
        return answered;
    }

    // The vector is a copy but its pointers are shared, so writing a price through the result
    // changes the board's own record. An index past the last door throws instead of reading stray
    // memory.
    Panels boardPanels(std::size_t door) const { return doors->dataDoorVector().at(door)->panelMaterials(); }
    QString finalText() { return layers().scrollContainer().costText().text(); }
    Visualizator& layers() const {
        // Relies on the layer stack being the root's first child; with another object there the
        // cast yields null and the check reports it.
        auto* stack = dynamic_cast<Visualizator*>(root->getChildAt(0));
        EXPECT_NE(stack, nullptr);
        return *stack;
    }

    // Both are filled in the constructor's body rather than on declaration, because the recorder
    // must be listening before they exist.
    std::unique_ptr<DoorDataController> doors;
    std::unique_ptr<CostController> model;
    BusRecorder recorder;
};

}  // namespace

TEST_F(FinalScreenTest, TheEditorsShowTheModelsPricesAndEveryPanelOfEveryDoor) {
    // A fractional price, so the test can tell the 310 on show from the 310.75 the model holds.
    CostSignals::countSignal.dispatch(CostSignals::SET_DSP_PRICE, 310.75, 0);
    CostSignals::countSignal.dispatch(CostSignals::SET_DVP_PRICE, 95, 0);
    CostSignals::countSignal.dispatch(CostSignals::SET_RAIL_PRICE, 40, 0);
    CostSignals::countSignal.dispatch(CostSignals::SET_PROFILE_PRICE, 130, 0);
    mountSplitDoors(3);
    ASSERT_EQ(boardPanels(2).size(), 2u);
    recorder.clear();
    showResult();

    // The five requests, each answered inside its own dispatch, before the step is announced.
    const QStringList asked = recorder.of("cost").mid(0, 12);
    // Five request and answer pairs make ten lines. The cut at twelve leaves room for surplus
    // ones, so an eleventh line would fail the comparison too.
    EXPECT_EQ(asked, QStringList({"cost: get dsp price for final", "cost: set dsp price for final",
                                  "cost: get rail priceee", "cost: set rail in final", "cost: get dvp final",
                                  "cost: set dvp fin", "cost: profile prices", "cost: set profile in final",
                                  "cost: refrash final doors", "cost: set doors"}));
    EXPECT_EQ(recorder.of("ad"), QStringList({"ad: show smart banner"}));

    EXPECT_EQ(result().mainPrice().currentValue(), 310) << "the whole part of the price";
    EXPECT_EQ(result().dvpPrice().currentValue(), 95);
    EXPECT_EQ(result().shtangaPrice().currentValue(), 40);
    EXPECT_EQ(result().profilePrice().currentValue(), 130);
    EXPECT_EQ(result().mainPrice().label().text(), "€");
    EXPECT_FALSE(result().forwardButton()->visible()) << "the result has no next step";

    EXPECT_EQ(doorColumn(), QStringList({"Door №1", "Oak", "[120]", "Oak", "[120]", "Door №2", "Oak", "[120]",
                                         "Oak", "[120]", "Door №3", "Oak", "[120]", "Oak", "[120]"}));
    const std::vector<HoryzontalGroup*> editors = panelEditors();
    ASSERT_EQ(editors.size(), 6u);
    for (std::size_t i = 0; i < editors.size(); ++i) {
        // Compares the pointers, not the prices: every panel costs 120, so equal values would
        // prove nothing. For i = 5 this is door 2, panel 1, counted from 0.
        EXPECT_EQ(editors[i]->doorMaterialElement, boardPanels(i / 2)[i % 2])
            << "the door board's own record";
        EXPECT_TRUE(editors[i]->getEnabled());
        EXPECT_EQ(editors[i]->slider().maximum(), FinalScreen::kMaxPrice);
    }

    // The model keeps its fractional price: showing it sent nothing back.
    EXPECT_TRUE(recorder.of("count").isEmpty());
    EXPECT_DOUBLE_EQ(modelAnswer(CostSignals::GET_DSP_PRICE), 310.75);
}

TEST_F(FinalScreenTest, APanelEditWritesTheSharedRecordAndTheTotalAndTheFinalTextFollow) {
    mountSplitDoors(3);
    showResult();
    const QString totalBefore = model->totalText();
    const QString textBefore = finalText();
    // Kept to the end, where the same pointer at the same place shows that the edit did not
    // rebuild the column under the user's hands.
    HoryzontalGroup* editor = panelEditors().at(3);
    recorder.clear();

    replace(editor->field(), "500");

    EXPECT_DOUBLE_EQ(boardPanels(1)[1]->price, 500) << "the second panel of the second door";
    EXPECT_DOUBLE_EQ(boardPanels(1)[0]->price, 120);
    // Other traffic is filtered out and only these two lines are kept. Comparing the lists then
    // fixes both their order, the total before the text, and that each is sent once.
    QStringList order;
    for (const QString& line : recorder.lines()) {
        if (line == "data: update summa for doors" || line == "visual: update finals string only") {
            order << line;
        }
    }
    EXPECT_EQ(order, QStringList({"data: update summa for doors", "visual: update finals string only"}));
    EXPECT_NE(model->totalText(), totalBefore);
    EXPECT_NE(finalText(), textBefore);
    EXPECT_EQ(panelEditors().at(3), editor) << "the door editor reported the same records: nothing rebuilt";
}

TEST_F(FinalScreenTest, AUnitPriceEditGoesToTheModelAndTheFinalTextIsAskedAgain) {
    // Each row ties an editor's getter to the command its edit must send and to the request that
    // reads the same price back, so a mix-up between two prices fails on its own row.
    const struct {
        HoryzontalGroup& (FinalScreen::*editor)() const;
        QString command;
        QString request;
    } cases[] = {
        {&FinalScreen::mainPrice, CostSignals::SET_DSP_PRICE, CostSignals::GET_DSP_PRICE},
        {&FinalScreen::dvpPrice, CostSignals::SET_DVP_PRICE, CostSignals::GET_DVP_PRICE},
        {&FinalScreen::shtangaPrice, CostSignals::SET_RAIL_PRICE, CostSignals::GET_RAIL_PRICE},
        {&FinalScreen::profilePrice, CostSignals::SET_PROFILE_PRICE, CostSignals::GET_PROFILE_PRICE},
    };
    showResult();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        recorder.clear();
        replace((result().*c.editor)().field(), "777");
        EXPECT_EQ(recorder.of("count"), QStringList({"count: " + c.command}));
        EXPECT_EQ(recorder.of("visual"), QStringList({"visual: update finals string only"}));
        // Read from the model and not from the editor, which would show 777 even if the edit went
        // nowhere.
        EXPECT_DOUBLE_EQ(modelAnswer(c.request), 777) << "the model took the price";
    }
    EXPECT_NE(finalText(), QString());
}

TEST_F(FinalScreenTest, UnsetAndOutOfRangePanelPricesShowAsWholeNumbersTheEditorCanHold) {
    // Values that are not finite show as 0, infinity included, while finite ones are held between
    // 0 and 99999 and lose their fraction. So 1e300 gives 99999, -40 gives 0, and 129.99 gives 129
    // rather than 130.
    const struct {
        double price;
        int shown;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e300, 99999},
        {-40, 0},
        {129.99, 129},
    };
    mountSplitDoors(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // Written straight into the record with no signal, so it must happen before the step
        // opens. Going back at the end of each round makes the next one open the step afresh.
        boardPanels(0)[0]->price = c.price;
        showResult();
        ASSERT_EQ(panelEditors().size(), 2u);
        EXPECT_EQ(panelEditors()[0]->currentValue(), c.shown);
        EXPECT_EQ(panelEditors()[0]->field().text(), QString::number(c.shown));
        // NaN differs from itself and needs its own test; infinity compares equal to itself and
        // passes through the plain comparison.
        EXPECT_TRUE(std::isnan(c.price) ? std::isnan(boardPanels(0)[0]->price)
                                        : boardPanels(0)[0]->price == c.price)
            << "showing a price does not change it";
        press(*result().backButton());
    }
}

TEST_F(FinalScreenTest, DoorsReplacedWhileTheStepIsShownRebuildTheEditorsOnTheNewRecords) {
    mountSplitDoors(3);
    showResult();
    ASSERT_EQ(panelEditors().size(), 6u);

    // A redraw drops every door: no editor is left on a dropped record.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 2400, Data::DEFAULT_HEIGHT);
    toolkit.validate();
    EXPECT_TRUE(doorColumn().isEmpty());
    EXPECT_TRUE(result().allDoorMaterals().empty());

    // New doors come back on the step at once, on the boards' records.
    Data::tempDoorPrice = 80;
    // Taken while no door exists, so the later difference comes from the doors mounted next.
    const QString textWithoutDoors = finalText();
    mountSplitDoors(2);
    EXPECT_NE(finalText(), textWithoutDoors) << "the breakdown lists the doors that came";
    EXPECT_TRUE(finalText().contains(QStringLiteral("№2"))) << finalText().toStdString();
    EXPECT_EQ(doorColumn(), QStringList({"Door №1", "Oak", "[80]", "Oak", "[80]", "Door №2", "Oak", "[80]",
                                         "Oak", "[80]"}));
    const std::vector<HoryzontalGroup*> editors = panelEditors();
    ASSERT_EQ(editors.size(), 4u);
    // Index 2 is the first panel of the second door. The edit that follows shows the editor writes
    // to the new record, not just that it displays it.
    EXPECT_EQ(editors[2]->doorMaterialElement, boardPanels(1)[0]);
    replace(editors[2]->field(), "90");
    EXPECT_DOUBLE_EQ(boardPanels(1)[0]->price, 90);

    // Once the step is left, it hears the doors no more.
    press(*result().backButton());
    // Cleared after leaving, so the request sent when the step opened cannot be mistaken for a
    // reaction to the new doors.
    recorder.clear();
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, Data::DEFAULT_HEIGHT);
    mountSplitDoors(1);
    EXPECT_FALSE(recorder.lines().contains("cost: refrash final doors"));
}

TEST_F(FinalScreenTest, InMobileModeTheSaveButtonOpensTheSavePanelAndAsksForTheSlots) {
    showResult();
    // The mode decides which buttons exist, and the getters of the other mode's buttons return
    // null.
    ASSERT_NE(result().saveBtn(), nullptr);
    EXPECT_EQ(result().zakazBtn(), nullptr);
    EXPECT_EQ(result().printBtn(), nullptr);
    EXPECT_EQ(result().saveBtn()->label(), "Save");
    recorder.clear();
    press(*result().saveBtn());
    // Lines are joined by channel, so this fixes what each channel carried but not which of the
    // two spoke first.
    EXPECT_EQ(recorder.of("data") + recorder.of("storage"),
              QStringList({"data: show saving apnel", "storage: chek saved data"}));
    EXPECT_NE(frame().sidePanel().parent(), nullptr) << "the frame opened its side panel";

    Data::language = QStringLiteral("ru");
    // The signal carries an empty string, so the new language must already be in Data when it is
    // sent.
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(result().saveBtn()->label(), "Сохранить");
    EXPECT_EQ(result().header()->title(), "Итог");
}

TEST_F(FinalScreenTest, OutOfMobileModeThePdfActsAtTheTouchsBeginningAndTheOrderLeadsToTheForm) {
    // Set before the step opens, since the buttons are looked up right after it is shown.
    Data::setMobileMode(false);
    showResult();
    EXPECT_EQ(result().saveBtn(), nullptr);
    ASSERT_NE(result().zakazBtn(), nullptr);
    ASSERT_NE(result().printBtn(), nullptr);
    EXPECT_EQ(result().zakazBtn()->label(), "Order");
    EXPECT_TRUE(result().zakazBtn()->styleNameList().has(FinalScreen::ORDER_STYLE));
    EXPECT_EQ(result().printBtn()->label(), "Save as PDF");
    // In the language chosen on the way.
    Data::language = QStringLiteral("ru");
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(result().zakazBtn()->label(), "Заказать");
    EXPECT_EQ(result().printBtn()->label(), "Сохранить PDF");
    // Only the stored value goes back; no signal is sent, so the labels are not asked to change
    // again.
    Data::language = QStringLiteral("en");

    recorder.clear();
    const QPointF onPdf = centreOf(*result().printBtn());
    // The touch is sent in two halves instead of through press, so the recorder can be read while
    // the finger is still down.
    dispatcher.touchBegan(onPdf, clock_ += 16);
    EXPECT_EQ(recorder.of("print"), QStringList({"print: print "})) << "before the finger lifts";
    dispatcher.touchEnded(onPdf, clock_ += 16);
    // The recorder was not cleared in between, so one line means the lift did not print a second
    // time.
    EXPECT_EQ(recorder.of("print").size(), 1);

    press(*result().zakazBtn());
    EXPECT_EQ(frame().navigator().activeScreenId(), IfaceMain::FORM_SCREEN);
    EXPECT_EQ(frame().tabs().selectedIndex(), 5) << "the form has no tab of its own";
}
