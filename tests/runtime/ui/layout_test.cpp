/*
 * Checks where layouts and controls put things, by exact numbers worked out from blocks of known
 * size. The layouts themselves run through one table, in which each case builds a layout, gives it
 * the same three blocks and compares their bounds and the group's size. The remaining tests build
 * one small scene each on the shared fixture. They follow one pattern: set up the control, add it
 * to the stage, read the result, and after a later change call validate() before reading positions
 * again. The loader test moves the juggler's time on by hand instead.
 */
#include "UiFixture.h"

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/AnchorLayout.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/LoaderAnimation.h"
#include "runtime/ui/ProgressBar.h"
#include "runtime/ui/TiledLayout.h"
#include "runtime/ui/VerticalLayout.h"

#include <functional>
#include <memory>
#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

struct LayoutCase {
    const char* name;
    // A function rather than a finished layout, so that every run of a case gets a layout of its
    // own.
    std::function<std::shared_ptr<Layout>()> make;
    double groupWidth;  // NaN: measured
    double groupHeight;
    std::vector<QRectF> expected;  // the three blocks (40x20, 60x30, 20x10), in the group
    QSizeF expectedGroup;
};

class Layouts : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// NaN marks a size that is not set. It is unequal even to itself, so the test asks with std::isnan
// and not by comparing.
const double kNaN = std::nan("");

}  // namespace

TEST_P(Layouts, PlaceAndSizeTheItems) {
    const LayoutCase& c = GetParam();
    auto* group = new LayoutGroup;
    group->setLayout(c.make());
    // A size left out of the case is never set on the group, which then measures itself from its
    // items.
    if (!std::isnan(c.groupWidth)) {
        group->setWidth(c.groupWidth);
    }
    if (!std::isnan(c.groupHeight)) {
        group->setHeight(c.groupHeight);
    }
    // The expected rectangles are matched to these by index, so the order here and in the table
    // must agree.
    std::vector<Block*> blocks{new Block(40, 20), new Block(60, 30), new Block(20, 10)};
    for (Block* b : blocks) {
        group->addChild(b);
    }
    add(group);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->bounds(), c.expected[i]) << "item " << i;
    }
    EXPECT_EQ(QSizeF(group->width(), group->height()), c.expectedGroup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layouts,
    ::testing::Values(LayoutCase{"horizontal_measured_with_gap_and_padding",
                                 [] {
                                     auto l = std::make_shared<HorizontalLayout>();
                                     l->setGap(5);
                                     // Across: 10, then 10 + 40 + 5 = 55, then 55 + 60 + 5 = 120,
                                     // and 20 + 10 more make the width of 150. Down, the tallest
                                     // block gives 30 + 20 = 50, and the lower ones sit in the
                                     // middle by default: the first at 10 + (30 - 20) / 2 = 15.
                                     l->setPadding(10);
                                     return l;
                                 },
                                 kNaN,
                                 kNaN,
                                 {QRectF(10, 15, 40, 20), QRectF(55, 10, 60, 30), QRectF(120, 20, 20, 10)},
                                 QSizeF(150, 50)},
                      LayoutCase{"horizontal_centred_and_justified_in_a_box",
                                 [] {
                                     auto l = std::make_shared<HorizontalLayout>();
                                     // The blocks take 120 of the 200, and half of the remaining
                                     // 80 puts the first at 40.
                                     l->setHorizontalAlign(HorizontalAlign::Center);
                                     // Justify replaces each block's own height with the full 50
                                     // of the group.
                                     l->setVerticalAlign(VerticalAlign::Justify);
                                     return l;
                                 },
                                 200,
                                 50,
                                 {QRectF(40, 0, 40, 50), QRectF(80, 0, 60, 50), QRectF(140, 0, 20, 50)},
                                 QSizeF(200, 50)},
                      LayoutCase{"vertical_right_aligned",
                                 [] {
                                     auto l = std::make_shared<VerticalLayout>();
                                     // With no width set, the widest block makes the group 60
                                     // wide, so the others start at 60 - 40 = 20 and 60 - 20 = 40.
                                     l->setHorizontalAlign(HorizontalAlign::Right);
                                     // Downwards: 20 + 2 = 22, then 22 + 30 + 2 = 54, and the last
                                     // 10 end at 64.
                                     l->setGap(2);
                                     return l;
                                 },
                                 kNaN,
                                 kNaN,
                                 {QRectF(20, 0, 40, 20), QRectF(0, 22, 60, 30), QRectF(40, 54, 20, 10)},
                                 QSizeF(60, 64)},
                      LayoutCase{"tiled_wraps_at_the_width",
                                 [] {
                                     auto l = std::make_shared<TiledLayout>();
                                     // Every tile is as large as the largest block in each
                                     // direction, 60 by 30. Two tiles and a gap need 130 of the
                                     // 140, a third would need 200, so it goes to a second row at
                                     // 40. Blocks are centred in their tiles: the third sits at
                                     // (60 - 20) / 2 = 20 across and 40 + (30 - 10) / 2 = 50 down.
                                     l->setGap(10);
                                     return l;
                                 },
                                 140,
                                 kNaN,
                                 {QRectF(10, 5, 40, 20), QRectF(70, 0, 60, 30), QRectF(20, 50, 20, 10)},
                                 QSizeF(140, 70)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, PercentSizesShareTheRoomTheOthersLeave) {
    auto* group = new LayoutGroup;
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(10);
    group->setLayout(row);
    group->setWidth(300);
    auto* fixed = new Block(90, 20);
    auto* half = new Block(10, 20);
    // The percentage is of what is left, not of the whole 300: 300 less the fixed 90 and two gaps
    // of 10 is 190, and half of that is 95.
    half->layoutData().percentWidth = 50;
    auto* rest = new Block(10, 20);
    rest->layoutData().percentWidth = 50;
    for (Control* c : std::vector<Control*>{fixed, half, rest}) {
        group->addChild(c);
    }
    add(group);
    EXPECT_DOUBLE_EQ(half->width(), 95);
    EXPECT_DOUBLE_EQ(rest->x(), 90 + 10 + 95 + 10);
}

TEST_F(UiFixture, AnchorLayoutPinsToEdgesAndCentre) {
    auto* group = new LayoutGroup;
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(300, 200);
    auto* stretched = new Block(10, 10);
    stretched->layoutData().left = 10;
    // Pinned on both sides, the block loses its own width: 300 - 10 - 20 = 270. Pinned only at the
    // bottom, it keeps its height of 10 and so starts at 200 - 5 - 10 = 185.
    stretched->layoutData().right = 20;
    stretched->layoutData().bottom = 5;
    auto* centred = new Block(40, 20);
    centred->layoutData().horizontalCenter = 0;
    // The centre values are offsets from the middle: 0 gives (300 - 40) / 2 = 130 across, 10 gives
    // (200 - 20) / 2 + 10 = 100 down.
    centred->layoutData().verticalCenter = 10;
    group->addChild(stretched);
    group->addChild(centred);
    add(group);
    EXPECT_EQ(stretched->bounds(), QRectF(10, 185, 270, 10));
    EXPECT_EQ(centred->bounds(), QRectF(130, 100, 40, 20));
}

TEST_F(UiFixture, GroupLaysOutAgainWhenAChildIsAddedOrResized) {
    auto* group = new LayoutGroup;
    group->setLayout(std::make_shared<VerticalLayout>());
    auto* first = new Block(50, 20);
    group->addChild(first);
    add(group);
    EXPECT_DOUBLE_EQ(group->height(), 20);
    auto* second = new Block(50, 30);
    group->addChild(second);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(second->y(), 20);
    // No one tells the group about the new height; it has to notice the child's change by itself,
    // move the second block to 40 and grow to 40 + 30.
    first->setHeight(40);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(second->y(), 40);
    EXPECT_DOUBLE_EQ(group->height(), 70);
    EXPECT_FALSE(group->hitTest(QPointF(5, 5)) == group) << "a group without background is no target";
}

TEST_F(UiFixture, LabelWrapsAtItsMaximumWidthAndKeepsMinimums) {
    auto* label = new Label("one two three four five six seven eight nine ten");
    label->setWordWrap(true);
    label->setMaxWidth(80);
    add(label);
    EXPECT_LE(label->width(), 80);
    const double wrapped = label->height();
    auto* line = add(new Label("one two three four five six seven eight nine ten"));
    EXPECT_GT(line->width(), 80);
    // More than twice the height of the same text on one line means at least three lines.
    EXPECT_GT(wrapped, 2 * line->height());
    auto* small = new Label("x");
    small->setMinWidth(100);
    add(small);
    EXPECT_DOUBLE_EQ(small->width(), 100);
    // Plain text, whatever it holds.
    small->setText("<b>bold</b>");
    toolkit.validate();
    EXPECT_EQ(small->textField().text(), "<b>bold</b>");
}

TEST_F(UiFixture, HeaderKeepsItemsOnTheirSidesAndReplacingListsDoesNotDeleteItems) {
    auto* header = new Header;
    header->setWidth(400);
    header->setPadding(4);
    header->setGap(6);
    auto* a = new Block(30, 30);
    auto* b = new Block(30, 30);
    auto* c = new Block(40, 30);
    header->setLeftItems({a, b});
    header->setRightItems({c});
    header->setTitle("Title");
    add(header);
    EXPECT_DOUBLE_EQ(a->x(), 4);
    // 4 of padding, 30 of the first block and a gap of 6.
    EXPECT_DOUBLE_EQ(b->x(), 40);
    EXPECT_DOUBLE_EQ(c->x(), 400 - 4 - 40);
    header->setLeftItems({b});
    toolkit.validate();
    EXPECT_EQ(a->parent(), nullptr) << "left the header, still alive";
    EXPECT_DOUBLE_EQ(b->x(), 4);
    // Without a parent nothing in the tree frees the block any more, so the test does.
    delete a;
    // An item that is hidden gives up its room and takes it back when shown again.
    auto* d = new Block(20, 30);
    header->setLeftItems({d, b});
    toolkit.validate();
    // The block in front now takes 20, so 4 + 20 + 6 = 30.
    EXPECT_DOUBLE_EQ(b->x(), 30);
    d->setVisible(false);
    toolkit.validate();
    // Back at 4 and not at 10: the hidden item's gap goes along with its width.
    EXPECT_DOUBLE_EQ(b->x(), 4);
    d->setVisible(true);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(b->x(), 30);
}

TEST_F(UiFixture, ProgressBarFillsInProportionAndClampsItsValue) {
    auto* bar = new ProgressBar;
    bar->setRange(0, 100);
    bar->setFillSkin(Skin::flat(Qt::blue));
    bar->setSize(200, 10);
    add(bar);
    bar->setValue(25);
    toolkit.validate();
    // 25 of 100 is a quarter of the bar's 200.
    EXPECT_DOUBLE_EQ(bar->fillSize().width(), 50);
    bar->setValue(500);
    toolkit.validate();
    // The stored value itself is limited, not only the fill drawn from it.
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    EXPECT_DOUBLE_EQ(bar->fillSize().width(), 200);
    // NaN fails every comparison with the range's ends, so it is a case of its own: the bar keeps
    // the 100 it had.
    bar->setValue(std::nan(""));
    EXPECT_DOUBLE_EQ(bar->value(), 100);
}

TEST_F(UiFixture, LoaderPlaysOnTheJugglerOnlyWhileOnTheStage) {
    auto* loader = new LoaderAnimation;
    std::vector<TexturePtr> frames;
    for (int i = 0; i < 4; ++i) {
        // The pixels are never filled in, since only the frame's number matters here.
        frames.push_back(Texture::fromImage(QImage(8, 8, QImage::Format_ARGB32)));
    }
    loader->setFrames(frames);
    // Ten frames a second make each step of 0.1 below exactly one frame.
    loader->setFramesPerSecond(10);
    add(loader);
    EXPECT_TRUE(loader->isPlaying());
    juggler.advanceTime(0.1);
    juggler.advanceTime(0.1);
    EXPECT_EQ(loader->currentFrame(), 2);
    loader->removeFromParent();
    EXPECT_FALSE(loader->isPlaying());
    // A whole second would be ten frames if the loader were still on the juggler; the frame must
    // not move.
    juggler.advanceTime(1);
    EXPECT_EQ(loader->currentFrame(), 2);
    add(loader);
    juggler.advanceTime(0.1);
    // Back on the stage it goes on from frame 2 and does not start over.
    EXPECT_EQ(loader->currentFrame(), 3);
}

TEST_F(UiFixture, ALabelThatMayShrinkSetsItsTextSmallerToFitThenEndsItInAnEllipsis) {
    auto* label = new Label("1200");
    label->setSmallestScale(0.5);
    add(label);
    const double whole = label->width();
    const double size = label->textFormat().size;
    struct Case {
        double width;
        bool smaller, elided;
    };
    // At 0.7 of the width a text set smaller still fits, as it may go down to 0.5. At 0.3 even the
    // smallest size is too wide, so the text is also cut.
    for (const Case c :
         {Case{whole, false, false}, Case{whole * 0.7, true, false}, Case{whole * 0.3, true, true}}) {
        SCOPED_TRACE(c.width);
        label->setWidth(c.width);
        toolkit.validate();
        // The size is read from the text field, which holds what is drawn, and compared with the
        // label's own size taken before.
        EXPECT_EQ(label->textField().format().size < size, c.smaller);
        EXPECT_GE(label->textField().format().size, size * 0.5);
        EXPECT_EQ(label->textField().isShortened(), c.elided);
        // 0x2026 is the single ellipsis character, not three full stops.
        EXPECT_EQ(label->textField().shownText().endsWith(QChar(0x2026)), c.elided);
    }
}
