// Dimension lines of a board, as the board refreshes them while members are placed and dragged.
#include "scheme/BoardTestKit.h"

#include "rovu/outline/OutlineElement.h"
#include "rovu/outline/Outliner.h"
#include "runtime/ui/Label.h"

using namespace board_test;

namespace {

struct Placement {
    Tool tool;
    double xMm, yMm;
};

struct ShownLabel {
    QString text;
    bool rightSide = false;  // rails and drawers, measured on the carcass's right side
    bool operator==(const ShownLabel&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShownLabel. Without it a failed comparison would print raw bytes.
void PrintTo(const ShownLabel& label, std::ostream* os) {
    *os << label.text.toStdString() << (label.rightSide ? " (right)" : "");
}

struct LabelCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    int widthMm, heightMm;
    std::vector<Placement> placements;
    bool horizontalBar;  // the bar above the board, measuring the verticals
    std::vector<ShownLabel> expected;
};

// The labels a bar shows, in tick order.
std::vector<ShownLabel> shownLabels(const Outliner& outliner, bool horizontalBar) {
    std::vector<ShownLabel> out;
    for (const auto& tick : outliner.ticks(horizontalBar)) {
        if (tick->labelShown()) {
            // Only the vertical bar has two sides: its left ticks start at a negative x, the ticks
            // for rails and drawers at the carcass's right edge, for example 375.
            out.push_back({tick->text(), !horizontalBar && tick->tick()->x() > 0});
        }
    }
    return out;
}

// The reference is to the board's own outliner, so a test can take it once and read every later
// refresh through it.
const Outliner& outlinerOf(const SchemeDataHolder& board) {
    return board.dimensionLines();
}

// A door's board: its bar measures the profiles and moves to the door.
class DoorBoard : public SchemeDataHolder {
  public:
    int doorNum = 1;
    // The base sets the bar up first, then it is moved by whole door widths: with a limit width of
    // 187 and doorNum 1 it starts at 187.
    void initOutliner(bool horyzontal, bool vertical, const QString& addEvent,
                      const QString& removeEvent) override {
        SchemeDataHolder::initOutliner(horyzontal, vertical, addEvent, removeEvent);
        outliner().setDelataPosition(limitWidth() * doorNum);
    }
};

class DimensionLabels : public BoardFixture, public testing::WithParamInterface<LabelCase> {};

TEST_P(DimensionLabels, ShowTheBaysInMillimetres) {
    const LabelCase& c = GetParam();
    carcass(c.widthMm, c.heightMm);
    for (const Placement& p : c.placements) {
        // K turns millimetres into board units, 500 mm into 125. A member that was not placed
        // stops the case here, before the labels are compared.
        ASSERT_TRUE(place(p.tool, p.xMm * K, p.yMm * K)->exist());
    }
    EXPECT_EQ(shownLabels(outlinerOf(*main), c.horizontalBar), c.expected);
}

// On the vertical bar each label is the distance from the previous member on the same side,
// starting at the top. In shelf_rail_and_drawer the left side has the shelf at 300 and the bottom
// at 2000, giving 300 and 1700; the right side has the rail at 400 and the drawer at 1000, giving
// 400 and 600. A second rail at 400 is at distance 0 and gets no label.
INSTANTIATE_TEST_SUITE_P(
    Outline, DimensionLabels,
    testing::Values(LabelCase{"partitions_at_500_and_1000",
                              1500,
                              2000,
                              {{Tool::Partition, 500, 1000}, {Tool::Partition, 1000, 1000}},
                              true,
                              {{"500"}, {"500"}, {"500"}}},
                    // The last bay reaches the bottom frame member's line, the plinth included.
                    LabelCase{"shelf_rail_and_drawer",
                              1500,
                              2000,
                              {{Tool::Shelf, 750, 300}, {Tool::Rail, 750, 400}, {Tool::Drawer, 750, 1000}},
                              false,
                              {{"300"}, {"400", true}, {"600", true}, {"1700"}}},
                    LabelCase{"second_member_at_the_same_position",
                              1500,
                              2000,
                              {{Tool::Rail, 300, 400}, {Tool::Rail, 1200, 400}},
                              false,
                              {{"400", true}, {"2000"}}},
                    LabelCase{"no_members_but_the_frame", 1200, 2400, {}, true, {{"1200"}}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

using Outline = BoardFixture;

TEST_F(Outline, TicksAndLabelsSitOnTheirBars) {
    carcass(1500, 2000);
    place(Tool::Partition, 125, 250);
    place(Tool::Drawer, 200, 250);
    const Outliner& outliner = outlinerOf(*main);
    ASSERT_NE(outliner.horizontalBar(), nullptr);
    EXPECT_EQ(outliner.horizontalBar()->bounds(), QRectF(0, -16, 375, 2));
    EXPECT_EQ(outliner.verticalBar()->bounds(), QRectF(-40, 0, 2, 500));

    const auto& top = outliner.ticks(true);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1]->tick()->bounds(), QRectF(125, -16, 2, 8));
    // Centred over the middle of the measured span, above the bar and its ticks.
    const QRectF label = top[1]->label()->bounds();
    // A label sits in the middle of the bay that ends at its tick: from 0 to 125 the centre is
    // 62.5.
    EXPECT_DOUBLE_EQ(label.center().x(), 125 - 125.0 / 2);
    EXPECT_LE(label.bottom(), Outliner::DELTA_Y) << "clear of the bar and the carcass's top";
    EXPECT_FALSE(top[1]->label()->touchable());

    const auto& side = outliner.ticks(false);
    ASSERT_EQ(side.size(), 3u);
    EXPECT_EQ(side[1]->tick()->bounds(), QRectF(375, 250, 8, 2)) << "a drawer's tick on the right side";
    EXPECT_EQ(side[1]->text(), "1000");
    EXPECT_DOUBLE_EQ(side[1]->label()->bounds().center().y(), 250 - 250.0 / 2);
    // Numbers are centred between the bar and the carcass, or right of the carcass for drawers: the
    // digits of "88888" in the numbers' 12 points stay clear of both.
    EXPECT_DOUBLE_EQ(side[1]->label()->bounds().center().x(), 375 + OutlineElement::RIGHT_NUMBER_CENTRE);
    EXPECT_EQ(side[2]->tick()->bounds(), QRectF(-40, 500, 8, 2));
    EXPECT_DOUBLE_EQ(side[2]->label()->bounds().center().x(), Outliner::DELTA_X / 2.0);
}

TEST_F(Outline, TickCountStaysFlatWhileDragging) {
    carcass(1500, 2000);
    const auto shelf = place(Tool::Shelf, 150, 100);
    place(Tool::Rail, 150, 300);
    const Outliner& outliner = outlinerOf(*main);
    const auto& pool = outliner.ticks(false);
    ASSERT_EQ(pool.size(), 4u);
    // Addresses are kept to tell re-placed ticks from newly made ones, which equal counts alone
    // would not show.
    std::vector<const OutlineElement*> before;
    for (const auto& tick : pool) {
        before.push_back(tick.get());
    }
    const int adds = layers->count(VisualSignals::ADD_OUTLINER);
    const int held = layers->held(layers->outline);

    press(grip(*shelf));
    // The shelf goes from 100 to 250 in steps of 5 and stays above the rail at 300, so the order
    // of the ticks does not change.
    for (int step = 1; step <= 30; ++step) {
        move(QPointF(150, 100 + step * 5));
        ASSERT_EQ(pool.size(), 4u) << "step " << step;
    }
    release(QPointF(150, 250));
    EXPECT_EQ(shelf->position(), 250);
    std::vector<const OutlineElement*> after;
    for (const auto& tick : pool) {
        after.push_back(tick.get());
    }
    EXPECT_EQ(after, before) << "the same ticks, re-placed";
    EXPECT_EQ(layers->count(VisualSignals::ADD_OUTLINER), adds);
    EXPECT_EQ(layers->held(layers->outline), held);
    // One unit is 4 mm: the shelf at 250 gives 1000 and leaves 1000 to the bottom at 2000; the
    // rail at 300 gives 1200 from the top on its own side.
    EXPECT_EQ(shownLabels(outliner, false), (std::vector<ShownLabel>{{"1000"}, {"1200", true}, {"1000"}}));
}

TEST_F(Outline, MemberBeingPlacedIsMeasuredUntilItLeaves) {
    carcass(1500, 2000);
    const Outliner& outliner = outlinerOf(*main);
    press(QPointF(-90, -40));
    editor->startTool(Tool::Shelf);
    // The press was outside the board; this first move onto it brings the shelf into the
    // measurement. 100 units are 400 mm, which leaves 1600 of the 2000.
    move(QPointF(150, 100));
    EXPECT_EQ(outliner.ticks(false).size(), 3u);
    EXPECT_EQ(shownLabels(outliner, false), (std::vector<ShownLabel>{{"400"}, {"1600"}}));
    move(QPointF(150, 150));
    EXPECT_EQ(shownLabels(outliner, false), (std::vector<ShownLabel>{{"600"}, {"1400"}}));
    EXPECT_EQ(main->horyzontalStore().size(), 2u) << "the store itself is not changed";
    move(QPointF(-60, 150));
    EXPECT_EQ(outliner.ticks(false).size(), 2u)
        << "outside every board the ticks return to the stored members";
    release(QPointF(-60, 150));
    EXPECT_EQ(outliner.ticks(false).size(), 2u);
    // Two bars, and a line and a label for each of the two ticks per bar: 2 + 2 * 4 = 10, so
    // nothing of the abandoned shelf is left in the layer.
    EXPECT_EQ(layers->held(layers->outline), 2 + 2 * (2 + 2));
}

TEST_F(Outline, ShowAllKeepsTheLabelRule) {
    carcass(1500, 2000);
    place(Tool::Rail, 150, 100);
    place(Tool::Rail, 300, 100);  // zero distance from the first
    const Outliner& outliner = outlinerOf(*main);
    const auto visibleAnything = [&] {
        bool any = outliner.horizontalBar()->visible() || outliner.verticalBar()->visible();
        for (bool bar : {true, false}) {
            for (const auto& tick : outliner.ticks(bar)) {
                any = any || tick->tick()->visible() || tick->label()->visible();
            }
        }
        return any;
    };
    main->hideOutliner();
    EXPECT_FALSE(visibleAnything());
    // Ticks re-placed while hidden stay hidden.
    place(Tool::Shelf, 150, 300);
    EXPECT_FALSE(visibleAnything());

    main->showOutlinder();
    EXPECT_TRUE(outliner.horizontalBar()->visible());
    const auto& side = outliner.ticks(false);
    // From top to bottom: frame, two rails, shelf, frame. Index 0 has nothing before it to measure
    // from, and index 2 is the second rail at the first one's height.
    ASSERT_EQ(side.size(), 5u);
    for (const auto& tick : side) {
        EXPECT_TRUE(tick->tick()->visible());
    }
    EXPECT_FALSE(side[0]->labelShown()) << "the first label stays hidden";
    EXPECT_FALSE(side[2]->labelShown()) << "a zero distance stays hidden";
    EXPECT_EQ(shownLabels(outliner, false), (std::vector<ShownLabel>{{"400", true}, {"1200"}, {"800"}}));
}

TEST_F(Outline, DoorBoardBarIsShiftedToItsDoorAndDisposedCleanly) {
    carcass(1500, 2000);
    const int nullsBefore = layers->nullObjects;
    owned.push_back(std::make_unique<DoorBoard>());
    SchemeDataHolder& door = *owned.back();
    const double doorWidth = 187;
    buildFrame(door, doorWidth, doorWidth, 487);
    door.initOutliner(true, false, VisualSignals::ADD_OUTLINER_DOORS, VisualSignals::REMOVE_OUTLINER_DOORS);
    door.addElementToArray(makeMember(SchemeElement::VERTICAL, {}, 250, 0, 487));
    // A vertical bar would measure this member; that bar is off for this board, so the member must
    // add no tick.
    door.addElementToArray(makeMember(SchemeElement::HORYZONTAL, {}, 200, doorWidth, 2 * doorWidth));

    const Outliner& outliner = outlinerOf(door);
    EXPECT_EQ(outliner.horizontalBar()->bounds(), QRectF(doorWidth, -16, doorWidth, 2));
    EXPECT_EQ(outliner.verticalBar(), nullptr);
    EXPECT_TRUE(outliner.ticks(false).empty()) << "the vertical bar is off";
    ASSERT_EQ(outliner.ticks(true).size(), 3u);
    // The profiles are measured from the door's own left edge at 187: 250 - 187 = 63 units are 252
    // mm, and 374 - 250 = 124 units are 496 mm. The first tick shows no label.
    EXPECT_EQ(shownLabels(outliner, true), (std::vector<ShownLabel>{{"252"}, {"496"}}));
    // One bar and two objects for each of three ticks, 7 in all, which disposal must take out
    // again.
    EXPECT_EQ(layers->held(layers->doorOutline), 1 + 3 * 2);

    door.disposeData();
    EXPECT_EQ(layers->held(layers->doorOutline), 0);
    EXPECT_EQ(layers->nullObjects, nullsBefore) << "the bar that was never made is skipped";
    EXPECT_FALSE(outliner.horizontalOn());
    door.addElementToArray(makeMember(SchemeElement::VERTICAL, {}, 300, 0, 487));
    EXPECT_EQ(layers->held(layers->doorOutline), 0) << "a disposed outliner ignores updates";
}

TEST_F(Outline, BoardWithoutSetUpShowsNoDimensionLines) {
    SchemeDataHolder& extension = addBoard();
    carcass(1500, 2000, {&extension});
    const int held = layers->held(layers->outline);
    buildFrame(extension, -75, 75, 500);
    // An x of -40 falls within the extension's frame, from -75 to 0, so the shelf goes to that
    // board, whose store then holds its top, its bottom and the shelf.
    place(Tool::Shelf, -40, 100);
    EXPECT_EQ(extension.horyzontalStore().size(), 3u);
    EXPECT_EQ(layers->held(layers->outline), held);
    EXPECT_EQ(layers->held(layers->doorOutline), 0);
}

TEST_F(Outline, SettingUpAgainReplacesBarsAndTicks) {
    carcass(1500, 2000);
    place(Tool::Partition, 125, 250);
    // The bars plus two objects for each tick: three ticks for the verticals and two for the
    // horizontals, 12 in all.
    ASSERT_EQ(layers->held(layers->outline), 2 + 2 * (3 + 2));
    const int removes = layers->count(VisualSignals::REMOVE_OUTLINER);
    main->setLimitWidth(300);
    main->initOutliner(true, true, VisualSignals::ADD_OUTLINER, VisualSignals::REMOVE_OUTLINER);
    // Only the two new bars are held: the set-up itself makes no ticks, and the old ones are gone.
    EXPECT_EQ(layers->held(layers->outline), 2);
    EXPECT_EQ(layers->count(VisualSignals::REMOVE_OUTLINER) - removes, 2 + 2 * (3 + 2));
    EXPECT_EQ(outlinerOf(*main).horizontalBar()->bounds().width(), 300);
}

}  // namespace
