/*
 * Drives lists, rows and scroll containers with simulated touches and checks what they announce,
 * lay out and draw. Tests built on ListTest collect a list's change signals in a vector, so one
 * assertion covers both the selections announced and the steps that stayed silent. Touches go in
 * through tap() and drag(), advance() lets a throw run on, and toolkit.validate() carries out
 * pending layout before sizes, renderers or formats are read. An accessory handed over inside row
 * data stays the test's own to delete.
 */
#include "UiFixture.h"

#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ButtonState.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/VerticalLayout.h"

#include <QVariantMap>

#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

// Every call builds a new collection, so two calls with the same count give equal rows but
// different providers. Labels are numbered from 0.
ListCollectionPtr rows(int count) {
    QVariantList items;
    for (int i = 0; i < count; ++i) {
        items.append(QVariantMap{{"label", QString("Row %1").arg(i)}});
    }
    return std::make_shared<ListCollection>(items);
}

// A list at (0, 0), 300 by 400 points, rows 40 high: ten rows in view.
class ListTest : public UiFixture {
  protected:
    // The handler is connected last, after the data and the add, so nothing announced during setup
    // reaches selections. It reads selectedIndex() at the moment of the signal, which is why a
    // cleared selection is recorded as -1.
    List* list(int count) {
        auto* l = new List;
        l->setRowHeight(40);
        l->setSize(300, 400);
        l->setDataProvider(rows(count));
        add(l);
        l->changed().add([this, l] { selections.push_back(l->selectedIndex()); });
        return l;
    }
    // The stage point of row i's centre, for the list scrolled to the top.
    static QPointF row(int i) { return QPointF(150, i * 40 + 20); }

    std::vector<int> selections;
};

// expected holds every index announced during the gesture; an empty vector means that no change
// signal came at all.
struct GestureCase {
    const char* name;
    QPointF from;
    QPointF to;
    std::vector<int> expected;
};

class TapVersusScroll : public ListTest, public ::testing::WithParamInterface<GestureCase> {};

}  // namespace

TEST_P(TapVersusScroll, OnlyATapThatEndsInsideItsRowSelects) {
    const GestureCase& c = GetParam();
    list(100);
    drag(c.from, c.to, 6);
    EXPECT_EQ(selections, c.expected);
}

// A press at y = 100 lands in row 2, as 100 / 40 is 2.5. The wobble ends 5 points away, still
// inside that row; the last case leaves the list sideways, past its width of 300. The final lambda
// makes the case name part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapVersusScroll,
    ::testing::Values(GestureCase{"tap", QPointF(150, 100), QPointF(150, 100), {2}},
                      GestureCase{"small_wobble_is_still_a_tap", QPointF(150, 100), QPointF(153, 104), {2}},
                      GestureCase{"scroll_cancels_the_tap", QPointF(150, 300), QPointF(150, 100), {}},
                      GestureCase{"release_outside_the_row", QPointF(280, 100), QPointF(380, 100), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, ChoosingTheSelectedRowAgainIsSilentAndReplacingTheRowsClearsTheSelection) {
    List* l = list(20);
    tap(row(3));
    tap(row(3));
    EXPECT_EQ(selections, std::vector<int>{3});
    tap(row(5));
    EXPECT_EQ(selections, (std::vector<int>{3, 5}));
    EXPECT_FALSE(l->rendererFor(3)->isSelected());
    EXPECT_TRUE(l->rendererFor(5)->isSelected());
    // These rows carry the same labels as the old ones, so it is the exchange of the collection,
    // not a difference in content, that clears the index.
    l->setDataProvider(rows(20));
    EXPECT_EQ(l->selectedIndex(), -1);
    EXPECT_EQ(selections, (std::vector<int>{3, 5, -1}));
    tap(row(1));
    l->dataProvider()->reset({QVariantMap{{"label", "only"}}});
    EXPECT_EQ(l->selectedIndex(), -1);
    toolkit.validate();
    EXPECT_EQ(l->rendererFor(0)->data().toMap().value("label").toString(), "only");
}

// The index moves with the row it stands for: 4 becomes 5 when a row goes in at 0, and 4 again
// when the row at 1 is taken out. Neither shift is announced, since the same row stays selected.
// Removing the selected row itself gives -1, which is announced.
TEST_F(ListTest, SelectionFollowsRowsAddedAndRemovedBeforeIt) {
    List* l = list(10);
    l->setSelectedIndex(4);
    l->dataProvider()->addAt(0, QVariantMap{{"label", "new"}});
    EXPECT_EQ(l->selectedIndex(), 5);
    l->dataProvider()->removeAt(1);
    EXPECT_EQ(l->selectedIndex(), 4);
    l->dataProvider()->removeAt(4);
    EXPECT_EQ(l->selectedIndex(), -1);
    EXPECT_EQ(selections, (std::vector<int>{4, -1}));
}

TEST_F(ListTest, TenThousandRowsMakeRenderersOnlyForTheRowsInViewAndReuseThem) {
    List* l = list(10000);
    // Ten rows fill the view; one more shows when a row is cut at the bottom edge.
    EXPECT_LE(l->rendererCount(), 12);
    EXPECT_GE(l->activeRendererCount(), 10);
    const int made = l->rendererCount();
    // Each drag moves 340 points in four steps of 85. With the first step spent on starting the
    // drag, three scroll, so thirty drags cover 30 x 255 = 7650 points even if no throw added to
    // them, well past the 5000 checked below.
    for (int i = 0; i < 30; ++i) {
        drag(QPointF(150, 380), QPointF(150, 40), 4);
        advance(1.5);
    }
    EXPECT_GT(l->verticalScrollPosition(), 5000);
    // At offset 0 exactly ten rows fit; at an offset such as 20, half of one row shows at the top
    // and half of another at the bottom, making eleven. That is the one extra allowed.
    EXPECT_LE(l->rendererCount(), made + 1);
    // The rows in view show their own data.
    const int first = int(l->verticalScrollPosition() / 40);
    ASSERT_NE(l->rendererFor(first + 1), nullptr);
    EXPECT_EQ(l->rendererFor(first + 1)->data().toMap().value("label").toString(),
              QString("Row %1").arg(first + 1));
}

// The rows stand at the list's left edge, from 0 to 120. In a list 500 wide, x = 200 is therefore
// inside the list but beside row 0, while centred rows would span 190 to 310 and take that tap.
TEST_F(ListTest, RowsOfAFixedWidthKeepItWhenTheListIsResizedAndATapBesideThemSelectsNothing) {
    List* l = list(5);
    l->setRowWidth(120);
    toolkit.validate();
    EXPECT_EQ(l->rendererFor(0)->control().width(), 120);
    l->setWidth(500);
    toolkit.validate();
    EXPECT_EQ(l->rendererFor(4)->control().width(), 120);
    tap(QPointF(200, 20));
    EXPECT_TRUE(selections.empty());
    tap(QPointF(60, 20));
    EXPECT_EQ(selections, std::vector<int>{0});
    l->setRowWidth(0);
    toolkit.validate();
    EXPECT_EQ(l->rendererFor(0)->control().width(), 500) << "0: rows as wide as the list";
}

TEST_F(ListTest, TiledRowsFillEachLineCentredAndOnlyTheLinesInViewGetRenderers) {
    // Tiles of 100 x 40 in a view 350 wide and 400 high: three to a line, 25 in from each side.
    List* l = list(100);
    l->setWidth(350);
    l->setRowWidth(100);
    l->setTiled(true);
    toolkit.validate();
    EXPECT_EQ(l->columnCount(), 3);
    ASSERT_NE(l->rendererFor(4), nullptr);
    const Control& fifth = l->rendererFor(4)->control();
    EXPECT_EQ(fifth.x(), 25 + 100);
    EXPECT_EQ(fifth.y(), 40);
    EXPECT_EQ(fifth.width(), 100);
    EXPECT_EQ(l->maxVerticalScrollPosition(), 34 * 40 - 400) << "34 lines, the last one short";
    // Ten lines in view, and one more cut at the bottom edge.
    EXPECT_LE(l->activeRendererCount(), 33);
    EXPECT_GE(l->activeRendererCount(), 30);
    tap(QPointF(25 + 250, 60));
    EXPECT_EQ(selections, std::vector<int>{5});
    tap(QPointF(10, 60));
    EXPECT_EQ(selections, std::vector<int>{5}) << "beside the tiles";
    l->scrollToIndex(31);
    toolkit.validate();
    EXPECT_EQ(l->verticalScrollPosition(), 10 * 40) << "the line of the row";
    ASSERT_NE(l->rendererFor(31), nullptr);
    EXPECT_EQ(l->rendererFor(31)->data().toMap().value("label").toString(), "Row 31");
    // A view narrower than a tile still holds one, from its left edge.
    l->setWidth(80);
    toolkit.validate();
    // 80 / 100 would give no column at all, so the count is held at 1 or more. The tile then
    // starts at 0 instead of being centred, which would put it at -10.
    EXPECT_EQ(l->columnCount(), 1);
    ASSERT_NE(l->rendererFor(10), nullptr) << "a line of its own";
    EXPECT_EQ(l->rendererFor(10)->control().x(), 0);
    EXPECT_EQ(l->rendererFor(10)->control().y(), 10 * 40);
}

TEST_F(ListTest, AThrowKeepsMovingAfterReleaseAndStopsAtTheEndWithoutElasticEdges) {
    List* l = list(60);
    l->setHasElasticEdges(false);
    int completions = 0;
    l->scrollCompleted().add([&completions] { ++completions; });
    drag(QPointF(150, 380), QPointF(150, 180), 4);
    const double atRelease = l->verticalScrollPosition();
    // The move that crossed the drag threshold starts the drag; the three after it scroll.
    EXPECT_DOUBLE_EQ(atRelease, 150);
    advance(2);
    EXPECT_GT(l->verticalScrollPosition(), atRelease + 100);
    EXPECT_EQ(completions, 1);
    // Dragging past the top stops there at once.
    l->setScrollPosition(0, 0);
    // The last argument keeps the finger down, so the position is read while the drag is still
    // pulling past the top. The touch must then be ended by hand, with a later time than the last
    // move.
    drag(QPointF(150, 100), QPointF(150, 300), 4, false);
    EXPECT_DOUBLE_EQ(l->verticalScrollPosition(), 0);
    dispatcher.touchEnded(QPointF(150, 300), clock_ += 16);
}

TEST_F(ListTest, ATouchThatCatchesAThrowStopsItAndIsNoTap) {
    List* l = list(100);
    drag(QPointF(150, 380), QPointF(150, 100), 3);
    // One short step leaves the throw running; the assertion below guards that, since a tap on a
    // list at rest would select a row and test something else.
    advance(0.05, 1);
    ASSERT_TRUE(l->isScrolling());
    tap(QPointF(150, 200));
    EXPECT_FALSE(l->isScrolling());
    EXPECT_TRUE(selections.empty());
}

// The buttons are 60 apart, height plus gap, so the drag begins at y = 250 on button 4, which
// spans 240 to 290. Its tap has to be dropped once the container scrolls, which is why the count
// stays at 1.
TEST_F(UiFixture, ScrollContainerLaysItsItemsOutToItsWidthAndCancelsTapsOnScroll) {
    auto* container = new ScrollContainer;
    container->setHorizontalScrollPolicy(ScrollPolicy::Off);
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    layout->setGap(10);
    container->setLayout(layout);
    container->setSize(200, 300);
    int taps = 0;
    for (int i = 0; i < 10; ++i) {
        auto* b = new Button(QString::number(i));
        b->setHeight(50);
        b->triggered().add([&taps] { ++taps; });
        container->addItem(b);
    }
    add(container);
    EXPECT_DOUBLE_EQ(container->itemAt(0)->width(), 200);
    EXPECT_DOUBLE_EQ(container->maxVerticalScrollPosition(), 10 * 50 + 9 * 10 - 300);
    tap(QPointF(100, 25));
    EXPECT_EQ(taps, 1);
    drag(QPointF(100, 250), QPointF(100, 50), 5);
    EXPECT_EQ(taps, 1);
    EXPECT_GT(container->verticalScrollPosition(), 0);
}

TEST_F(UiFixture, DefaultRowShowsTheIconAndAccessoryFieldsOfItsRow) {
    auto* list = new List;
    list->setRowHeight(50);
    list->setSize(300, 200);
    auto* accessory = new Button("Delete");
    int deletes = 0;
    accessory->triggered().add([&deletes] { ++deletes; });
    auto icon = Texture::fromImage(QImage(16, 16, QImage::Format_ARGB32));
    // The accessory goes in as a DisplayObject pointer, not a Button pointer, because a QVariant
    // remembers the exact type it was given. The variant holds only the address and does not own
    // the object.
    list->setDataProvider(std::make_shared<ListCollection>(
        QVariantList{QVariantMap{{"label", "with icon"}, {"icon", QVariant::fromValue(icon)}},
                     QVariantMap{{"label", "with accessory"},
                                 {"accessory", QVariant::fromValue<DisplayObject*>(accessory)}}}));
    add(list);
    int selections = 0;
    list->changed().add([&selections] { ++selections; });
    bool iconShown = false;
    for (DisplayObject* child : list->rendererFor(0)->control().children()) {
        if (auto* image = dynamic_cast<Image*>(child);
            image && image->visible() && image->texture() == icon) {
            iconShown = true;
        }
    }
    EXPECT_TRUE(iconShown);
    auto* row = static_cast<DefaultItemRenderer*>(list->rendererFor(1));
    EXPECT_EQ(row->accessory(), accessory);
    // A tap on the accessory is the accessory's, not the row's.
    tap(*accessory);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(selections, 0);
    // The accessory still sits in row 1, so the rows are removed and a pass run before the delete;
    // no renderer is left holding a pointer to a dead object.
    list->dataProvider()->removeAll();
    toolkit.validate();
    delete accessory;
}

// below is the expected outcome, not an input: under RightOrBelow it depends on how well the label
// fits.
struct AccessoryCase {
    const char* name;
    DefaultItemRenderer::AccessoryPlacement placement;
    const char* label;
    bool below;
};

class AccessoryPlacement : public UiFixture, public ::testing::WithParamInterface<AccessoryCase> {};

TEST_P(AccessoryPlacement, TheLabelNeverRunsUnderTheAccessory) {
    const AccessoryCase& c = GetParam();
    auto* accessory = new Quad(80, 30, Qt::blue);
    auto* row = new DefaultItemRenderer;
    row->setAccessoryPlacement(c.placement);
    row->setPaddings(6, 6, 6, 6);
    row->setWidth(200);
    row->setData(
        QVariantMap{{"label", c.label}, {"accessory", QVariant::fromValue<DisplayObject*>(accessory)}});
    add(row);
    const QRectF label = row->labelField().getBounds(row);
    const QRectF box = accessory->getBounds(row);
    if (c.below) {
        EXPECT_GE(box.top(), label.bottom());
        EXPECT_DOUBLE_EQ(box.left(), label.left());
        EXPECT_GE(row->height(), label.height() + box.height() + 12) << "the row grows to hold both";
    } else {
        EXPECT_LE(label.right(), box.left());
        EXPECT_DOUBLE_EQ(box.right(), 200 - 8) << "at the right edge, the gap apart";
        EXPECT_LT(row->height(), label.height() + box.height());
    }
    // The row goes first, while its accessory still exists; the accessory is the test's own and
    // needs a delete of its own.
    row->removeFromParent(true);
    delete accessory;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AccessoryPlacement,
    ::testing::Values(
        AccessoryCase{"ShortLabelBeside", DefaultItemRenderer::AccessoryPlacement::RightOrBelow, "Tips",
                      false},
        // Smaller and on two lines, the label still stands beside it.
        AccessoryCase{"LongerLabelBesideOnTwoLines", DefaultItemRenderer::AccessoryPlacement::RightOrBelow,
                      "A label far too long to stand beside it", false},
        AccessoryCase{"LongLabelBelow", DefaultItemRenderer::AccessoryPlacement::RightOrBelow,
                      "A label far too long to stand beside it, even smaller and on two lines", true},
        AccessoryCase{"LongLabelShortenedBeside", DefaultItemRenderer::AccessoryPlacement::Right,
                      "A label far too long to stand beside it", false},
        AccessoryCase{"ShortLabelAlwaysBelow", DefaultItemRenderer::AccessoryPlacement::Below, "Tips", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, TextsInTheIconAndAccessoryFieldsShowAsLabelsInTheirFormatsPerState) {
    auto* row = new DefaultItemRenderer;
    TextFormat grey;
    grey.color = Qt::gray;
    TextFormat dark;
    dark.color = Qt::black;
    row->setIconLabelFormat(grey);
    row->setAccessoryLabelFormat(grey);
    row->setIconLabelFormatForState(ButtonState::UpSelected, dark);
    row->setAccessoryLabelFormatForState(ButtonState::UpSelected, dark);
    row->setGap(8);
    row->setAccessoryGap(10);
    row->setPaddings(6, 6, 6, 6);
    row->setWidth(300);
    row->setData(QVariantMap{{"label", "Euro"}, {"icon", "€"}, {"accessory", "12 MB"}});
    add(row);

    ASSERT_NE(row->iconLabel(), nullptr);
    ASSERT_NE(row->accessoryLabel(), nullptr);
    EXPECT_EQ(row->iconLabel()->text(), "€");
    EXPECT_EQ(row->accessoryLabel()->text(), "12 MB");
    const QRectF icon = row->iconLabel()->getBounds(row);
    const QRectF label = row->labelField().getBounds(row);
    const QRectF accessory = row->accessoryLabel()->getBounds(row);
    EXPECT_DOUBLE_EQ(icon.left(), 6) << "the icon's place, left of the label";
    EXPECT_NEAR(label.left(), icon.right() + 8, 1);
    EXPECT_NEAR(accessory.right(), 300 - 10, 1) << "the accessory's place at the right edge";
    EXPECT_EQ(row->iconLabel()->format().color, QColor(Qt::gray));

    // The qualified name calls ItemRenderer's own setSelected(), passing over any member of that
    // name in the derived class.
    row->ItemRenderer::setSelected(true);
    toolkit.validate();
    EXPECT_EQ(row->iconLabel()->format().color, QColor(Qt::black));
    EXPECT_EQ(row->accessoryLabel()->format().color, QColor(Qt::black));

    // Data without the texts shows neither.
    row->setData(QVariantMap{{"label", "Plain"}});
    toolkit.validate();
    // The label object outlives the text: it is taken out of the row, not deleted, so it can still
    // be asked for its parent.
    EXPECT_NE(row->iconLabel()->parent(), row);
    EXPECT_EQ(row->accessory(), nullptr);
}

TEST_F(ListTest, TheDropIndicatorLiesAcrossTheRowsInTheGapBeforeARow) {
    List* l = list(20);
    l->setRowGap(4);
    toolkit.validate();
    l->showDropIndicator(3);
    EXPECT_EQ(l->dropIndicator(), nullptr) << "a list without the skin shows nothing";

    l->setDropIndicatorSkin(Skin::flat(Qt::black, 2, 2));
    l->showDropIndicator(3);
    DisplayObject* line = l->dropIndicator();
    ASSERT_NE(line, nullptr);
    const QRectF box = line->getBounds(l);
    EXPECT_DOUBLE_EQ(box.height(), 2);
    EXPECT_DOUBLE_EQ(box.width(), 300);
    // Rows start every 44 points, so row 3 begins at 132 and the gap above it runs from 128 to
    // 132, with its middle at 130.
    EXPECT_NEAR(box.center().y(), 3 * 44 - 2, 1) << "in the middle of the gap above row 3";
    EXPECT_FALSE(line->touchable());
    // The first and the last gap stay inside the list.
    l->showDropIndicator(0);
    EXPECT_GE(l->dropIndicator()->getBounds(l).top(), 0);
    l->setScrollPosition(0, l->maxVerticalScrollPosition());
    l->showDropIndicator(20);
    EXPECT_LE(l->dropIndicator()->getBounds(l).bottom(), 400 + 0.5);
    l->hideDropIndicator();
    EXPECT_EQ(l->dropIndicator(), nullptr);
}

TEST_F(UiFixture, ASnapshotOfAScrolledContainerHoldsOnlyItsViewport) {
    // Ten rows of 50 in a viewport of 100, scrolled by 150: rows 3 and 4 show.
    const QColor colours[] = {Qt::red, Qt::blue};
    auto* container = new ScrollContainer;
    container->setHorizontalScrollPolicy(ScrollPolicy::Off);
    container->setLayout(std::make_shared<VerticalLayout>());
    container->setSize(100, 100);
    for (int i = 0; i < 10; ++i) {
        container->addItem(new runtime::Quad(100, 50, colours[i % 2]));
    }
    auto* page = new runtime::Sprite;
    page->addChild(container);
    page->addNew<runtime::Quad>(100, 50, Qt::green)->setY(200);
    root->addChild(page);
    // This pass lays out the ten rows, 500 high in all, before a position of 150 is asked for; the
    // next one applies it before the picture is taken.
    toolkit.validate();
    container->setScrollPosition(0, 150);
    toolkit.validate();

    // At scale 1 a pixel is a point. The picture ends at 250, the foot of the green quad;
    // unclipped, the scrolled rows would reach from -150 to 350 and make it larger.
    const QImage picture = runtime::RenderTexture::snapshot(*page, 1);
    ASSERT_EQ(picture.size(), QSize(100, 250));
    EXPECT_EQ(QColor(picture.pixel(50, 25)), QColor(Qt::blue)) << "row 3 at the viewport's top";
    EXPECT_EQ(QColor(picture.pixel(50, 75)), QColor(Qt::red)) << "row 4";
    EXPECT_EQ(qAlpha(picture.pixel(50, 150)), 0) << "rows below the viewport stay hidden";
    EXPECT_EQ(QColor(picture.pixel(50, 225)), QColor(Qt::green));
}
