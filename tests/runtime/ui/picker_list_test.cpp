/*
 * Exercises PickerList, a button that opens a list in a pop-up, through taps, along with one test
 * of GroupedList. The picker tests share a fixture whose theme gives the pop-up list rows of 40,
 * which turns a count of rows into an expected height. Data alone selects row 0 and announces it,
 * so a test that counts changes connects its handler after the data unless that announcement is
 * what it checks.
 */
#include "UiFixture.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/GroupHeaderRenderer.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"

#include <QVariantMap>

#include <vector>

using namespace runtime;
using namespace runtime::ui;

namespace {

ListCollectionPtr rows(std::initializer_list<const char*> labels) {
    QVariantList items;
    for (const char* label : labels) {
        items.append(QVariantMap{{"label", QString(label)}});
    }
    return std::make_shared<ListCollection>(items);
}

class PickerTest : public UiFixture {
  protected:
    // The style is registered in the constructor, before a picker exists to use it. A test that
    // sets the same style name again replaces this function.
    PickerTest() {
        theme->setStyle<List>(PickerList::kListStyleName, [](List& l) { l.setRowHeight(40); });
    }
    // The picker comes without data, so each test decides whether handlers or rows arrive first.
    // It covers y = 20 to 60.
    PickerList* picker(PickerList::PopUpPlacement placement = PickerList::PopUpPlacement::Callout) {
        auto* p = new PickerList;
        p->setPopUpPlacement(placement);
        p->setPrompt("Choose");
        p->setSize(200, 40);
        p->setPosition(20, 20);
        add(p);
        return p;
    }
};

// handlerBeforeData decides whether the announcement made by setDataProvider() can be heard; with
// no rows, expectedIndex is -1 and expectedLabel is the prompt.
struct FirstEntryCase {
    const char* name;
    int rows;
    bool handlerBeforeData;
    int expectedIndex;
    int expectedAnnouncements;
    const char* expectedLabel;
};

class FirstEntry : public PickerTest, public ::testing::WithParamInterface<FirstEntryCase> {};

}  // namespace

TEST_P(FirstEntry, DataSelectsItsFirstRowAtOnceAndNoRowShowsThePrompt) {
    const FirstEntryCase& c = GetParam();
    PickerList* p = picker();
    int heard = 0;
    if (c.handlerBeforeData) {
        p->changed().add([&heard] { ++heard; });
    }
    QVariantList items;
    for (int i = 0; i < c.rows; ++i) {
        items.append(QVariantMap{{"label", QString("Item %1").arg(i)}});
    }
    p->setDataProvider(std::make_shared<ListCollection>(items));
    // Just one of the two branches connects a handler. Connected here it comes too late for the
    // first-row selection, so a count of 0 also shows that the pass below announces nothing more.
    if (!c.handlerBeforeData) {
        p->changed().add([&heard] { ++heard; });
    }
    toolkit.validate();
    EXPECT_EQ(p->selectedIndex(), c.expectedIndex);
    EXPECT_EQ(heard, c.expectedAnnouncements);
    EXPECT_EQ(p->button()->label(), c.expectedLabel);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstEntry,
                         ::testing::Values(FirstEntryCase{"rows_then_handler", 3, false, 0, 0, "Item 0"},
                                           FirstEntryCase{"handler_then_rows", 3, true, 0, 1, "Item 0"},
                                           FirstEntryCase{"no_rows_prompt", 0, true, -1, 0, "Choose"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Index -1 holds only as long as the rows do: the reset counts as new data, so the picker goes to
// row 0, where a bare List would go to -1.
TEST_F(PickerTest, NoSelectionShowsThePromptAndResetSelectsTheFirstRowAgain) {
    PickerList* p = picker();
    p->setDataProvider(rows({"a", "b", "c"}));
    p->setSelectedIndex(2);
    p->setSelectedIndex(-1);
    toolkit.validate();
    EXPECT_EQ(p->button()->label(), "Choose");
    p->dataProvider()->reset({QVariantMap{{"label", "x"}}, QVariantMap{{"label", "y"}}});
    toolkit.validate();
    EXPECT_EQ(p->selectedIndex(), 0);
    EXPECT_EQ(p->button()->label(), "x");
}

TEST_F(PickerTest, ChoosingARowInTheCalloutSelectsItAndClosesThePopUp) {
    PickerList* p = picker();
    p->setDataProvider(rows({"a", "b", "c", "d", "e", "f"}));
    p->setRowLimit(4);
    std::vector<int> heard;
    p->changed().add([&heard, p] { heard.push_back(p->selectedIndex()); });
    tap(*p->button());
    ASSERT_TRUE(p->isOpen());
    EXPECT_DOUBLE_EQ(p->list()->height(), 160) << "four rows in view";
    EXPECT_GE(p->list()->getBounds(nullptr).top(), 60);
    // The row already chosen: silent, and the pop-up closes as after any choice.
    std::vector<int> closed;
    // The index is read when the pop-up closes, so the record shows both that it closed once and
    // what was selected by then.
    p->closed().add([&closed, p] { closed.push_back(p->selectedIndex()); });
    tap(p->list()->rendererFor(0)->control());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(closed, std::vector<int>{0});
    tap(*p->button());
    ASSERT_TRUE(p->isOpen());
    tap(p->list()->rendererFor(3)->control());
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(p->button()->label(), "d");
}

TEST_F(PickerTest, ThePopUpRowsReadTheirLabelsAsTheButtonDoes) {
    PickerList* p = picker();
    p->setLabelField("title");
    p->setDataProvider(std::make_shared<ListCollection>(
        QVariantList{QVariantMap{{"title", "Oak"}}, QVariantMap{{"title", "Ash"}}}));
    tap(*p->button());
    ASSERT_TRUE(p->isOpen());
    auto* second = dynamic_cast<DefaultItemRenderer*>(p->list()->rendererFor(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->itemLabel(), "Ash");
    EXPECT_EQ(p->button()->label(), "Oak");
}

TEST_F(PickerTest, WithoutALimitOfItsOwnThePopUpKeepsTheListLooksLimitAndShrinksToFewerRows) {
    // Here the limit comes from the list's style and setRowLimit() is not called: six rows show as
    // 4 x 40 = 160, while the two rows after the reset need only 2 x 40 = 80.
    theme->setStyle<List>(PickerList::kListStyleName, [](List& l) {
        l.setRowHeight(40);
        l.setRequestedRowCount(4);
    });
    PickerList* p = picker();
    p->setDataProvider(rows({"a", "b", "c", "d", "e", "f"}));
    tap(*p->button());
    ASSERT_TRUE(p->isOpen());
    EXPECT_DOUBLE_EQ(p->list()->height(), 160);
    tap(*p->button());
    ASSERT_FALSE(p->isOpen());
    p->dataProvider()->reset({QVariantMap{{"label", "x"}}, QVariantMap{{"label", "y"}}});
    tap(*p->button());
    EXPECT_DOUBLE_EQ(p->list()->height(), 80);
}

TEST_F(PickerTest, CentredPopUpClosesOnATapOnItsOverlayWithoutChoosing) {
    PickerList* p = picker(PickerList::PopUpPlacement::VerticalCentre);
    p->setDataProvider(rows({"a", "b", "c"}));
    int heard = 0;
    p->changed().add([&heard] { ++heard; });
    tap(*p->button());
    ASSERT_TRUE(p->isOpen());
    const QRectF box = p->list()->getBounds(nullptr);
    EXPECT_NEAR(box.center().y(), 300, 1);
    // This point is off the centred list and off the button, so the overlay takes the tap. The
    // handler was connected after the data, hence heard stays at 0.
    tap(QPointF(5, 590));
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(heard, 0);
    // It opens again as often as asked.
    tap(*p->button());
    EXPECT_TRUE(p->isOpen());
}

TEST_F(PickerTest, APopUpOfManyRowsKeepsWithinTheStageFromItsFirstRow) {
    // Rows measured only once the list is on the stage.
    theme->setStyle<List>(PickerList::kListStyleName, [](List&) {});
    for (auto placement : {PickerList::PopUpPlacement::VerticalCentre, PickerList::PopUpPlacement::Callout}) {
        PickerList* p = picker(placement);
        QVariantList many;
        for (int i = 0; i < 100; ++i) {
            many.append(QVariantMap{{"label", QString::number(i)}});
        }
        p->setDataProvider(std::make_shared<ListCollection>(many));
        // Undoes the selection of row 0 made by the data, so the list opens with no selected row
        // and must still begin at the top.
        p->setSelectedIndex(-1);
        tap(*p->button());
        ASSERT_TRUE(p->isOpen());
        toolkit.validate();
        const QRectF box = p->list()->getBounds(nullptr);
        EXPECT_LE(box.height(), 600 * 0.8 + 1);
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), 600);
        EXPECT_DOUBLE_EQ(p->list()->verticalScrollPosition(), 0);
        // Both placements put the picker in the same spot, so the first one has to be closed and
        // removed before the next is tapped.
        p->closeList();
        p->removeFromParent(true);
    }
}

TEST_F(UiFixture, GroupedListNamesRowsByTheirPlaceAndSelectsByGroupAndRow) {
    auto* list = new GroupedList;
    list->setInsetStyle(true);
    list->setSize(300, 500);
    list->setDataProvider(std::make_shared<GroupedListCollection>(std::vector<ListGroup>{
        {"First", {"a", "b", "c"}, "Footer"},
        {"Second", {"d"}, {}},
    }));
    add(list);
    // Returns the whole list of names, so each comparison also demands that the row has no second
    // style name.
    auto names = [list](int g, int i) { return list->rendererFor(g, i)->control().styleNameList().names(); };
    EXPECT_EQ(names(0, 0), QStringList{GroupedList::kInsetFirstItemStyleName});
    EXPECT_EQ(names(0, 1), QStringList{GroupedList::kInsetItemStyleName});
    EXPECT_EQ(names(0, 2), QStringList{GroupedList::kInsetLastItemStyleName});
    EXPECT_EQ(names(1, 0), QStringList{GroupedList::kInsetSingleItemStyleName});
    EXPECT_EQ(list->headerFor(1)->text(), "Second");
    int changes = 0;
    list->changed().add([&changes] { ++changes; });
    tap(list->rendererFor(1, 0)->control());
    tap(list->rendererFor(1, 0)->control());
    EXPECT_EQ(list->selectedGroupIndex(), 1);
    EXPECT_EQ(list->selectedItemIndex(), 0);
    EXPECT_EQ(changes, 1);
    // The new groups still have a row at (0, 0), yet nothing is selected; dropping the old choice
    // is the second change counted.
    list->dataProvider()->reset({{"Only", {"x"}, {}}});
    EXPECT_EQ(list->selectedGroupIndex(), -1);
    EXPECT_EQ(changes, 2);
}
