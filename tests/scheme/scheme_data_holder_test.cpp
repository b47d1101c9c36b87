// The layout-board engine driven by touches and the move bus, as the carcass editor drives it.
#include "scheme/BoardTestKit.h"

#include "rovu/data/elements/RovuElementData.h"

#include <functional>
#include <tuple>

using namespace board_test;

namespace {

// 1500 x 2000 mm at 0.25 points per mm: 375 x 500 points.
constexpr double W = 375;
constexpr double H = 500;

// A point in board coordinates and whether it counts as inside; the board's measures are fixed in
// the test body.
struct InsideCase {
    const char* name;
    double x, y;
    bool inside;
};

class InsideTest : public testing::TestWithParam<InsideCase> {};

TEST_P(InsideTest, BoundsAreStrictAndThePlinthBandIsOutside) {
    // A width with a fraction: the board keeps 375 points, its right wall stands at 375.75.
    SchemeDataHolder board;
    board.setBeginPos(-40);
    board.setLimitWidth(415.75);
    // The fraction is cut off here as well: 500.9 becomes 500, so the plinth band begins at 500 -
    // 12.5 = 487.5.
    board.setLimitHeight(500.9);
    board.setCocol(12.5);
    EXPECT_EQ(board.limitWidth(), 415);
    EXPECT_EQ(board.limitHeight(), 500);
    const InsideCase& c = GetParam();
    // The right bound is the begin position plus the cut width, -40 + 415 = 375, so 374.9 is
    // inside while 375 and 375.5 are not. A NaN coordinate must come out as outside too, which
    // holds as long as the point has to pass its comparisons to be inside, since comparisons with
    // NaN are false.
    EXPECT_EQ(board.thisDataInArea(c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Board, InsideTest,
    testing::Values(
        InsideCase{"left_edge", -40, 100, false}, InsideCase{"just_inside_left", -39.9, 100, true},
        InsideCase{"cut_width_edge", 375, 100, false},
        InsideCase{"between_cut_width_and_wall", 375.5, 100, false},
        InsideCase{"just_inside_right", 374.9, 100, true}, InsideCase{"top_edge", 100, 0, false},
        InsideCase{"just_below_top", 100, 0.1, true}, InsideCase{"plinth_top", 100, 487.5, false},
        InsideCase{"inside_plinth_band", 100, 495, false}, InsideCase{"just_above_plinth", 100, 487.4, true},
        InsideCase{"below_board", 100, 600, false}, InsideCase{"not_a_number", std::nan(""), 100, false}),
    [](const testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.name); });

using Board = BoardFixture;

// A member can leave the board in two ways: a new one is released where no board contains the
// point, and a recorded one is dragged onto such a point. Both must end with the member gone from
// the store and from the layers.
TEST_F(Board, EdgePointsDeleteOnDragAndDisposeOnRelease) {
    carcass(1500, 2000);
    main->setCocol(12.5);
    const auto shelf = place(Tool::Shelf, 200, 100);
    ASSERT_TRUE(main->holds(*shelf));

    // y = 487.5 is exactly the top of the band. The bound is strict, so the editor finds no board
    // there and has the member removed instead of recorded.
    const auto dropped = place(Tool::Shelf, 200, H - 12.5);
    EXPECT_FALSE(dropped->exist()) << "released on the plinth band";
    EXPECT_FALSE(main->holds(*dropped));
    EXPECT_EQ(dropped->visual(), nullptr);

    drag(*shelf, {QPointF(200, 90), QPointF(200, 0)});
    EXPECT_FALSE(shelf->exist()) << "dragged onto the top edge";
    EXPECT_EQ(editor->stopDrags, 1);
    // The two left are the frame's up and down members.
    EXPECT_EQ(main->horyzontalStore().size(), 2u);
    // Four frame members with a line and a handle each make 8 objects; a higher number would mean
    // that a removed shelf left something behind in the layer.
    EXPECT_EQ(layers->held(layers->content), 8) << "only the frame's lines and handles remain";
}

TEST_F(Board, PlacedMembersStretchBetweenTheirNeighbours) {
    const Frame frame = carcass(1500, 2000);
    // The finger passes one point and lifts at another, so the checks below also show that the
    // shelf follows the last point and not the first.
    const auto shelf = place(Tool::Shelf, {QPointF(300, 150), QPointF(200, 100)});
    EXPECT_EQ(shelf->position(), 100);
    EXPECT_EQ(shelf->posBegin(), 0);
    EXPECT_EQ(shelf->posEnd(), W);
    EXPECT_EQ(shelf->parentBegin(), frame.left);
    EXPECT_EQ(shelf->parentEnd(), frame.right);

    // Hangs from the shelf's clearance and stands on the bottom.
    const auto partition = place(Tool::Partition, 150, 300);
    EXPECT_EQ(partition->position(), 150);
    // A shelf's clearance is 10 * 0.25 / 2 = 1.25 points, so the partition begins at 101.25 and
    // not on the shelf's line at 100.
    EXPECT_DOUBLE_EQ(partition->posBegin(), 100 + 5 * K);
    EXPECT_EQ(partition->posEnd(), H);
    EXPECT_EQ(partition->parentBegin(), shelf);
    EXPECT_EQ(partition->parentEnd(), frame.down);

    // A shelf right of the partition spans to the right wall only.
    const auto right = place(Tool::Shelf, 250, 300);
    EXPECT_EQ(right->posBegin(), 150);
    EXPECT_EQ(right->parentBegin(), partition);
    EXPECT_EQ(right->posEnd(), W);
    EXPECT_GT(right->layouts, 0) << "every change is drawn";
    // The store is ordered by position, 0, 150, 375, although the right wall was recorded before
    // the partition.
    EXPECT_EQ(members(main->verticalStore()),
              (std::vector<SchemeElement*>{frame.left.get(), partition.get(), frame.right.get()}));
}

TEST_F(Board, PartitionsStandOnThePlinthBand) {
    carcass(1500, 2000);
    main->setCocol(12.5);
    // The board's findBottom() takes the plinth height off only when the support found is named
    // "down", so the end is 500 - 12.5 = 487.5. On a shelf the partition would stand without that
    // deduction.
    const auto partition = place(Tool::Partition, 150, 300);
    EXPECT_EQ(partition->posEnd(), H - 12.5);
    const auto overBand = place(Tool::Partition, 200, 495);
    EXPECT_FALSE(overBand->exist()) << "the band lies outside the board";
    // The two walls and the first partition.
    EXPECT_EQ(main->verticalStore().size(), 3u);
}

// ---- Fluid placement ----

struct FluidCase {
    // Forms part of the test's name, so letters, digits and underscores only.
    const char* name;
    // Builds the layout and returns the member to move and the finger's steps.
    std::function<std::pair<Member, std::vector<double>>(BoardFixture&)> setup;
    std::vector<double> expected;  // the member's position after each step
};

class FluidPlacement : public BoardFixture, public testing::WithParamInterface<FluidCase> {};

// Moves one fluid member step by step and notes where it ends up each time. The steps depend on
// each other, since whether a step may pass a neighbour is measured from the position the previous
// step left.
TEST_P(FluidPlacement, KeepsClearOfNeighboursInTheOrderOfItsRules) {
    carcass(1500, 2000);
    // The setup places members through the fixture's editor, so it can run only after carcass()
    // has made the board and the editor.
    auto [member, steps] = GetParam().setup(*this);
    ASSERT_TRUE(main->holds(*member));
    std::vector<double> seen;
    press(grip(*member));
    for (double y : steps) {
        // x stays at 100, well inside the board, so no step counts as leaving it sideways and only
        // the height matters.
        move(QPointF(100, y));
        // Read before the finger lifts, because the release runs checkAll() and the steps must
        // already be right without it.
        seen.push_back(member->position());
    }
    release(QPointF(100, steps.back()));
    EXPECT_EQ(seen, GetParam().expected);
    // The record follows the member.
    for (const StoreRecord& r : main->horyzontalStore()) {
        // The store keeps its own copy of the position beside the member. A copy that lagged
        // behind would put the records out of step with what is drawn.
        EXPECT_EQ(r.elementPosition, r.elementValue->position());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, FluidPlacement,
    testing::Values(
        // A 5 mm shelf moved up against the shelf above stops on that shelf's clearance (80 + 1.25).
        FluidCase{"stops_at_the_clearance_above",
                  [](BoardFixture& f) {
                      // The finger's 82 and 81 both end at 81.25: the line at 80 plus its 1.25
                      // points of clearance.
                      f.place(Tool::Shelf, 150, 80);
                      return std::pair{f.place(Tool::Shelf, 150, 100), std::vector<double>{85, 82, 81}};
                  },
                  {85, 81.25, 81.25}},
        // A step longer than its own clearance into a free place carries it past.
        FluidCase{"passes_into_a_free_place_with_a_long_step",
                  [](BoardFixture& f) {
                      // The last step goes from 81.25 to 60, which is 21.25 points and so longer
                      // than the moved shelf's clearance of 1.25.
                      f.place(Tool::Shelf, 150, 80);
                      return std::pair{f.place(Tool::Shelf, 150, 100), std::vector<double>{85, 82, 60}};
                  },
                  {85, 81.25, 60}},
        // Into a place that is not free (inside the clearance of the shelf above) it cannot pass.
        FluidCase{"does_not_pass_into_a_taken_place",
                  [](BoardFixture& f) {
                      f.place(Tool::Shelf, 150, 50);
                      f.place(Tool::Shelf, 150, 80);
                      return std::pair{f.place(Tool::Shelf, 150, 100), std::vector<double>{85, 82, 53}};
                  },
                  {85, 81.25, 81.25}},
        // A drawer (180 mm = 45 points) pushed down toward a shelf keeps its clearance above the shelf's
        // line, and passes it with one long step into a free place.
        FluidCase{
            "drawer_against_a_shelf",
            [](BoardFixture& f) {
                // The step from 200 to 260 is taken as it is. The short one to 265 is set back to
                // 300 - 45 = 255, and the one from there to 360 covers 105 points, more than the
                // drawer's 45, so it lands below the shelf.
                f.place(Tool::Shelf, 150, 300);
                return std::pair{f.place(Tool::Drawer, 150, 100), std::vector<double>{200, 260, 265, 360}};
            },
            {200, 260, 255, 360}},
        // Within 5 points below the top it snaps onto the top's line.
        FluidCase{"snaps_to_the_top",
                  [](BoardFixture& f) {
                      // A finger at 1 is still inside the board, whose top bound is strict at 0,
                      // so the shelf is not deleted; it is within 5 points of the top and goes to
                      // 0.
                      return std::pair{f.place(Tool::Shelf, 150, 3), std::vector<double>{1}};
                  },
                  {0}},
        FluidCase{"far_from_neighbours_goes_straight_to_the_finger",
                  [](BoardFixture& f) {
                      // Only the frame is there to measure against. At 300 the drawer's 45 points
                      // reach 345, far from the bottom at 500, and 40 is beyond the 5 points in
                      // which the top attracts.
                      return std::pair{f.place(Tool::Drawer, 150, 100), std::vector<double>{300, 40}};
                  },
                  {300, 40}}),
    [](const testing::TestParamInfo<FluidCase>& info) { return std::string(info.param.name); });

TEST_F(Board, FluidMemberWithoutNeighbourKeepsItsPosition) {
    // Two walls and no horizontal: nothing above or below to measure against.
    Data::REAL_WIDHT = 1500;
    // carcass() normally sets the real sizes. This test builds its board by hand, and drawing a
    // horizontal member reads the real height.
    Data::REAL_HEIGHT = 2000;
    auto board = std::make_unique<SchemeDataHolder>();
    board->setLimitWidth(W);
    board->setLimitHeight(H);
    board->addElementToArray(makeMember(SchemeElement::VERTICAL, "polka", 0, 0, H));
    board->addElementToArray(makeMember(SchemeElement::VERTICAL, "polka", W, 0, H));
    main = nullptr;
    // The board has to be in both lists: TearDown() disposes the boards listed here and then
    // destroys those in owned. Moving the unique_ptr into owned leaves the board at the same
    // address, so the pointers taken before stay valid.
    boards = {board.get()};
    editor = std::make_unique<Editor>(*touches, boards);
    owned.push_back(std::move(board));

    const auto shelf = place(Tool::Shelf, 150, 100);
    // 0 is where a new member starts, so the finger's height of 100 was not applied.
    EXPECT_EQ(shelf->position(), 0) << "a fluid member only moves relative to a neighbour";
    const auto rail = place(Tool::Rail, 150, 100);
    EXPECT_EQ(rail->position(), 100) << "a member that is not fluid follows the finger";
    // The width does not depend on horizontal neighbours; the two walls are enough to stretch the
    // rail from 0 to 375.
    EXPECT_EQ(rail->posEnd(), W);
}

// ---- Deleting and re-attaching ----

TEST_F(Board, RailChainDeletesPartitionsInNestedPasses) {
    const Frame frame = carcass(1500, 2000);
    // The rail at 50 comes first and the shelf at 100 lies under it, so partitions placed lower
    // down find the shelf and not the rail as their upper support. Placed directly under the rail
    // they would be deleted, as the end of this test shows.
    const auto rail = place(Tool::Rail, 150, 50);
    const auto shelf = place(Tool::Shelf, 150, 100);
    const auto first = place(Tool::Partition, 100, 300);
    const auto second = place(Tool::Partition, 250, 300);
    // Stretches from the partition at 100 to the one at 250, so it loses both supports when they
    // go.
    const auto between = place(Tool::Shelf, 175, 300);
    ASSERT_EQ(first->parentBegin(), shelf);
    ASSERT_EQ(second->parentBegin(), shelf);
    ASSERT_EQ(between->parentBegin(), first);
    ASSERT_EQ(between->parentEnd(), second);

    // Taking the shelf away leaves both partitions hanging from the rail: each is deleted, and each
    // deletion runs a nested pass that re-attaches the shelf between them.
    drag(*shelf, {QPointF(150, 110), QPointF(150, -5)});
    EXPECT_EQ(editor->stopDrags, 1);
    EXPECT_FALSE(shelf->exist());
    EXPECT_FALSE(first->exist());
    EXPECT_FALSE(second->exist());
    EXPECT_EQ(members(main->verticalStore()),
              (std::vector<SchemeElement*>{frame.left.get(), frame.right.get()}));
    // The middle of the shelf is still on the board, so it finds the walls again instead of being
    // deleted with its supports. After only one of the two deletions it would still have a
    // partition as a parent.
    EXPECT_EQ(between->parentBegin(), frame.left);
    EXPECT_EQ(between->parentEnd(), frame.right);
    EXPECT_EQ(between->posBegin(), 0);
    EXPECT_EQ(between->posEnd(), W);
    EXPECT_TRUE(main->holds(*rail));

    // A partition dropped below the rail is deleted on release.
    const auto underRail = place(Tool::Partition, 200, 150);
    // Here the rail at 50 is the nearest horizontal above the finger at 150, and a release after
    // placing applies the rail rule.
    EXPECT_FALSE(underRail->exist());
    EXPECT_EQ(main->verticalStore().size(), 2u);
    EXPECT_EQ(layers->held(layers->content), 2 * 6) << "four frame members, the rail and the shelf";
}

TEST_F(Board, PartitionDraggedOntoARailHangsFromItUntilTheRailMoves) {
    carcass(1500, 2000);
    // Splits the board at x = 200, so that a rail can fill the left bay and a shelf the right one
    // at the same height.
    const auto wall = place(Tool::Partition, 200, 300);
    const auto rail = place(Tool::Rail, 100, 100);
    const auto shelf = place(Tool::Shelf, 300, 100);
    const auto partition = place(Tool::Partition, 300, 300);
    // The precondition for the drag: the rail must stop at the wall, or the partition at 300 would
    // already be under it.
    ASSERT_EQ(rail->posEnd(), 200);
    ASSERT_EQ(partition->parentBegin(), shelf);

    // Dragged under the rail, the partition re-attaches by the finger and hangs from the rail; a drag
    // never applies the rail rule, not even on release.
    drag(*partition, {QPointF(250, 300), QPointF(100, 300)});
    // Passing from the shelf's bay into the rail's changes the upper support but does not delete
    // the partition, unlike placing one there.
    EXPECT_TRUE(partition->exist());
    EXPECT_EQ(partition->parentBegin(), rail);
    EXPECT_TRUE(main->holds(*partition));

    // Moving the rail stretches its dependants again with the rail rule.
    press(QPointF(40, 100));
    // The finger holds the rail at x = 40 because the rail's middle, (0 + 200) / 2 = 100, is where
    // the partition now stands, and its handle could take the touch instead.
    move(QPointF(40, 110));
    release(QPointF(40, 110));
    EXPECT_EQ(rail->position(), 110);
    EXPECT_FALSE(partition->exist());
    EXPECT_TRUE(wall->exist());
    // The two walls and the partition at 200, which stands beside the rail and does not hang from
    // it.
    EXPECT_EQ(main->verticalStore().size(), 3u);
}

struct ReattachCase {
    const char* name;
    // Holds a whole case: layout, drag and checks. A failing ASSERT_ inside leaves only this
    // function, not the test that called it.
    std::function<void(BoardFixture&, Frame&)> run;
};

class Reattach : public BoardFixture, public testing::WithParamInterface<ReattachCase> {};

TEST_P(Reattach, MembersFindNewSupports) {
    Frame frame = carcass(1500, 2000);
    GetParam().run(*this, frame);
}

INSTANTIATE_TEST_SUITE_P(
    Board, Reattach,
    testing::Values(ReattachCase{"deleting_the_supporting_shelf",
                                 [](BoardFixture& f, Frame&) {
                                     // The fallback support. Once the shelf at 100 is gone, this
                                     // one at 40 is the nearest horizontal above the partition's
                                     // middle.
                                     const auto top = f.place(Tool::Shelf, 150, 40);
                                     const auto shelf = f.place(Tool::Shelf, 150, 100);
                                     const auto partition = f.place(Tool::Partition, 300, 300);
                                     ASSERT_EQ(partition->parentBegin(), shelf);
                                     // The step to 600 is below the board's 500 points and deletes
                                     // the shelf, so the position it keeps is that of the step
                                     // before, 90.
                                     f.drag(*shelf, {QPointF(150, 90), QPointF(150, 600)});
                                     EXPECT_EQ(f.editor->stopDrags, 1);
                                     EXPECT_FALSE(shelf->exist());
                                     EXPECT_EQ(shelf->parentBegin(), nullptr)
                                         << "a disposed member drops its parents";
                                     EXPECT_EQ(shelf->position(), 90)
                                         << "and stays readable where it was last";
                                     EXPECT_EQ(partition->parentBegin(), top) << "re-attached at its middle";
                                     // 40 plus the shelf's clearance of 1.25 gives 41.25.
                                     EXPECT_DOUBLE_EQ(partition->posBegin(), 40 + 5 * BoardFixture::K);
                                     EXPECT_TRUE(SchemeDataHolder::hasValidParents(*partition));
                                 }},
                    ReattachCase{"shelf_dragged_above_its_partitions_top",
                                 [](BoardFixture& f, Frame& frame) {
                                     f.place(Tool::Shelf, 150, 100);
                                     const auto partition = f.place(Tool::Partition, 200, 300);
                                     const auto shelf = f.place(Tool::Shelf, 100, 300);
                                     ASSERT_EQ(shelf->parentEnd(), partition);
                                     // The partition hangs from the shelf at 100 and begins at
                                     // 101.25. At 250 the dragged shelf still meets it; at 60 it
                                     // is above the partition's top, so nothing stops it before
                                     // the right wall.
                                     f.drag(*shelf, {QPointF(100, 250), QPointF(100, 60)});
                                     EXPECT_EQ(shelf->position(), 60);
                                     EXPECT_EQ(shelf->parentBegin(), frame.left);
                                     EXPECT_EQ(shelf->parentEnd(), frame.right)
                                         << "the partition no longer reaches it";
                                     EXPECT_EQ(shelf->posEnd(), W);
                                 }},
                    ReattachCase{"partition_dragged_takes_its_shelves_along",
                                 [](BoardFixture& f, Frame& frame) {
                                     const auto partition = f.place(Tool::Partition, 200, 300);
                                     const auto left = f.place(Tool::Shelf, 100, 200);
                                     const auto right = f.place(Tool::Shelf, 300, 320);
                                     // One shelf ends at the partition and the other begins there,
                                     // so a single drag has to move left's end and right's
                                     // beginning together, from 200 to 240.
                                     f.drag(*partition, {QPointF(210, 100), QPointF(240, 100)});
                                     EXPECT_EQ(partition->position(), 240);
                                     EXPECT_EQ(left->posEnd(), 240);
                                     EXPECT_EQ(right->posBegin(), 240);
                                     EXPECT_EQ(partition->parentBegin(), frame.up);
                                 }},
                    ReattachCase{"frame_member_is_never_dragged",
                                 [](BoardFixture& f, Frame& frame) {
                                     // Called directly, without a touch, so that the refusal is
                                     // the board's own. The second point lies below the board,
                                     // where a member that is not fixed would be deleted.
                                     f.main->dragExistElement(frame.up, 100, 100);
                                     f.main->dragExistElement(frame.down, 100, 900);
                                     EXPECT_TRUE(frame.down->exist());
                                     EXPECT_EQ(frame.up->position(), 0);
                                     EXPECT_EQ(f.main->horyzontalStore().size(), 2u);
                                 }}),
    [](const testing::TestParamInfo<ReattachCase>& info) { return std::string(info.param.name); });

// A drag step of a partition across or of a shelf up and down, looked at before the finger lifts:
// the bays its bar shows and the supports it stands between are those of where it is now.
struct AxisDragCase {
    // Becomes part of the test's name.
    const char* name;
    // Builds the layout; the member to drag, where the finger moves it, and its supports there.
    std::function<std::tuple<Member, QPointF, Member, Member>(BoardFixture&, const Frame&)> setup;
    std::vector<QString> bays;  // the labels of the bar measuring the member's axis, in millimetres
};

class AxisDrag : public BoardFixture, public testing::WithParamInterface<AxisDragCase> {};

// Makes exactly one move and checks everything before the finger lifts, so a board that caught up
// only on release would fail.
TEST_P(AxisDrag, TheBarAndTheSupportsFollowTheMemberAtEveryStep) {
    const Frame frame = carcass(1500, 2000);
    const auto [member, to, begin, end] = GetParam().setup(*this, frame);
    ASSERT_TRUE(main->holds(*member));
    press(grip(*member));
    move(to);
    const bool vertical = member->isVertical();
    // A vertical member takes its position from the finger's x and a horizontal one from its y;
    // the other coordinate serves to find the supports.
    EXPECT_EQ(member->position(), vertical ? to.x() : to.y());
    EXPECT_EQ(member->parentBegin(), begin);
    EXPECT_EQ(member->parentEnd(), end);
    std::vector<QString> bays;
    // Ticks without a shown label are passed over, so the list holds the visible bays in the order
    // the bar keeps them.
    for (const auto& tick : main->dimensionLines().ticks(vertical)) {
        if (tick->labelShown()) {
            bays.push_back(tick->text());
        }
    }
    EXPECT_EQ(bays, GetParam().bays);
    for (const StoreRecord& r : vertical ? main->verticalStore() : main->horyzontalStore()) {
        EXPECT_EQ(r.elementPosition, r.elementValue->position()) << "the record follows its member";
    }
    // Kept for last because the release runs checkAll(), which could put right what the move had
    // left stale.
    release(to);
}

INSTANTIATE_TEST_SUITE_P(
    Board, AxisDrag,
    testing::Values(AxisDragCase{"partition_passing_another",
                                 [](BoardFixture& f, const Frame& frame) {
                                     // The lines stand at 0, 50, 100 and 375 after the move. The
                                     // gaps of 50, 50 and 275 points divided by 0.25 give 200, 200
                                     // and 1100 millimetres.
                                     f.place(Tool::Partition, 100, 300);
                                     const auto moved = f.place(Tool::Partition, 200, 300);
                                     return std::tuple{moved, QPointF(50, 250), frame.up, frame.down};
                                 },
                                 {"200", "200", "1100"}},
                    AxisDragCase{"partition_leaving_the_shelf_it_hung_from",
                                 [](BoardFixture& f, const Frame& frame) {
                                     f.place(Tool::Partition, 200, 300);
                                     // Reaches only from the left wall to the partition at 200, so
                                     // at x = 300 it is no longer above the moved partition, which
                                     // then stands between the frame's up and down. The gaps of
                                     // 200, 100 and 75 points give 800, 400 and 300.
                                     const auto shelf = f.place(Tool::Shelf, 100, 100);
                                     const auto moved = f.place(Tool::Partition, 100, 300);
                                     EXPECT_EQ(moved->parentBegin(), shelf);
                                     return std::tuple{moved, QPointF(300, 300), frame.up, frame.down};
                                 },
                                 {"800", "400", "300"}},
                    AxisDragCase{"shelf_passing_another",
                                 [](BoardFixture& f, const Frame& frame) {
                                     // With the moved shelf at 50 the gaps are 50, 50 and 400
                                     // points: 200, 200 and 1600 millimetres.
                                     f.place(Tool::Shelf, 150, 100);
                                     const auto moved = f.place(Tool::Shelf, 150, 200);
                                     return std::tuple{moved, QPointF(150, 50), frame.left, frame.right};
                                 },
                                 {"200", "200", "1600"}},
                    AxisDragCase{"shelf_leaving_the_partition_it_rested_on",
                                 [](BoardFixture& f, const Frame& frame) {
                                     f.place(Tool::Shelf, 150, 100);
                                     // Begins under the shelf at 100, so it cannot hold the moved
                                     // shelf at 60, which then reaches both walls. The gaps of 60,
                                     // 40 and 400 points give 240, 160 and 1600.
                                     const auto partition = f.place(Tool::Partition, 200, 300);
                                     const auto moved = f.place(Tool::Shelf, 100, 300);
                                     EXPECT_EQ(moved->parentEnd(), partition);
                                     return std::tuple{moved, QPointF(100, 60), frame.left, frame.right};
                                 },
                                 {"240", "160", "1600"}}),
    [](const testing::TestParamInfo<AxisDragCase>& info) { return std::string(info.param.name); });

// One partition hangs from the shelf and another holds it up from above its line, so its deletion
// must mend a beginning on one side and an end on the other.
TEST_F(Board, DragOffTheBoardStopsOnceAndReattachesDependants) {
    const Frame frame = carcass(1500, 2000);
    const auto shelf = place(Tool::Shelf, 150, 200);
    const auto below = place(Tool::Partition, 300, 350);
    const auto above = place(Tool::Partition, 60, 100);
    ASSERT_EQ(below->parentBegin(), shelf);
    ASSERT_EQ(above->parentEnd(), shelf);
    // Taken just before the drag, so the difference counts only what the drag itself removes.
    const int removesBefore = layers->count(VisualSignals::REMOVE);

    press(grip(*shelf));
    move(QPointF(150, 210));
    move(QPointF(-5, 210));   // off the left edge
    move(QPointF(-20, 210));  // further moves reach a member that is gone
    release(QPointF(-20, 210));

    // The second move off the board reaches the editor with dragger still set, unless the stop has
    // disconnected it; either way the end of the drag may be announced only once.
    EXPECT_EQ(editor->stopDrags, 1);
    EXPECT_FALSE(shelf->exist());
    EXPECT_EQ(shelf->visual(), nullptr);
    // More than 2 would mean that the member's objects were taken out a second time.
    EXPECT_EQ(layers->count(VisualSignals::REMOVE) - removesBefore, 2) << "its line and its handle";
    EXPECT_EQ(below->parentBegin(), frame.up);
    EXPECT_EQ(below->posBegin(), 0);
    EXPECT_EQ(above->parentEnd(), frame.down);
    EXPECT_EQ(above->posEnd(), H);
}

TEST_F(Board, PointsOutsideTheBoardLeaveDependantsAsTheyAre) {
    carcass(1500, 2000);
    place(Tool::Shelf, 150, 100);  // the board has had the finger
    // A member whose middle lies on the board's edge, as a loaded member without parents may.
    const auto loaded = makeMember(SchemeElement::HORYZONTAL, "polka", 300, 0, 0);
    // Records the member as it is, without stretching it: beginning and end are both 0, so its
    // middle is x = 0, which the strict left bound counts as outside.
    main->addElementToArray(loaded);
    const QRectF before = loaded->visual()->bounds();
    // Goes over the members without any finger position of their own, so a member whose middle is
    // outside must be left alone and not treated as if it had been dragged off.
    main->checkAll();
    EXPECT_TRUE(loaded->exist());
    EXPECT_EQ(loaded->position(), 300);
    EXPECT_EQ(loaded->posEnd(), 0);
    EXPECT_EQ(loaded->visual()->bounds(), before) << "not turned into the outside marker";
}

// Repeats the steps of place() by hand, because the marker can be seen only while the finger is
// still down.
TEST_F(Board, MemberHeldOutsideShowsAsAMarker) {
    carcass(1500, 2000);
    press(QPointF(-90, -40));
    editor->startTool(Tool::Shelf);
    move(QPointF(150, 100));
    move(QPointF(420, 100));
    const QRectF marker = editor->expander->visual()->bounds();
    // A square of 10 points centred on the finger: 420 - 5 = 415 and 100 - 5 = 95.
    EXPECT_EQ(marker, QRectF(415, 95, 10, 10));
    release(QPointF(420, 100));
    EXPECT_FALSE(editor->expander->exist());
}

TEST_F(Board, ReleaseStretchesInTheBoardThatReceivesTheMember) {
    // The right side extension begins at the carcass's right wall.
    SchemeDataHolder& extension = addBoard();
    // Spans x from 375 to 450, so its left wall shares its position with the carcass's right wall.
    const Frame side = buildFrame(extension, W, 75, H);
    const Frame frame = carcass(1500, 2000, {&extension});
    // At x = 400 the carcass, tested first, fails its strict bound of 375, and the extension takes
    // the point.
    const auto shelf = place(Tool::Shelf, {QPointF(300, 100), QPointF(400, 100)});
    // A flick: the last move was in the carcass, the release in the extension.
    press(QPointF(-90, -40));
    editor->startTool(Tool::Rail);
    move(QPointF(300, 150));
    // No move has reached the extension, so the rail still has the carcass's extent, 0 to 375. The
    // extent checked below can only come from the release, through addToArray() and checkAll() of
    // the receiving board.
    release(QPointF(400, 150));
    const auto rail = editor->expander;

    for (const auto& member : {shelf, rail}) {
        EXPECT_TRUE(extension.holds(*member));
        EXPECT_FALSE(main->holds(*member));
        EXPECT_EQ(member->posBegin(), W);
        EXPECT_EQ(member->posEnd(), W + 75);
        EXPECT_EQ(member->parentBegin(), side.left);
        EXPECT_EQ(member->parentEnd(), side.right);
    }
    // The carcass keeps only its up and down members, so the move over it at 300 recorded nothing.
    EXPECT_EQ(main->horyzontalStore().size(), 2u);
    (void)frame;
    extension.disposeData();
}

TEST_F(Board, EqualPositionsKeepTheirRecordingOrder) {
    const Frame frame = carcass(1500, 2000);
    const auto first = place(Tool::Rail, 100, 200);
    const auto second = place(Tool::Rail, 200, 200);
    const auto shelf = place(Tool::Shelf, 150, 300);
    // The shelf passes both rails on the way up to 100 and again on the way down to 400. If
    // reordering the records swapped equal positions, second could end up before first.
    drag(*shelf, {QPointF(150, 100), QPointF(150, 400)});
    EXPECT_EQ(members(main->horyzontalStore()),
              (std::vector<SchemeElement*>{frame.up.get(), first.get(), second.get(), shelf.get(),
                                           frame.down.get()}));
}

TEST_F(Board, ClearingDisposesEveryMemberAndKeepsTheStoresAndSize) {
    carcass(1500, 2000);
    main->setCocol(12.5);
    const auto shelf = place(Tool::Shelf, 150, 100);
    // The address is kept because holders of a reference to the store must still see the board's
    // members after a clear, so the store has to be emptied in place and not replaced.
    const Store* verticals = &main->verticalStore();
    main->clearAll();
    EXPECT_EQ(&main->verticalStore(), verticals);
    EXPECT_TRUE(main->verticalStore().empty());
    EXPECT_TRUE(main->horyzontalStore().empty());
    EXPECT_FALSE(shelf->exist());
    // Clearing covers the fixed frame members too, so not even their lines and handles stay in the
    // layer.
    EXPECT_EQ(layers->held(layers->content), 0);
    EXPECT_EQ(main->limitWidth(), 375);
    EXPECT_EQ(main->cocol(), 12.5);
}

TEST_F(Board, RecordKeepsIdentityAcrossSaves) {
    const Frame frame = carcass(1500, 2000);
    const auto shelf = place(Tool::Shelf, 150, 100);
    const auto first = shelf->serializData();
    // A copy, since both saves return the same record: comparing first->nameId with second->nameId
    // would compare the field with itself.
    const QString id = first->nameId;
    const auto second = shelf->serializData();
    EXPECT_EQ(first, second) << "the same record object for every save";
    EXPECT_EQ(second->nameId, id);
    // The record names its parents by id and not by pointer, which is why ids must differ between
    // members, as checked for the two walls below.
    EXPECT_EQ(second->parentBegin, frame.left->uniqID());
    EXPECT_EQ(second->parentEnd, frame.right->uniqID());
    EXPECT_EQ(second->position, 100);
    EXPECT_EQ(second->elementType, "horyzont");
    EXPECT_EQ(second->element, "polka");
    EXPECT_NE(frame.left->uniqID(), frame.right->uniqID());
    // A parent that was lost keeps its id in the record.
    frame.left->disposeElement();
    shelf->setParentBegin(nullptr);
    // The wall is disposed and no longer set as a parent, yet its uniqID() can still be read and
    // must match what the record holds.
    EXPECT_EQ(shelf->serializData()->parentBegin, frame.left->uniqID());
    EXPECT_EQ(frame.up->serializData()->additionalName, "up");
    EXPECT_TRUE(frame.up->serializData()->fixed);
}

}  // namespace
