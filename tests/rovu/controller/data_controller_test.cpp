// The carcass editor and the built-in controller driven as the running program drives them: bus
// commands, and a finger on the touch dispatcher over the 2D layers.

#include "rovu/controller/DataController.h"

#include "Signals.h"
#include "rovu/controller/BuildInController.h"
#include "rovu/controller/CostController.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/data/MainData.h"
#include "rovu/data/PristroykaData.h"
#include "rovu/data/elements/RovuElement.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/outline/Outliner.h"
#include "rovu/signals/BuildInSizeSignals.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "scheme/BoardTestKit.h"
#include "support/BusRecorder.h"
#include "support/TestDrawingArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

using B = BuildInSizeSignals;

// Unit prices of the price model: per m² of chipboard and fibreboard, per metre of rail.
constexpr double kChipboardPrice = 1000;
constexpr double kFibreboardPrice = 200;
constexpr double kRailPrice = 50;

// Wires the editor, the built-in controller and the price model to one touch dispatcher and the
// global buses, then draws a 1500 x 2000 mm carcass. Tests work in board points, measured from the
// carcass corner; at the scale of 0.25 one point is 4 mm.
class DataControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        testsupport::useTestDrawingArea();
        Data::REAL_DEPTH = 400;
        Data::REAL_LEFT = 300;
        Data::REAL_RIGHT = 300;
        Data::USING_COCOL = true;
        Data::doorsNum = 2;
        Data::ROUNDED = nullptr;
        SchemeElement::DRAGVIUSAL_WID = 20;
        layers = std::make_unique<board_test::LayerStack>();
        touches = std::make_unique<runtime::TouchDispatcher>(*layers->root);
        // Listens before the controllers are built, so quantities they announce from their first
        // moment on are kept. A later value under the same command replaces the earlier one.
        costs_ += CostSignals::countSignal.add(
            [this](const QString& command, double value, std::uint32_t) { cost[command] = value; });
        editor = std::make_unique<DataController>(*touches);
        buildIn = std::make_unique<BuildInController>();
        prices = std::make_unique<CostController>();
        // The prices travel over the bus, so the price model must already exist to hear them.
        for (const auto& [command, price] : {std::pair{CostSignals::SET_DSP_PRICE, kChipboardPrice},
                                             std::pair{CostSignals::SET_DVP_PRICE, kFibreboardPrice},
                                             std::pair{CostSignals::SET_RAIL_PRICE, kRailPrice}}) {
            CostSignals::countSignal.dispatch(command, price, 0);
        }
        // The plinth is given in millimetres and held in points: 50 mm at 0.25 becomes the 12.5
        // that the tests subtract from the carcass height of 500.
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, 50, 0);
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
        // The layers sit at the carcass corner, as the layer stack puts them on "updtae container".
        for (runtime::Sprite* layer : {layers->content, layers->outline}) {
            // ROVU_X and ROVU_Y are computed when the carcass is drawn, so the layers can be
            // placed only after that command. For 1500 x 2000 they go to (212, 50), the same
            // offset that stage() adds to the finger's points.
            layer->setPosition(Data::ROVU_X, Data::ROVU_Y);
        }
    }

    // The controllers go first and the layers last. The dangling count is taken in between, when
    // the editor has let go of its display objects but the layer stack still exists to be asked.
    // The globals a test may have changed are then put back for the next one.
    void TearDown() override {
        prices.reset();
        buildIn.reset();
        editor.reset();
        EXPECT_EQ(layers->dangling(), 0);
        touches.reset();
        layers.reset();
        costs_.clear();
        Data::doorsNum = 2;
        Data::REAL_DEPTH = 400;
        Data::POLKA_SIZE_3D = savedThickness_;
    }

    MainData& main() { return editor->mainData(); }
    // Turns a board point into the stage point the dispatcher expects: (100, 200) becomes (312,
    // 250) on the first carcass.
    QPointF stage(QPointF board) const { return board + QPointF(Data::ROVU_X, Data::ROVU_Y); }
    // Each touch event gets a later time than the one before, since the clock is raised before it
    // is passed on.
    void press(QPointF p) { touches->touchBegan(stage(p), ++clock); }
    void move(QPointF p) { touches->touchMoved(stage(p), ++clock); }
    void release(QPointF p) { touches->touchEnded(stage(p), ++clock); }

    // A tool button is pressed (over no board), the finger moves along the path and lifts.
    std::shared_ptr<RovuElement> place(const QString& tool, std::vector<QPointF> path) {
        // This point is clear of a left extension too, which starts at -75 when it is 300 mm wide.
        press(QPointF(-150, -40));
        Signals::signalData.dispatch(tool, 0, 0);
        // The member is fetched while the tool still carries it, so the caller keeps a pointer to
        // it even when the release disposes it; tests then ask exist().
        auto member = editor->expander();
        for (const QPointF& p : path) {
            move(p);
        }
        // The finger lifts at the last point of the path, so the path must hold at least one
        // point.
        release(path.back());
        return member;
    }

    void drag(const SchemeElement& member, std::vector<QPointF> path) {
        // Grips the member at its middle, one point past its position: a shelf at 200 is taken at
        // y 201, a partition at 150 at x 151. The position is read at the time of the call, so a
        // member can be dragged again after it has moved.
        const QPointF grip = member.isHorizontal() ? QPointF(member.middle(), member.position() + 1)
                                                   : QPointF(member.position() + 1, member.middle());
        press(grip);
        for (const QPointF& p : path) {
            move(p);
        }
        release(path.back());
    }

    // A drag that ends where the finger is lifted, whether or not it moved there.
    void drag(const SchemeElement& member, std::vector<QPointF> path, QPointF lifted) {
        const QPointF grip = member.isHorizontal() ? QPointF(member.middle(), member.position() + 1)
                                                   : QPointF(member.position() + 1, member.middle());
        press(grip);
        for (const QPointF& p : path) {
            move(p);
        }
        // The lift point is given apart from the path, so the last move can be over a board while
        // the finger leaves the screen outside it. An empty path is allowed here, unlike in the
        // other overload.
        release(lifted);
    }

    // What the three boards hold now, counted member by member in the price model's units.
    CostController::Quantities countBoards() {
        // A second count, made from the stores alone, to hold against the sums the price model
        // built up from bus messages. Chipboard and drawer bottoms are in mm², the back panel in
        // m² and rails in metres, and the price formula depends on that mix.
        CostController::Quantities q;
        const double k = Data::KOEF;
        for (const Store* store : {&main().horyzontalStore(), &main().verticalStore()}) {
            for (const StoreRecord& r : *store) {
                // Every record on the main board is taken to be a RovuElement; the cast result is
                // used without a null check.
                auto member = std::dynamic_pointer_cast<RovuElement>(r.elementValue);
                q.dspTotalSquare += member->getSquare();
                q.dvpAllSquare += member->getDVPsquare();
                if (member->element() == RovuElement::VESHALKA) {
                    // Rails are sold by length: one across the whole carcass is 375 points, 375 /
                    // 0.25 = 1500 mm, so 1.5 m.
                    q.railMeters += (member->posEnd() - member->posBegin()) / k / 1000;
                }
            }
        }
        // The width is in millimetres and the plinth in points, so one division by the scale is
        // enough: 1500 * 12.5 / 0.25 = 75000 mm².
        q.dspTotalSquare += Data::REAL_WIDHT * main().cocol() / k;  // the plinth's front strip
        q.dvpBackSquare = Data::REAL_WIDHT * double(Data::REAL_HEIGHT) / 1e6;
        for (PristroykaData* board : {&editor->leftData(), &editor->rightData()}) {
            double area = 0;
            for (const StoreRecord& r : board->horyzontalStore()) {
                area += std::dynamic_pointer_cast<RovuElement>(r.elementValue)->getSquare();
            }
            // An extension that is switched off has no back panel. Both limits are in points,
            // hence the division by the scale squared: 500 * 75 / 0.0625 = 600000 mm², which is
            // 2000 x 300 mm.
            if (board->isOn()) {
                area += double(board->limitHeight()) * board->limitWidth() / (k * k);  // the back panel
            }
            (board == &editor->leftData() ? q.leftSquare : q.rightSquare) = area;
            (board == &editor->leftData() ? q.leftShelves : q.rightShelves) = board->getPolkiNumber();
        }
        return q;
    }

    // The price model holds exactly what the boards hold, and the header shows its total.
    void expectPriceModelMatchesTheBoards() {
        // Compares each quantity first and the total last, so a failure names the quantity that
        // drifted and not just a wrong sum.
        const CostController::Quantities boards = countBoards();
        const CostController::Quantities held = prices->quantities();
        EXPECT_NEAR(held.dspTotalSquare, boards.dspTotalSquare, 1e-6) << "chipboard, mm²";
        EXPECT_NEAR(held.leftSquare, boards.leftSquare, 1e-6) << "left extension, mm²";
        EXPECT_NEAR(held.rightSquare, boards.rightSquare, 1e-6) << "right extension, mm²";
        EXPECT_NEAR(held.dvpBackSquare, boards.dvpBackSquare, 1e-9) << "back, m²";
        EXPECT_NEAR(held.dvpAllSquare, boards.dvpAllSquare, 1e-6) << "drawer bottoms, mm²";
        EXPECT_NEAR(held.railMeters, boards.railMeters, 1e-9) << "rails, m";
        EXPECT_EQ(held.leftShelves, boards.leftShelves);
        EXPECT_EQ(held.rightShelves, boards.rightShelves);
        // The mm² areas are divided by 1e6, while the back is in m² already. An empty 1500 x 2000
        // carcass, 400 deep, has 7000 mm of frame boards: 2.8 m² plus 0.075 m² of plinth cost
        // 2875, the 3 m² back costs 600, and the total is 3475.
        const double total =
            (boards.dspTotalSquare + boards.leftSquare + boards.rightSquare) / 1e6 * kChipboardPrice +
            (boards.dvpBackSquare + boards.dvpAllSquare / 1e6) * kFibreboardPrice +
            boards.railMeters * kRailPrice;
        // The text is read back as a number, so the tolerance leaves room for a total rounded to
        // hundredths.
        EXPECT_NEAR(prices->totalText().toDouble(), total, 0.006) << "the header total";
    }

    // Builds a saved member as a load would deliver it. The type says how it lies, the kind what
    // it is, and the position and ends are in points. Each record gets its own id, so that others
    // can name it as their parent.
    static std::shared_ptr<RovuElementData> record(const QString& type, const QString& kind, double position,
                                                   double begin, double end) {
        auto r = std::make_shared<RovuElementData>();
        r->elementType = type;
        r->element = kind;
        r->position = position;
        r->posBegin = begin;
        r->posEnd = end;
        r->nameId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return r;
    }

    std::unique_ptr<board_test::LayerStack> layers;
    std::unique_ptr<runtime::TouchDispatcher> touches;
    std::unique_ptr<DataController> editor;
    std::unique_ptr<BuildInController> buildIn;
    std::unique_ptr<CostController> prices;
    // Reading a command that was never announced adds it with 0, so a check for 0 says something
    // only if the value was different before.
    std::map<QString, double> cost;
    qint64 clock = 0;

  private:
    board_test::DataGuard guard_;
    // Taken when the fixture is constructed, before SetUp runs, and written back in TearDown.
    double savedThickness_ = Data::POLKA_SIZE_3D;
    // The callback writes to this fixture, so the connection is cut in TearDown before the fixture
    // goes away.
    runtime::ConnectionList costs_;
};

// ---- Scale ----

TEST_F(DataControllerTest, ScaleFitsTheCarcassIntoTheDrawingBox) {
    // The rows run in order on one editor and build on each other: a refused size must show the
    // scale and corner of the last accepted row.
    struct Case {
        double wid, hei;
        bool accepted;
        double koef;
        int x, y;
    };
    // The smaller of two scales wins, with 600 points for the width and 500 for the height. For
    // 1500 x 2000 they are 0.4 and 0.25, so 0.25. For 1500 x 1000 they are 0.4 and 0.5, so 0.4.
    // The drawing is centred on (400, 300): 400 - 375 / 2 = 212.5, cut to 212.
    const Case cases[] = {
        // Whole millimetres once: the scale and the centring both take 1500 x 2000, which fills the
        // box's height exactly.
        {1500.7, 2000.9, true, 0.25, 212, 50}, {1500, 2000, true, 0.25, 212, 50},  // height rule
        {1500, 1000, true, 0.4, 100, 100},                                         // width rule
        {0, 2000, false, 0.4, 100, 100},    // refused: the last valid scale stays
        {0.5, 2000, false, 0.4, 100, 100},  // no whole millimetre
        {1500, -1, false, 0.4, 100, 100},      {NAN, 2000, false, 0.4, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wid << " x " << c.hei);
        EXPECT_EQ(editor->getKoef(c.wid, c.hei), c.accepted);
        EXPECT_DOUBLE_EQ(Data::KOEF, c.koef);
        EXPECT_EQ(Data::ROVU_X, c.x);
        EXPECT_EQ(Data::ROVU_Y, c.y);
    }
    // The four refused sizes left the stored size alone too; it is still that of the last accepted
    // row.
    EXPECT_EQ(Data::REAL_WIDHT, 1500);
    EXPECT_EQ(Data::REAL_HEIGHT, 1000);
}

// ---- The first carcass and redraws ----

TEST_F(DataControllerTest, FirstCarcassHasItsFrameAndPlinth) {
    EXPECT_DOUBLE_EQ(Data::KOEF, 0.25);
    EXPECT_EQ(main().limitWidth(), 375);
    EXPECT_EQ(main().limitHeight(), 500);
    EXPECT_DOUBLE_EQ(main().cocol(), 12.5);
    // The two sides are in the vertical store and the top and bottom in the horizontal one, so an
    // empty carcass has two members in each. Many later counts start from these numbers.
    ASSERT_EQ(main().verticalStore().size(), 2u);
    ASSERT_EQ(main().horyzontalStore().size(), 2u);
    auto down = editor->frame("down");
    ASSERT_TRUE(down);
    EXPECT_TRUE(down->fixed());
    EXPECT_DOUBLE_EQ(down->visual()->y(), 500 - 12.5);  // the line on top of the plinth band
    ASSERT_TRUE(down->cocolStrip());
    EXPECT_DOUBLE_EQ(editor->frame("left")->extraLength(), 6);
    // Dimension lines are on the outline layer.
    EXPECT_GT(layers->held(layers->outline), 0);
}

TEST_F(DataControllerTest, RedrawDropsDoorsFirstAndLeavesOnlyTheFrame) {
    // Extension, built-in back and built-in bottom are all switched on before the redraw, so that
    // each has something to lose.
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
    B::biildinSignal.dispatch(B::CHANGE_BACK, true);
    B::biildinSignal.dispatch(B::CHANGE_DOWN, true);
    Data::BUILD_IN_DOWN = true;
    Data::USE_IN_BACK = true;
    ASSERT_TRUE(editor->leftData().isOn());
    place(Signals::DATA_ADD_HORYZONTAL, {{100, 200}});
    ASSERT_EQ(main().horyzontalStore().size(), 3u);

    // The door editor subscribes after the built-in controller.
    QStringList doorEditorHears;
    // Added after the controllers of the fixture, so it hears a command after they have handled
    // it.
    runtime::ScopedConnection doorEditor =
        Signals::signalData.add([&](const QString& command, double, double) { doorEditorHears << command; });
    BusRecorder bus;
    bus.watch("build", B::biildinSignal).watch("save", SaveOpenController::savesingal);
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);

    // The door command comes first although it is sent in answer to the redraw: the editor
    // dispatches it while still handling DATA_NEW_ROVU, before that command reaches this later
    // listener.
    EXPECT_EQ(doorEditorHears, QStringList({Signals::DOOR_DATA_NEW_ROVU_SIZE, Signals::DATA_NEW_ROVU}));
    // The shelf placed above is gone, and the four frame boards are all that is left.
    EXPECT_EQ(main().verticalStore().size() + main().horyzontalStore().size(), 4u);
    EXPECT_FALSE(editor->leftData().isOn());
    EXPECT_FALSE(editor->rightData().isOn());
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_FALSE(Data::BUILD_IN_DOWN);
    EXPECT_FALSE(Data::USE_IN_BACK);
    // The built-in controller follows the new frame: its switches off, saved, the back panel back.
    EXPECT_FALSE(buildIn->back());
    EXPECT_FALSE(buildIn->down());
    EXPECT_TRUE(bus.lines().contains("build: use back"));
    EXPECT_TRUE(bus.lines().contains("save: build in back"));
    // Switching the extension on announced an area above 0, so this 0 is a new announcement and
    // not the map's default.
    EXPECT_DOUBLE_EQ(cost[CostSignals::UDATE_LEFT_SQUARE], 0);
}

TEST_F(DataControllerTest, RemovePristroykiTurnsBothExtensionFlagsOff) {
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
    B::biildinSignal.dispatch(B::CHANGE_RIGHT_PRISTRYKA, true);
    ASSERT_TRUE(Data::BUILD_LEFT_PRYSTROYKA && Data::BUILD_RIGHT_PRISTROYKA);
    // One command clears both sides, and the built-in controller must follow it as well, not just
    // the flags in Data.
    B::biildinSignal.dispatch(B::CLEAR_PRISTROYKI, false);
    EXPECT_FALSE(Data::BUILD_LEFT_PRYSTROYKA);
    EXPECT_FALSE(Data::BUILD_RIGHT_PRISTROYKA);
    EXPECT_FALSE(buildIn->leftPristroyka());
}

// ---- Tools and drags through the finger ----

struct ToolCase {
    const char* name;
    QString command;
    QString kind;
    // Picks the store the member must land in, the point where it is placed and the direction of
    // the drag.
    bool vertical;
    QString meshCommand;
};

TEST_F(DataControllerTest, PlaceDragAndDragOutEachKind) {
    const ToolCase cases[] = {
        {"shelf", Signals::DATA_ADD_HORYZONTAL, RovuElement::POLKA, false, SpaceSignals::ADD_POLKA_SPACE},
        {"partition", Signals::DATA_ADD_VERTICAL, RovuElement::POLKA, true, SpaceSignals::ADD_POLKA_SPACE},
        {"rail", Signals::DATA_ADD_VESHALKA, RovuElement::VESHALKA, false, SpaceSignals::ADD_VESHALKA_SPACE},
        {"drawer", Signals::DATA_ADD_YACHIK, RovuElement::YACHIK, false, SpaceSignals::ADD_POLKA_SPACE},
    };
    // Taken with just the frame standing. Each case removes its member again, so these values are
    // the starting point for all four kinds and the end of each.
    const double frameSquare = cost[CostSignals::UDATE_DSP_SQUARE];
    const double frameLength = cost[CostSignals::UDATE_DSP_SUM];
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        BusRecorder bus;
        bus.watch("3d", SpaceSignals::visualizer3DSignal).watch("move", Signals::moveSignal);
        // A reference, so the later size checks see the store as it is at that moment.
        const Store& store = c.vertical ? main().verticalStore() : main().horyzontalStore();
        const int outlineBefore = layers->held(layers->outline);

        // The placing points keep clear of the frame, and the way there starts 20 points higher,
        // so the member is moved at least once over the board before it is released.
        const QPointF at = c.vertical ? QPointF(150, 250) : QPointF(150, 300);
        auto member = place(c.command, {at - QPointF(0, 20), at});
        ASSERT_TRUE(member);
        EXPECT_EQ(member->element(), c.kind);
        EXPECT_EQ(store.size(), 3u);
        EXPECT_TRUE(main().holds(*member));
        // The first 3D message must already be the one for this kind. A drawer is announced with
        // the same command as a shelf, while a rail has its own.
        EXPECT_EQ(bus.of("3d").front(), "3d: " + c.meshCommand);
        EXPECT_GT(layers->held(layers->outline), outlineBefore) << "no dimension ticks for the member";
        if (c.vertical) {
            // From the top frame to the plinth band.
            EXPECT_DOUBLE_EQ(member->posBegin(), 0);
            // A partition stops at the bottom board at 487.5 and not at the carcass height of 500,
            // as the plinth takes the last 12.5 points.
            EXPECT_DOUBLE_EQ(member->posEnd(), 500 - 12.5);
            EXPECT_DOUBLE_EQ(member->position(), 150);
        } else {
            EXPECT_DOUBLE_EQ(member->posBegin(), 0);
            EXPECT_DOUBLE_EQ(member->posEnd(), 375);
        }
        EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SQUARE], frameSquare + member->getSquare(), 1e-6);
        // This sum is a length in millimetres: a partition adds 487.5 / 0.25 = 1950, the others
        // 375 / 0.25 = 1500. Rails count here too, although they are priced by the metre.
        EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SUM], frameLength + (c.vertical ? 487.5 : 375) / 0.25, 1e-6);

        // Drag it up (a partition: left).
        const QPointF to = c.vertical ? QPointF(100, 250) : QPointF(150, 200);
        // The drag changes one coordinate, the one the member can move along, so the new position
        // is exactly the target's x or y.
        drag(*member, {to});
        EXPECT_EQ(bus.of("move").front(), "move: begins dragg");
        EXPECT_TRUE(member->exist());
        EXPECT_DOUBLE_EQ(member->position(), c.vertical ? 100 : 200);

        // Out of the carcass: gone, and the quantities follow.
        drag(*member, {QPointF(-60, 200)});
        // The test still holds its pointer, so the object is there to be asked; exist() tells that
        // it no longer belongs to a board.
        EXPECT_FALSE(member->exist());
        EXPECT_EQ(store.size(), 2u);
        EXPECT_TRUE(bus.lines().contains("move: stop dragg"));
        EXPECT_TRUE(bus.lines().contains("3d: remove polka from 3d"));
        EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SQUARE], frameSquare, 1e-6);
        EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SUM], frameLength, 1e-6);
        EXPECT_DOUBLE_EQ(cost[CostSignals::UDATE_RAIL_SUM], 0);
        // Nothing may stay attached to the finger after a release, or the next case would begin in
        // the middle of a drag.
        EXPECT_FALSE(editor->dragger());
    }
}

TEST_F(DataControllerTest, ReleaseOverNoBoardDisposesTheNewMember) {
    // The shelf is over the carcass first and outside at the end: the place of release decides,
    // not the boards it passed.
    auto shelf = place(Signals::DATA_ADD_HORYZONTAL, {{100, 200}, {-60, 200}});
    EXPECT_FALSE(shelf->exist());
    // A partition over the plinth band is outside the board too.
    auto partition = place(Signals::DATA_ADD_VERTICAL, {{100, 495}});
    EXPECT_FALSE(partition->exist());
    EXPECT_EQ(main().horyzontalStore().size() + main().verticalStore().size(), 4u);
}

TEST_F(DataControllerTest, SecondToolDisposesTheFirstToolsMember) {
    // Written out instead of using place(), because the second tool must be armed while the finger
    // is still down from the first.
    press(QPointF(-150, -40));
    Signals::signalData.dispatch(Signals::DATA_ADD_HORYZONTAL, 0, 0);
    auto first = editor->expander();
    move(QPointF(100, 200));
    // Counted while the first shelf is on the board, so it includes that shelf's two display
    // objects.
    const int held = layers->held(layers->content);
    Signals::signalData.dispatch(Signals::DATA_ADD_YACHIK, 0, 0);
    EXPECT_FALSE(first->exist());
    EXPECT_EQ(layers->held(layers->content), held - 2 + 2);  // the shelf's two objects out, the drawer's in
    move(QPointF(100, 250));
    release(QPointF(100, 250));
    EXPECT_EQ(main().horyzontalStore().size(), 3u);
    // The store is kept in order of position: the top at 0, the drawer at 250, the bottom at
    // 487.5. The new member is therefore at index 1.
    EXPECT_EQ(std::dynamic_pointer_cast<RovuElement>(main().horyzontalStore()[1].elementValue)->element(),
              RovuElement::YACHIK);
}

TEST_F(DataControllerTest, ShelfInASideExtension) {
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
    PristroykaData& left = editor->leftData();
    // The extension's own top and bottom boards count as shelves, so an empty one starts at 2.
    ASSERT_EQ(left.getPolkiNumber(), 2);
    // 300 mm at 0.25 is 75 points, and the left extension lies to the left of the carcass corner,
    // hence the minus sign. An x of -40 is inside it.
    EXPECT_DOUBLE_EQ(left.beginPos(), -75);
    const double emptyArea = cost[CostSignals::UDATE_LEFT_SQUARE];
    // Top and bottom boards plus the back panel.
    EXPECT_NEAR(emptyArea, 2 * 300.0 * 400 + 2000.0 * 300, 1e-6);

    auto shelf = place(Signals::DATA_ADD_HORYZONTAL, {{-40, 220}, {-40, 200}});
    EXPECT_TRUE(left.holds(*shelf));
    EXPECT_EQ(cost[CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI], 3);
    EXPECT_NEAR(cost[CostSignals::UDATE_LEFT_SQUARE], emptyArea + shelf->getSquare(), 1e-6);

    // A drag starting on the handle works on the extension's board; up, then out across the main board.
    drag(*shelf, {QPointF(-40, 150)});
    EXPECT_DOUBLE_EQ(shelf->position(), 150);
    // Released over the main board, the shelf is not taken over by it. A member belongs to the
    // board it was placed on and is disposed when it is released outside that board.
    drag(*shelf, {QPointF(100, 150)});
    EXPECT_FALSE(shelf->exist());
    EXPECT_EQ(left.getPolkiNumber(), 2);
    EXPECT_NEAR(cost[CostSignals::UDATE_LEFT_SQUARE], emptyArea, 1e-6);

    // Rails and drawers leave the scheme as the shelves do; their handles still take the finger.
    auto rail = place(Signals::DATA_ADD_VESHALKA, {{-40, 320}, {-40, 300}});
    auto drawer = place(Signals::DATA_ADD_YACHIK, {{-40, 400}, {-40, 380}});
    for (const auto& member : {rail, drawer}) {
        ASSERT_TRUE(left.holds(*member));
        // The drawing is hidden but the member stays in the store, so it still counts and can
        // still be gripped at its position.
        EXPECT_FALSE(member->visual()->visible()) << member->element().toStdString();
    }
    drag(*rail, {QPointF(-40, 250)});
    EXPECT_DOUBLE_EQ(rail->position(), 250);
    // The count covers whatever lies in the extension: its two boards, the rail and the drawer
    // make 4.
    EXPECT_EQ(cost[CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI], 4);
    drag(*rail, {QPointF(100, 250)});
    drag(*drawer, {QPointF(100, 250)});
    EXPECT_EQ(cost[CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI], 2) << "counted again after each drag";

    // Switched off, the extension takes no members.
    B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, false);
    EXPECT_FALSE(left.isOn());
    // The same spot that took a shelf before now counts as outside every board, so the new member
    // is disposed on release.
    auto late = place(Signals::DATA_ADD_HORYZONTAL, {{-40, 200}});
    EXPECT_FALSE(late->exist());
    // Even the top and bottom boards are gone, so the count is 0 and not the 2 of an empty
    // extension.
    EXPECT_EQ(left.getPolkiNumber(), 0);
    EXPECT_DOUBLE_EQ(cost[CostSignals::UDATE_LEFT_SQUARE], 0);
}

// ---- Quantities ----

TEST_F(DataControllerTest, PriceModelHoldsWhatTheBoardsHoldAfterEveryDrag) {
    // The steps are stored as functions because they must run inside the loop, after the carcass
    // has been redrawn for their case. Run while the table is built, they would all work on the
    // same carcass.
    struct Gesture {
        const char* name;
        // Places members with the tools and gives the one to drag.
        std::function<std::shared_ptr<RovuElement>()> build;
        std::vector<QPointF> path;
        QPointF lifted;
        // What the gesture did to the boards.
        std::function<void()> check;
    };
    const auto shelfAt = [&](double y) {
        return place(Signals::DATA_ADD_HORYZONTAL, {{150, y - 20}, {150, y}});
    };
    // Declared outside the table so that a case's build step can store a member its check step
    // looks at later.
    std::shared_ptr<RovuElement> partition;
    std::shared_ptr<RovuElement> shelf;
    const Gesture gestures[] = {
        {"dragged off to nowhere",
         [&] { return shelfAt(200); },
         {{-60, 200}},
         {-60, 200},
         [&] { EXPECT_EQ(main().horyzontalStore().size(), 2u); }},
        {"dragged off, its partition re-attaches to the top",
         [&] {
             shelf = shelfAt(200);
             partition = place(Signals::DATA_ADD_VERTICAL, {{150, 280}, {150, 300}});
             // The shelf lies at 200, and 5 mm at 0.25 is 1.25 points, so the partition below it
             // begins at 201.25.
             EXPECT_DOUBLE_EQ(partition->posBegin(), 200 + 1.25) << "below the shelf's 5 mm clearance";
             return shelf;
         },
         {{-60, 200}},
         {-60, 200},
         [&] {
             EXPECT_TRUE(partition->exist());
             // With the shelf gone, the partition grows up to the top board at 0. Its area changes
             // without its being dragged, and the price model must notice.
             EXPECT_DOUBLE_EQ(partition->posBegin(), 0);
         }},
        {"dragged off, its partition would hang from a rail",
         [&] {
             // The rail is above the shelf, at 100. Once the shelf is dragged off, the rail is
             // what the partition would meet next, and a partition cannot be attached to a rail.
             place(Signals::DATA_ADD_VESHALKA, {{150, 80}, {150, 100}});
             shelf = shelfAt(200);
             partition = place(Signals::DATA_ADD_VERTICAL, {{150, 280}, {150, 300}});
             return shelf;
         },
         {{-60, 200}},
         {-60, 200},
         [&] { EXPECT_FALSE(partition->exist()) << "deleted with the shelf"; }},
        {"an extension shelf dragged off across the carcass",
         [&] {
             B::biildinSignal.dispatch(B::CHANGE_LEFT_PRISTRYKA, true);
             return place(Signals::DATA_ADD_HORYZONTAL, {{-40, 220}, {-40, 200}});
         },
         {{100, 150}},
         {100, 150},
         [&] { EXPECT_EQ(editor->leftData().getPolkiNumber(), 2); }},
        {"a partition moved, lifted off every board",
         [&] {
             partition = place(Signals::DATA_ADD_VERTICAL, {{150, 230}, {150, 250}});
             shelf = place(Signals::DATA_ADD_HORYZONTAL, {{300, 180}, {300, 200}});
             // The shelf is placed to the right of the partition at 150, so it begins there and
             // not at the left side.
             EXPECT_DOUBLE_EQ(shelf->posBegin(), 150);
             return partition;
         },
         {{100, 250}},
         {100, 600},
         [&] {
             // The last move was on the board at x 100, and only the lift is outside, at y 600
             // below the carcass. The partition therefore stays where it was moved to.
             EXPECT_TRUE(partition->exist());
             EXPECT_DOUBLE_EQ(shelf->posBegin(), 100) << "the shelf followed its partition";
         }},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // Each gesture starts from a bare frame; the redraw also switches off an extension left by
        // the case before.
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
        const std::shared_ptr<RovuElement> dragged = g.build();
        ASSERT_TRUE(dragged && dragged->exist());
        // Uses the overload with its own lift point, which the partition case needs.
        drag(*dragged, g.path, g.lifted);
        g.check();
        // Runs after the check of the boards, so a mismatch here points to the price model not
        // following a change that the boards made correctly.
        expectPriceModelMatchesTheBoards();
        EXPECT_FALSE(editor->dragger());
    }
}

TEST_F(DataControllerTest, ARefusedSizeChangesNothingMembersIncluded) {
    auto shelf = place(Signals::DATA_ADD_HORYZONTAL, {{150, 180}, {150, 200}});
    auto partition = place(Signals::DATA_ADD_VERTICAL, {{150, 280}, {150, 300}});
    const QString total = prices->totalText();
    bool doorsDropped = false;
    runtime::ScopedConnection doorEditor =
        Signals::signalData.add([&](const QString& command, double, double) {
            // Once set, the flag stays set, so one look after the loop covers all the sizes typed.
            doorsDropped = doorsDropped || command == Signals::DOOR_DATA_NEW_ROVU_SIZE;
        });
    struct Typed {
        const char* name;
        QString command;
        double a, b;
    };
    const Typed typed[] = {
        {"depth 0", Signals::DATA_NEW_ROVU_DEPTH, 0, 0},
        {"width 0", Signals::DATA_NEW_ROVU, 0, 2000},
        {"height 0", Signals::DATA_NEW_ROVU, 1500, 0},
        {"half a millimetre wide", Signals::DATA_NEW_ROVU, 0.5, 2000},
    };
    // Nothing is redrawn between the sizes, so the same shelf and partition must outlive all four.
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.name);
        Signals::signalData.dispatch(t.command, t.a, t.b);
        EXPECT_TRUE(shelf->exist());
        EXPECT_TRUE(partition->exist());
        // The four frame boards, the shelf and the partition.
        EXPECT_EQ(main().horyzontalStore().size() + main().verticalStore().size(), 6u);
        EXPECT_EQ(Data::REAL_WIDHT, 1500);
        EXPECT_EQ(Data::REAL_HEIGHT, 2000);
        EXPECT_EQ(Data::REAL_DEPTH, 400);
        EXPECT_DOUBLE_EQ(Data::KOEF, 0.25);
        EXPECT_EQ(prices->totalText(), total);
    }
    EXPECT_FALSE(doorsDropped) << "the doors stay too";
}

TEST_F(DataControllerTest, QuantitiesOfASmallCarcass) {
    // 1000 x 800 mm at 0.6 points per millimetre with a 50 mm plinth, as the size screen sends it.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1000, 800);
    // After these commands the plinth is 30 points high, 50 mm at the new 0.6, and the areas below
    // count it as 50 mm again.
    Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, 50, 0);
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1000, 800);
    // The width allows 600 / 1000 = 0.6 and the height 500 / 800 = 0.625, so the width decides.
    ASSERT_DOUBLE_EQ(Data::KOEF, 0.6);
    EXPECT_DOUBLE_EQ(cost[CostSignals::UDATE_DVP_SQUARE], 0.8);  // the back, m²

    const double k = 0.6;
    auto& upload = SaveOpenController::uploadSignal;
    // Records carry points, so the millimetre sizes are multiplied by the scale; the checks below
    // are then in plain millimetres.
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT,
                    record(SchemeElement::HORYZONTAL, RovuElement::YACHIK, 400 * k, 0, 500 * k));
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT,
                    record(SchemeElement::HORYZONTAL, RovuElement::VESHALKA, 200 * k, 0, 600 * k));
    // Unknown records are skipped.
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, record("diagonal", RovuElement::POLKA, 10, 0, 100));
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT,
                    record(SchemeElement::HORYZONTAL, "wardrobe", 300 * k, 0, 600 * k));
    // Top, bottom, drawer and rail. The record with an unknown direction and the one with an
    // unknown kind added nothing.
    EXPECT_EQ(main().horyzontalStore().size(), 4u);
    upload.dispatch(SaveOpenController::FIND_PARENTS, nullptr);

    // Frame 800 + 800 + 1000 + 1000 mm, drawer 500, rail 600.
    EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SUM], 4700, 1e-6);
    // Frame panels at 400 mm depth, the plinth front strip, the drawer's four sides at 180 mm.
    EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SQUARE],
                3600.0 * 400 + 1000.0 * 50 + (2 * 400.0 * 180 + 2 * 500.0 * 180), 1e-6);
    // The bottom of the drawer is fibreboard, 500 wide and 400 deep, and is kept apart from its
    // chipboard sides.
    EXPECT_NEAR(cost[CostSignals::SET_DVP_ALL_SQUARE], 500.0 * 400, 1e-6);
    // On the bus the rail length is in millimetres, while the price model's own quantities hold it
    // in metres.
    EXPECT_NEAR(cost[CostSignals::UDATE_RAIL_SUM], 600, 1e-6);

    // A built-in bottom is a 100 mm strip.
    B::biildinSignal.dispatch(B::CHANGE_DOWN, true);
    EXPECT_TRUE(editor->frame("down")->buildIn());
    // The bottom board shrinks from 1000 x 400 to 1000 x 100, so the area falls by 300000 to
    // 1514000 mm². The other three frame boards keep their full depth: 800 + 800 + 1000 = 2600 mm.
    EXPECT_NEAR(cost[CostSignals::UDATE_DSP_SQUARE],
                2600.0 * 400 + 1000.0 * 100 + 1000.0 * 50 + (2 * 400.0 * 180 + 2 * 500.0 * 180), 1e-6);
}

// ---- Drawers across door joints ----

TEST_F(DataControllerTest, DrawerNoticeAcrossADoorJointIsRaisedOnce) {
    Data::doorsNum = 3;  // joints at 500 and 1000 mm
    std::vector<QString> notices;
    runtime::ScopedConnection listen = MessageSignal::messageSignal.add(
        [&](const QString& command, const std::shared_ptr<MessageItem>&) { notices.push_back(command); });
    const double k = 0.25;
    struct Case {
        double from, to;
        bool notice;
    };
    // The first drawer crosses the joint at 500 and the last the one at 1000. The second lies
    // between both. The third ends exactly at 500, and touching a joint is not crossing it.
    const Case cases[] = {{400, 600, true}, {520, 980, false}, {0, 500, false}, {900, 1400, true}};
    auto& upload = SaveOpenController::uploadSignal;
    // The drawers go 300 mm apart from the top down, so their order in the store is the order of
    // the cases.
    double y = 100;
    for (const Case& c : cases) {
        upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT,
                        record(SchemeElement::HORYZONTAL, RovuElement::YACHIK, y * k, c.from * k, c.to * k));
        y += 300;
    }
    main().chekErrorsKorpus();
    // The second check finds the same two drawers again and must not raise their notices a second
    // time.
    main().chekErrorsKorpus();
    EXPECT_EQ(notices, std::vector<QString>({MessageSignal::ADD_MESSAGE, MessageSignal::ADD_MESSAGE}));
    int i = 0;
    for (const StoreRecord& r : main().horyzontalStore()) {
        auto drawer = std::dynamic_pointer_cast<RovuElement>(r.elementValue);
        // The store also holds the top and bottom boards, which have no case and must not move the
        // index on.
        if (drawer->element() != RovuElement::YACHIK) {
            continue;
        }
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<bool>(drawer->notice()), cases[i++].notice);
    }
    // Redrawn: the drawers go and take their notices with them.
    Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, 1500, 2000);
    // Two drawers had a notice, so two are removed; the other two send nothing when they go.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), MessageSignal::REMOVE_MESSAGE), 2);
}

TEST_F(DataControllerTest, DrawerJointNoticeFollowsADrawerReattachedAfterADragOff) {
    Data::doorsNum = 2;  // the joint at 750 mm
    // The partition at 250 points is at 1000 mm, right of the joint, and keeps the drawer on its
    // own side of it.
    auto partition = place(Signals::DATA_ADD_VERTICAL, {{250, 230}, {250, 250}});
    auto drawer = place(Signals::DATA_ADD_YACHIK, {{300, 280}, {300, 300}});
    ASSERT_DOUBLE_EQ(drawer->posBegin(), 250);
    EXPECT_FALSE(drawer->notice()) << "1000 to 1500 mm crosses no joint";

    drag(*partition, {{-60, 250}});
    ASSERT_FALSE(partition->exist());
    // The drawer now runs from 0 to 1500 mm, over the joint at 750, though it was not touched
    // itself. The check must therefore also run for members re-attached by someone else's drag.
    EXPECT_DOUBLE_EQ(drawer->posBegin(), 0) << "re-attached to the left side";
    EXPECT_TRUE(drawer->notice()) << "now across the joint";
}

// ---- Loading ----

TEST_F(DataControllerTest, LoadedFrameAndParentsAreResolved) {
    // Clears the carcass without drawing a new frame, so the frame has to come from the loaded
    // records.
    Signals::signalData.dispatch(Signals::CLEAR_ROVU, 0, 0);
    EXPECT_FALSE(editor->frame("down"));
    auto& upload = SaveOpenController::uploadSignal;
    upload.dispatch(SaveOpenController::RESET_COCOL, nullptr);
    EXPECT_DOUBLE_EQ(main().cocol(), 0);
    // Keeps the frame records by name, because the partition below refers to two of them by id.
    std::map<QString, std::shared_ptr<RovuElementData>> frame;
    for (const char* name : {"left", "right", "up", "down"}) {
        // The frame records carry no positions or ends, just zeros. The right side still ends up
        // at 375, so its place comes from the size of the carcass and not from the record.
        auto r = record(QString(name) == "left" || QString(name) == "right" ? SchemeElement::VERTICAL
                                                                            : SchemeElement::HORYZONTAL,
                        RovuElement::POLKA, 0, 0, 0);
        r->additionalName = name;
        r->fixed = true;
        frame[name] = r;
        upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, r);
    }
    // Recorded out of order: the store and the bar above the carcass follow the positions.
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT,
                    record(SchemeElement::VERTICAL, RovuElement::POLKA, 200, 0, 500));
    auto partition = record(SchemeElement::VERTICAL, RovuElement::POLKA, 100, 0, 500);
    partition->parentBegin = frame["up"]->nameId;
    partition->parentEnd = frame["down"]->nameId;
    upload.dispatch(SaveOpenController::ADD_ROVU_ELEMENT, partition);
    // Parents are given as ids and looked up once all the records are in, when the members they
    // name exist.
    upload.dispatch(SaveOpenController::FIND_PARENTS, nullptr);
    std::vector<QString> bays;
    // Some ticks have no label shown, so just the labelled ones are compared.
    for (const auto& tick : main().dimensionLines().ticks(true)) {
        if (tick->labelShown()) {
            bays.push_back(tick->text());
        }
    }
    // In millimetres from left to right: 100 / 0.25 = 400, (200 - 100) / 0.25 = 400 and (375 -
    // 200) / 0.25 = 700. In the order of loading they would come out differently.
    EXPECT_EQ(bays, (std::vector<QString>{"400", "400", "700"}));

    EXPECT_DOUBLE_EQ(Data::KOEF, 0.25);  // never changed by a load
    ASSERT_TRUE(editor->frame("down"));
    EXPECT_DOUBLE_EQ(editor->frame("right")->position(), 375);
    // The partition at 100 was loaded after the one at 200 but comes before it, directly behind
    // the left side at index 0.
    const auto& loaded = main().verticalStore()[1].elementValue;
    // A loaded member keeps the id from its record; a new one would break the references of its
    // children.
    EXPECT_EQ(loaded->uniqID(), partition->nameId);
    EXPECT_EQ(loaded->parentBegin(), editor->frame("up"));
    EXPECT_EQ(loaded->parentEnd(), editor->frame("down"));
}

}  // namespace

TEST_F(DataControllerTest, EveryToolReleaseOffersTheMoveTipAtTheNewMember) {
    std::vector<std::pair<QString, runtime::DisplayObject*>> tips;
    runtime::ScopedConnection listen = TipController::tipSignal.add(
        [&](const QString& command, runtime::DisplayObject* anchor, const QString&, const QString&) {
            // The anchor is kept as a plain pointer for comparison; the test holds the shelf,
            // whose visual it is checked against.
            tips.emplace_back(command, anchor);
        });
    auto shelf = place(Signals::DATA_ADD_HORYZONTAL, {{100, 200}});
    // This partition is released on the plinth band, at 495 below the bottom board at 487.5, and
    // is disposed; the tip is asked for all the same.
    auto outside = place(Signals::DATA_ADD_VERTICAL, {{100, 495}});
    ASSERT_EQ(tips.size(), 2u) << "placed or not, each release asks";
    EXPECT_EQ(tips[0].first, TipController::FIRST_MOUNT);
    EXPECT_EQ(tips[0].second, shelf->visual());
    EXPECT_EQ(tips[1].first, TipController::FIRST_MOUNT);
}
