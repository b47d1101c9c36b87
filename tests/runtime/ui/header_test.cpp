// The header bar's fitting: a bar short of room shrinks its gaps, then its title, then drops the
// labels it may, then moves items into its menu, and its items never overlap; wide again, it shows
// everything as it was.
#include "runtime/ui/Header.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpManager.h"

#include "UiFixture.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

using namespace runtime;
using namespace runtime::ui;

namespace {

// The side is truncated to whole pixels, so icon(24) gives a 24 by 24 picture; the fourth case of
// the step-by-step test counts on that 24 as what is left of the gallery button without its label.
Skin icon(double side) {
    // A QImage made from a size alone holds uninitialised pixels, so it is filled before the
    // texture is taken from it.
    QImage picture{int(side), int(side), QImage::Format_ARGB32_Premultiplied};
    picture.fill(Qt::red);
    return Skin::stretched(Texture::fromImage(picture));
}

// Whether an item shows on the bar itself.
bool onBar(const DisplayObject* item, const Header& header) {
    // Both halves are needed: an item moved into the menu may be visible under another parent, and
    // an item still on the bar may be hidden.
    return item->parent() == &header && item->visible();
}

}  // namespace

class HeaderFitting : public UiFixture {
  protected:
    HeaderFitting() {
        header = new Header;
        header->setGap(10);
        header->setTitleGap(10);
        gallery = new Button("Gallery");
        gallery->setDefaultIcon(icon(24));
        toggle = new Block(40, 30);
        camera = new Block(40, 30);
        settings = new Block(40, 30);
        total = new Block(90, 30);
        // The blocks have fixed widths, 210 in all, so only the gallery button and the title
        // depend on the font.
        header->setLeftItems({toggle, gallery});
        header->setRightItems({camera, settings, total});
        header->setTitle("A rather long title");
        // Only the gallery button may lose its label; it has an icon to show instead.
        header->setDropsLabel({gallery});
        // The order is the order of leaving: camera goes first, then gallery. Toggle, settings and
        // total are not named.
        header->setOverflowOrder({camera, gallery});
        // Wide enough for everything at full size, because the tests take the full widths of title
        // and button before they narrow the bar.
        header->setWidth(1000);
        add(header);
        all = {toggle, gallery, camera, settings, total};
    }

    // Everything the bar shows lies inside it, and nothing overlaps anything else.
    void expectNoOverlap(double width) {
        std::vector<QRectF> shown;
        for (DisplayObject* item : all) {
            if (onBar(item, *header)) {
                shown.push_back(item->getBounds(header));
            }
        }
        // The menu button is the header's own and not in the list of items, so it is added here;
        // otherwise an item lying under it would go unnoticed.
        if (header->overflowButton()->visible()) {
            shown.push_back(header->overflowButton()->getBounds(header));
        }
        Label& title = *header->titleLabel();
        // A title squeezed to no width shows nothing, so it takes no part in the check.
        if (title.visible() && title.width() > 0) {
            shown.push_back(title.getBounds(header));
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Half a point of slack on each edge absorbs rounding in the layout.
            EXPECT_GE(shown[i].left(), -0.5) << width;
            EXPECT_LE(shown[i].right(), width + 0.5) << width;
            // Starting at i + 1 compares each pair once and no rectangle with itself. The numbers
            // in a failure message count the shown rectangles, not the places in the list of
            // items.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                // Neighbours that merely touch share a rectangle of no width. Edges at 40 and 39.7
                // share 0.3 and pass; an overlap must exceed half a point both across and down to
                // fail.
                const QRectF common = shown[i].intersected(shown[j]);
                EXPECT_FALSE(common.width() > 0.5 && common.height() > 0.5)
                    << width << ": " << i << " and " << j;
            }
        }
    }

    Header* header;
    Button* gallery;
    Block* toggle;
    Block* camera;
    Block* settings;
    Block* total;
    std::vector<DisplayObject*> all;
};

// One header goes through all the widths in turn, so each case also starts from the state the one
// before it left. The last case repeats the first width, which fails if anything that gave way
// does not come back.
TEST_F(HeaderFitting, ABarShortOfRoomGivesWayStepByStepAndNeverOverlaps) {
    Label& title = *header->titleLabel();
    // These are read while the bar is still 1000 wide; after the first narrowing they would no
    // longer be the full sizes.
    const double fullSize = title.textFormat().size;
    const double titleW = title.width();
    const double galleryW = gallery->width();
    // The bar's natural width: paddings 0, 5 items, 4 gaps between items, 2 title gaps.
    const double natural = 40 + galleryW + 40 + 40 + 90 + 3 * 10 + 2 * 10 + titleW;
    struct Case {
        double width;
        bool smallerGaps, smallerTitle, iconOnly, inMenu;
    };
    // The natural width comes to 260 plus gallery button and title. Ten short, smaller gaps are
    // enough; forty short, the title must help. At 200 the four blocks alone, 210 wide, no longer
    // fit, so something has to move into the menu. At 100 even toggle, settings and total need
    // 170, so the no-overlap check holds only if more than the two named items gives way.
    const Case cases[] = {
        {natural + 20, false, false, false, false},
        {natural - 10, true, false, false, false},
        {natural - 40, true, true, false, false},
        {natural - titleW * 0.5 - 30 - (galleryW - 24) / 2, true, true, true, false},
        {200, true, true, true, true},
        {100, true, true, true, true},
        {natural + 20, false, false, false, false},
    };
    for (const Case& c : cases) {
        header->setWidth(c.width);
        toolkit.validate();
        SCOPED_TRACE(c.width);
        // This is the toggle's right edge. With the toggle at 0 and 40 wide, a gallery button at
        // 50 leaves the full gap of 10, which does not count as smaller.
        const double step = toggle->x() + toggle->width();
        EXPECT_EQ(gallery->x() - step < 10, c.smallerGaps);
        EXPECT_EQ(title.textFormat().size < fullSize, c.smallerTitle);
        EXPECT_GE(title.textFormat().size, fullSize * Header::kSmallestTitleScale);
        EXPECT_EQ(gallery->iconOnly(), c.iconOnly);
        EXPECT_EQ(!header->overflowItems().empty(), c.inMenu);
        EXPECT_EQ(header->overflowButton()->visible(), c.inMenu);
        expectNoOverlap(c.width);
        if (c.inMenu) {
            // Kept in one variable so that begin() and end() belong to the same list.
            const auto moved = header->overflowItems();
            EXPECT_NE(std::find(moved.begin(), moved.end(), camera), moved.end())
                << "the least used goes first";
        }
    }
    EXPECT_TRUE(onBar(camera, *header)) << "wide again, every item is back";
    // Compared exactly: the title must get its own size back, not one scaled down and up again.
    EXPECT_EQ(title.textFormat().size, fullSize);
}

TEST_F(HeaderFitting, TheMenuOpensWithTheItemsThatGaveWayAndATapOnOneClosesIt) {
    int tapped = 0;
    auto* more = new Button("More");
    more->triggered().add([&] { ++tapped; });
    // Setting the list replaces the old one, so the three blocks are named again beside the new
    // button.
    header->setRightItems({more, camera, settings, total});
    header->setOverflowOrder({more});
    // The four blocks take 210 of the 250, which leaves 40 for two buttons, the title and the
    // gaps.
    header->setWidth(250);
    toolkit.validate();
    ASSERT_FALSE(header->overflowItems().empty());
    EXPECT_FALSE(more->isOnStage() && more->visible() && onBar(more, *header)) << "out of sight while closed";

    tap(*header->overflowButton());
    ASSERT_TRUE(header->isMenuOpen());
    EXPECT_EQ(toolkit.popUps().count(), 1);
    ASSERT_TRUE(more->isOnStage());
    tap(*more);
    EXPECT_EQ(tapped, 1) << "the item works in the menu";
    // The item's own action is counted straight after the tap, but the closing is looked at only
    // once a little time has passed.
    advance(0.1);
    EXPECT_FALSE(header->isMenuOpen()) << "the tap closed the menu";
    EXPECT_EQ(toolkit.popUps().count(), 0);

    header->setWidth(1000);
    toolkit.validate();
    EXPECT_TRUE(onBar(more, *header));
    EXPECT_FALSE(header->overflowButton()->visible());
}

TEST_F(UiFixture, AHeaderShowsTheItemsItWasGivenBeforeItReachedTheStage) {
    auto* header = new Header;
    auto* tabs = new Block(200, 30);
    auto* close = new Block(40, 30);
    header->setLeftItems({tabs});
    header->setRightItems({close});
    header->setWidth(600);
    add(header);
    // Nothing calls validate() after the header is added, so the items must already be in place
    // when add() returns.
    EXPECT_EQ(tabs->parent(), header);
    EXPECT_TRUE(tabs->isOnStage());
    EXPECT_DOUBLE_EQ(close->x(), 600 - 40);
}

TEST_F(UiFixture, ATitleTooWideForItsBarGoesOnTwoLinesBeforeItIsShortened) {
    // A fixed size of 20 gives the later size check a known starting point; it is set before the
    // header is made so that the title is styled with it.
    theme->setStyle<Label>(Header::kTitleStyleName, [](Label& l) {
        TextFormat format;
        format.size = 20;
        l.setTextFormat(format);
    });
    auto* header = new Header;
    header->setPadding(4);
    header->setSize(1000, 44);
    auto* back = new Block(44, 36);
    auto* close = new Block(44, 36);
    header->setLeftItems({back});
    header->setRightItems({close});
    header->setTitle("Open a favourite");
    add(header);
    Label& title = *header->titleLabel();
    const double oneLine = title.height();
    const double whole = title.width();
    // Room for the title at its smallest size on two lines, not on one.
    header->setWidth(8 + 88 + whole * 0.5);
    toolkit.validate();
    // One line is about one line spacing high and two lines about two, so one and a half tells
    // them apart. The spacing is that of the font now in use, already made smaller.
    EXPECT_GT(title.height(), 1.5 * QFontMetricsF(title.textField().font()).lineSpacing()) << "two lines";
    EXPECT_LT(title.textFormat().size, 20) << "smaller first";
    EXPECT_FALSE(title.textField().isShortened()) << "the whole title";
    // The close button begins at the bar's width less 4 of padding and its own 44; the title must
    // end before that.
    EXPECT_LE(title.x() + title.width(), header->width() - 4 - 44 + 0.5);
    EXPECT_GE(title.x(), 4 + 44 - 0.5);
    header->setWidth(1000);
    toolkit.validate();
    EXPECT_DOUBLE_EQ(title.height(), oneLine) << "one line again";
}

TEST_F(UiFixture, AShrinkableItemIsGivenLessWidthBeforeAnyItemMovesIntoTheMenu) {
    auto* header = new Header;
    auto* tabs = new Block(300, 30);
    auto* close = new Block(40, 30);
    header->setLeftItems({tabs});
    header->setRightItems({close});
    header->setShrinkable({tabs});
    header->setWidth(260);
    add(header);
    // 260 less the 40 of the close button.
    EXPECT_DOUBLE_EQ(tabs->width(), 220) << "the room the close button leaves";
    EXPECT_TRUE(header->overflowItems().empty());
    header->setWidth(100);
    toolkit.validate();
    EXPECT_GE(tabs->width(), 300 * Header::kSmallestShrinkShare) << "never below its share";
    EXPECT_FALSE(header->overflowItems().empty()) << "then the menu";
    header->setWidth(1000);
    toolkit.validate();
    // The item was set narrower twice by now, so the header has to remember the width it came
    // with.
    EXPECT_DOUBLE_EQ(tabs->width(), 300) << "its own width again";
}
