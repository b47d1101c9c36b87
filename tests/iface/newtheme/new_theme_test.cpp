// The application theme on real controls: how a style name chooses a look, and the looks that the
// screens rely on for more than their colours (row limits, row sizes, input rules, group headers).
#include "iface/newtheme/NewTheme.h"

#include "iface/theme/VuskItemRenderer.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/GroupHeaderRenderer.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/GroupedListCollection.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/TiledLayout.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

using namespace runtime::ui;
using runtime::RenderTexture;

namespace {

// The theme is installed before a test makes its first control, and the tests set style names
// before they add the control, so that the look is chosen with the names in place.
class NewThemeTest : public UiFixture {
  protected:
    NewThemeTest() { NewThemeRoot::install<NewTheme>(&toolkit); }

    // A control as the user sees it.
    QImage look(const runtime::DisplayObject& object) { return RenderTexture::snapshot(object, 1); }

    // One pixel stands for the background, so callers need a control with nothing drawn over its
    // middle: the accent button test clears the label first.
    QRgb centrePixel(const Control& control) {
        const QImage image = look(control);
        return image.pixel(image.width() / 2, image.height() / 2);
    }

    static ListCollectionPtr rows(int count) {
        QVariantList items;
        for (int i = 0; i < count; ++i) {
            items << QStringLiteral("Row %1").arg(i + 1);
        }
        return std::make_shared<ListCollection>(items);
    }
};

// Compares channel by channel and ignores alpha. With the tolerance of 2, (199, 31, 30) passes for
// (200, 30, 30) and (203, 30, 30) does not.
bool sameColour(QRgb pixel, QColor colour, int tolerance = 2) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// ---- Resolution ----

using Factory = std::function<Control*()>;

// This factory and the ones below return a new control with fixed content and, except for the
// label, a fixed size. A difference between two controls from the same factory then comes from
// their style names, which is what lets the cases compare whole images.
Control* button() {
    auto* b = new Button(QStringLiteral("Save"));
    b->setSize(160, 48);
    return b;
}
Control* toggle() {
    auto* b = new ToggleButton(QStringLiteral("Browse"));
    b->setSize(160, 48);
    return b;
}
Control* label() {
    return new Label(QStringLiteral("1500 mm"));
}
Control* input() {
    auto* t = new TextInput;
    t->setSize(160, 48);
    t->setText(QStringLiteral("wardrobe"));
    return t;
}
Control* picker() {
    auto* p = new PickerList;
    p->setSize(160, 48);
    p->setDataProvider(std::make_shared<ListCollection>(QVariantList{"ru", "en"}));
    return p;
}
Control* scroller() {
    auto* c = new ScrollContainer;
    c->setSize(160, 48);
    return c;
}
Control* list() {
    auto* l = new List;
    l->setSize(160, 100);
    l->setDataProvider(std::make_shared<ListCollection>(QVariantList{"one", "two"}));
    return l;
}

// An unset optional skips its comparison, while one that holds an empty list compares with a
// control that has no style names. In the table `{}` is the first and `kUnnamed` the second, so
// they must not be exchanged.
struct ResolutionCase {
    const char* name;
    Factory make;
    QStringList names;
    // The control must look exactly like the same control with these names...
    std::optional<QStringList> sameAs;
    // ...and unlike the one with these.
    std::optional<QStringList> unlike;
};

class Resolution : public NewThemeTest, public ::testing::WithParamInterface<ResolutionCase> {
  protected:
    // Builds a fresh control on each call, so a case that compares three looks puts three controls
    // on the stage. The snapshot takes one control by itself, which keeps the others out of the
    // picture.
    QImage lookWith(const QStringList& names) {
        Control* control = GetParam().make();
        for (const QString& name : names) {
            control->addStyleName(name);
        }
        add(control);
        return look(*control);
    }
};

TEST_P(Resolution, ANameGivesItsOwnLookOnlyUnderItsKind) {
    const ResolutionCase& c = GetParam();
    const QImage actual = lookWith(c.names);
    // Two null images are equal, so without this check a failed snapshot would pass a `sameAs`
    // comparison.
    ASSERT_FALSE(actual.isNull());
    if (c.sameAs) {
        EXPECT_EQ(actual, lookWith(*c.sameAs));
    }
    if (c.unlike) {
        EXPECT_NE(actual, lookWith(*c.unlike));
    }
}

const QStringList kUnnamed;

// Three rules are covered. A name registered for the control's kind changes its look; a name
// without a look of its own leaves the default; a name registered for one kind has no effect on
// another, so BLUE_BUTTON alters a button but neither a toggle nor a label. The cases with
// DARK_LABEL and LABEL_WHITE hold the same names in opposite order and expect opposite results. A
// new case needs at least one of the two comparisons, or it checks little more than that a picture
// exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    ::testing::Values(
        ResolutionCase{"RegisteredButtonReplacesTheDefault", button, {NewTheme::BLUE_BUTTON}, {}, kUnnamed},
        ResolutionCase{"RegisteredToggleReplacesTheDefault", toggle, {NewTheme::TOGGLE_BUTTON}, {}, kUnnamed},
        ResolutionCase{
            "RegisteredListReplacesTheDefault", list, {NewTheme::SETTING_PICKER_LIST}, {}, kUnnamed},
        ResolutionCase{"UnregisteredButtonIsTheDefault", button, {NewTheme::BUTTON_3D_BIG}, kUnnamed, {}},
        ResolutionCase{"UnregisteredLabelIsTheDefault", label, {NewTheme::TIP_LABEL}, kUnnamed, {}},
        ResolutionCase{"UnregisteredInputIsTheDefault", input, {NewTheme::FINAL_TEXT_INPUT}, kUnnamed, {}},
        ResolutionCase{"UnregisteredPickerIsTheDefault", picker, {NewTheme::LANG_LIST}, kUnnamed, {}},
        ResolutionCase{
            "UnregisteredContainerIsTheDefault", scroller, {NewTheme::SETING_CONTAINER}, kUnnamed, {}},
        ResolutionCase{"TwoNamesTheLaterWins",
                       label,
                       {NewTheme::DARK_LABEL, NewTheme::LABEL_WHITE},
                       QStringList{NewTheme::LABEL_WHITE},
                       QStringList{NewTheme::DARK_LABEL}},
        ResolutionCase{"TwoNamesInTheOtherOrder",
                       label,
                       {NewTheme::LABEL_WHITE, NewTheme::DARK_LABEL},
                       QStringList{NewTheme::DARK_LABEL},
                       QStringList{NewTheme::LABEL_WHITE}},
        ResolutionCase{"ButtonNameOnAToggleIsTheToggleDefault", toggle, {NewTheme::CLOSE_BTN}, kUnnamed, {}},
        ResolutionCase{
            "AccentNameOnAToggleIsTheToggleDefault", toggle, {NewTheme::BLUE_BUTTON}, kUnnamed, {}},
        ResolutionCase{
            "ToggleNameOnAButtonIsTheButtonDefault", button, {NewTheme::TOGGLE_BUTTON}, kUnnamed, {}},
        ResolutionCase{"PickerNameOnAListIsTheListDefault", list, {NewTheme::MASSEGE_LIST}, kUnnamed, {}},
        ResolutionCase{"ButtonNameOnALabelIsTheLabelDefault", label, {NewTheme::BLUE_BUTTON}, kUnnamed, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Picker pop-ups ----

struct PopUpCase {
    const char* name;
    QString pickerName;
    QString popUpName;
    int entries;
    // Whole rows visible at once: the smaller of `entries` and 4, unless `popUpName` brings a look
    // without the limit.
    int rowsInView;
};

class PopUpRows : public NewThemeTest, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpRows, ShowAtMostFourRowsUnlessThePopUpNamesItsOwnLook) {
    const PopUpCase& c = GetParam();
    auto* p = new PickerList;
    p->addStyleName(c.pickerName);
    if (!c.popUpName.isEmpty()) {
        p->setCustomListStyleName(c.popUpName);
    }
    p->setDataProvider(rows(c.entries));
    p->setSize(200, 44);
    add(p);
    p->openList();
    toolkit.validate();
    ASSERT_TRUE(p->isOpen());
    const List& popUp = *p->list();
    ASSERT_GT(popUp.rowHeight(), 0);
    // Rounding absorbs a border or a fraction of a pixel: with rows 44 high, a pop-up of 177 still
    // counts as 4 rows.
    EXPECT_EQ(std::lround(popUp.height() / popUp.rowHeight()), c.rowsInView);
    // Six entries with four in view must scroll by at least two rows, so 87.5 passes for rows 44
    // high. Where everything is in view the bound is -0.5 and asks for nothing.
    EXPECT_GE(popUp.maxVerticalScrollPosition(), (c.entries - c.rowsInView) * popUp.rowHeight() - 0.5)
        << "further rows are reached by scrolling";
}

// The case that shows six of six rows is the one that names its pop-up; MASSEGE_LIST, given to the
// picker itself, leaves the limit at four. With three entries the pop-up shrinks to three rows.
INSTANTIATE_TEST_SUITE_P(Cases, PopUpRows,
                         ::testing::Values(PopUpCase{"SixEntries", QString(), QString(), 6, 4},
                                           PopUpCase{"DoorCountHasThree", NewTheme::MATERIAL_LIST_PICKER,
                                                     QString(), 3, 3},
                                           PopUpCase{"LanguageAndCurrencyAreNotLimited", NewTheme::LANG_LIST,
                                                     NewTheme::SETTING_LIST, 6, 6},
                                           PopUpCase{"NoticeList", NewTheme::MASSEGE_LIST, QString(), 6, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewThemeTest, PickerRowsAreThePickerRowLook) {
    auto* p = new PickerList;
    p->setDataProvider(rows(2));
    p->setSize(200, 44);
    add(p);
    p->openList();
    toolkit.validate();
    ItemRenderer* row = p->list()->rendererFor(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->control().styleNameList().contains(NewTheme::PICKER_ITEM_RENDER));
    EXPECT_GE(row->control().height(), 44);
}

// ---- Catalogue rows ----

struct RowSizeCase {
    const char* name;
    QString style;
    // Width before the list is added, followed by the width set afterwards. They differ in each
    // case, so a row that follows the list after being styled fails.
    double widthWhenAdded;
    double widthLater;
    double rowWidth;  // negative: the list's width when it was added
    int rowHeights;   // in ITEM_RENDER_HEI
};

class CatalogueRows : public NewThemeTest, public ::testing::WithParamInterface<RowSizeCase> {
  protected:
    CatalogueRows() {
        // Kept before the next lines overwrite these globals, which outlive the test. The base
        // constructor has already installed the theme, so the tests rely on it reading the values
        // later, when it styles a list.
        saved_ = {Data::TABS_ACTUAL_WIDTH, Data::ITEM_RENDER_HEI};
        Data::TABS_ACTUAL_WIDTH = 150;
        Data::ITEM_RENDER_HEI = 48;
        auto assets = std::make_shared<runtime::AssetManager>();
        assets->addTexture(QStringLiteral("brush"), runtime::Texture::placeholder(8, 8));
        Rovu::assets = assets;
    }
    ~CatalogueRows() override {
        // `first` is the tab width and `second` the row height, the order in which the constructor
        // stored them. The assets are dropped and not restored.
        Data::TABS_ACTUAL_WIDTH = saved_.first;
        Data::ITEM_RENDER_HEI = saved_.second;
        Rovu::assets.reset();
    }
    std::pair<int, int> saved_;
};

TEST_P(CatalogueRows, RowsKeepTheirSizeWhateverTheListsWidth) {
    const RowSizeCase& c = GetParam();
    QVariantList items;
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_shared<ListItem>();
        row->title = QStringLiteral("Oak %1").arg(i);
        items << QVariant::fromValue(row);
    }
    auto* l = new List;
    l->addStyleName(c.style);
    l->setDataProvider(std::make_shared<ListCollection>(items));
    l->setSize(c.widthWhenAdded, 400);
    add(l);
    l->setWidth(c.widthLater);
    toolkit.validate();

    // For DoorInfills the value is -1, so the rows must stay 300 wide, the width at adding,
    // although the list has grown to 500. Materials expects 150 in a list that shrinks from 400 to
    // 300.
    const double expectedWidth = c.rowWidth < 0 ? c.widthWhenAdded : c.rowWidth;
    for (int i = 0; i < 2; ++i) {
        auto* row = dynamic_cast<VuskItemRenderer*>(&l->rendererFor(i)->control());
        ASSERT_NE(row, nullptr) << "every catalogue row is a thumbnail row";
        EXPECT_EQ(row->width(), expectedWidth);
        EXPECT_EQ(row->height(), c.rowHeights * 48);
        EXPECT_EQ(row->preloader != nullptr, c.style == NewTheme::LIST_MATERIALS_DOORS)
            << "only door infills show the brush over their rows";
    }
    // Distance between the tops of neighbouring rows, so the gap is measured together with the
    // height: 2 * 48 = 96 plus the gap for room pictures.
    const double step = l->rendererFor(1)->control().y() - l->rendererFor(0)->control().y();
    EXPECT_EQ(step, c.rowHeights * 48 + NewTheme::CATALOGUE_ROW_GAP);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueRows,
    ::testing::Values(RowSizeCase{"Materials", NewTheme::LIST_MATERIALS, 400, 300, 150, 1},
                      RowSizeCase{"RoomPictures", NewTheme::FON_LIST, 260, 400, 150, 2},
                      RowSizeCase{"DoorInfills", NewTheme::LIST_MATERIALS_DOORS, 300, 500, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Inputs ----

struct InputCase {
    const char* name;
    QString style;
    QString typed;
    QString kept;
};

class InputRules : public NewThemeTest, public ::testing::WithParamInterface<InputCase> {};

// The keys go to the inner editor one at a time, so a refused character is dropped alone and the
// ones after it still arrive: "12a-3.5" loses "a", "-" and "." and leaves "1235".
TEST_P(InputRules, TypedTextKeepsWhatTheInputAccepts) {
    const InputCase& c = GetParam();
    auto* t = new TextInput;
    t->addStyleName(c.style);
    t->setSize(120, 40);
    add(t);
    QTest::keyClicks(&t->editor(), c.typed);
    EXPECT_EQ(t->text(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputRules,
    ::testing::Values(InputCase{"NumericTakesDigitsOnly", NewTheme::TEXT_INPUT_NUMBER, "12a-3.5", "1235"},
                      InputCase{"NamesTakeAnything", NewTheme::TEXT_INPUT_ALL, "Plan 2-a.", "Plan 2-a."}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither input has text, so the picture comparison sees the background alone. The difference in
// text colour would not show in it and is read from the editor's palette.
TEST_F(NewThemeTest, ADisabledNumericInputDiffersOnlyByItsTextStyle) {
    auto make = [this](bool enabled) {
        auto* t = new TextInput;
        t->addStyleName(NewTheme::TEXT_INPUT_NUMBER);
        t->setSize(120, 40);
        t->setEnabled(enabled);
        add(t);
        return t;
    };
    TextInput* enabled = make(true);
    TextInput* disabled = make(false);
    EXPECT_EQ(look(*enabled), look(*disabled)) << "the background stays the normal one";
    EXPECT_EQ(enabled->editor().palette().color(QPalette::Text), NewTheme::DARK_TEXT);
    EXPECT_NE(disabled->editor().palette().color(QPalette::Text), NewTheme::DARK_TEXT);
}

// ---- Settings list ----

TEST_F(NewThemeTest, SettingsGroupHeadersShowWhatLiesBelowAndRowsFillTheWidth) {
    const QColor below(200, 30, 30);
    // Added first, so it lies under the list. The picture is taken of the root and not of the
    // list, otherwise there would be nothing to show through the headers.
    root->addChild(new runtime::Quad(300, 400, below));
    auto* l = new GroupedList;
    l->addStyleName(NewTheme::SETTING_GROUP_LIST);
    l->setDataProvider(std::make_shared<GroupedListCollection>(std::vector<ListGroup>{
        {QStringLiteral("Design"), {QStringLiteral("Open"), QStringLiteral("Save")}, {}},
        {QStringLiteral("Settings"), {QStringLiteral("Language")}, {}}}));
    l->setSize(300, 400);
    add(l);

    GroupHeaderRenderer* header = l->headerFor(1);
    ASSERT_NE(header, nullptr);
    const QImage picture = look(*root);
    const QPointF corner = header->getBounds(nullptr).topRight() + QPointF(-3, 3);
    EXPECT_TRUE(sameColour(picture.pixel(corner.toPoint()), below)) << "the header has no background";
    for (int group : {0, 1}) {
        Control& row = l->rendererFor(group, 0)->control();
        EXPECT_EQ(row.width(), 300) << "group " << group;
        EXPECT_EQ(row.x(), 0);
    }
    // The centre of a row 300 wide is at 150, so this point lies at 290, ten pixels before the
    // right edge: the skin must reach that far, not just stand behind the label.
    const QPointF rowEnd = l->rendererFor(0, 0)->control().getBounds(nullptr).center() + QPointF(140, 0);
    EXPECT_FALSE(sameColour(picture.pixel(rowEnd.toPoint()), below)) << "rows wear the settings row skin";
}

// ---- Looks the screens rely on ----

TEST_F(NewThemeTest, ACardViewKeepsItsOwnLayoutAndGainsTheCard) {
    // The layout is already set when the group is added, so a theme that gave the card a layout of
    // its own at that moment would replace the TiledLayout and fail the test.
    auto makeGroup = [this](bool card) {
        auto* g = new LayoutGroup;
        if (card) {
            g->addStyleName(NewTheme::CARD_VIEW);
        }
        g->setLayout(std::make_shared<TiledLayout>());
        g->setSize(120, 80);
        add(g);
        return g;
    };
    LayoutGroup* plain = makeGroup(false);
    Layout* own = plain->layout();
    LayoutGroup* card = makeGroup(true);
    EXPECT_NE(dynamic_cast<TiledLayout*>(card->layout()), nullptr);
    EXPECT_NE(own, nullptr);
    // The plain group draws nothing and its snapshot stays transparent; this makes the opaque
    // pixel of the next check the work of the style name.
    EXPECT_EQ(qAlpha(centrePixel(*plain)), 0);
    EXPECT_EQ(qAlpha(centrePixel(*card)), 255) << "the card background";
}

TEST_F(NewThemeTest, ADisabledAccentButtonKeepsItsColourAndLightText) {
    auto* b = static_cast<Button*>(button());
    b->addStyleName(NewTheme::BLUE_BUTTON);
    // An empty label leaves the middle free for centrePixel. The label field still has its format,
    // so the text colour can be read without any text.
    b->setLabel(QString());
    add(b);
    b->setEnabled(false);
    toolkit.validate();
    EXPECT_TRUE(sameColour(centrePixel(*b), NewTheme::BLUE_BTN_COLOR));
    EXPECT_EQ(b->labelField().format().color, QColor(Qt::white));
}

// The disabled look ignores the selection: on and off both give the picture of the enabled,
// selected toggle. The check that the enabled faces differ comes first, since without it four
// equal pictures would pass.
TEST_F(NewThemeTest, ADisabledThreeDToggleShowsItsOnFace) {
    auto make = [this](bool enabled, bool selected) {
        auto* t = new ToggleButton;
        t->addStyleName(NewTheme::TOGGLE_BUTTON);
        t->setSize(60, 44);
        t->setSelected(selected);
        t->setEnabled(enabled);
        add(t);
        return look(*t);
    };
    const QImage on = make(true, true);
    EXPECT_NE(make(true, false), on);
    EXPECT_EQ(make(false, false), on);
    EXPECT_EQ(make(false, true), on);
}

// The size is compared with that of a NO_BG_BUTTON and not with a number, so the theme's scale may
// change as long as the total stays the larger.
TEST_F(NewThemeTest, TheHeaderTotalIsLightGreyAndLarge) {
    auto* total = new Button(QStringLiteral("12 000 р."));
    total->addStyleName(NewTheme::NO_BG_BUTTON_WHITE);
    add(total);
    const runtime::TextFormat& format = total->labelField().format();
    EXPECT_EQ(format.color, NewTheme::LIGHT_GREY_TEXT);
    EXPECT_TRUE(format.bold);
    auto* other = new Button(QStringLiteral("Back"));
    other->addStyleName(NewTheme::NO_BG_BUTTON);
    add(other);
    EXPECT_EQ(other->labelField().format().color, NewTheme::DARK_TEXT);
    EXPECT_GT(format.size, other->labelField().format().size);
}

TEST_F(NewThemeTest, ASelectedFileRowShowsTheCheckMarkWithoutMovingItsLabel) {
    auto* l = new List;
    l->setCustomItemRendererStyleName(NewTheme::SETTING_ITEM_RENDERER);
    // Both rows hold the same text; a difference between their pictures can then come from the
    // selection alone.
    l->setDataProvider(std::make_shared<ListCollection>(QVariantList{"plan.zvk", "plan.zvk"}));
    l->setSize(320, 200);
    add(l);
    l->setSelectedIndex(1);
    toolkit.validate();
    auto& unselected = dynamic_cast<DefaultItemRenderer&>(l->rendererFor(0)->control());
    auto& selected = dynamic_cast<DefaultItemRenderer&>(l->rendererFor(1)->control());
    ASSERT_TRUE(selected.isSelected());
    EXPECT_EQ(selected.labelField().x(), unselected.labelField().x());
    EXPECT_EQ(selected.labelField().width(), unselected.labelField().width());

    // The two rows differ only where the mark is: at the right.
    const QImage a = look(unselected);
    const QImage b = look(selected);
    ASSERT_EQ(a.size(), b.size());
    // Starts one past the last column, which means no difference found. The scan lowers it to the
    // leftmost differing column; in a picture 320 wide it must end above 160 and below 320.
    int leftmost = a.width();
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_LT(leftmost, a.width()) << "the selected row shows a mark";
    EXPECT_GT(leftmost, a.width() / 2);
}

}  // namespace

namespace {

// The cast to a reference throws if another theme is installed, so a wrong set-up fails here and
// not in a later comparison.
const NewTheme& themeOf(const runtime::ui::Toolkit& toolkit) {
    return dynamic_cast<const NewTheme&>(*toolkit.theme());
}

TEST_F(NewThemeTest, AFileRowShowsItsDeleteButtonUnderItsNameAndItsSideTextsReadably) {
    // The row data carries a plain pointer to this button, so the test keeps hold of it and
    // deletes it at the end.
    auto* remove = new Button(QStringLiteral("x"));
    auto* l = new List;
    l->setCustomItemRendererStyleName(NewTheme::SETTING_ITEM_RENDERER);
    l->setDataProvider(std::make_shared<ListCollection>(QVariantList{QVariantMap{
        {"label", "plan.zvk"}, {"accessory", QVariant::fromValue<runtime::DisplayObject*>(remove)}}}));
    l->setSize(320, 300);
    add(l);
    auto& row = dynamic_cast<DefaultItemRenderer&>(l->rendererFor(0)->control());
    const QRectF name = row.labelField().getBounds(&row);
    const QRectF button = remove->getBounds(&row);
    EXPECT_DOUBLE_EQ(button.top(), name.bottom() + themeOf(toolkit).metrics().smallGutter);
    EXPECT_DOUBLE_EQ(button.left(), name.left());

    // Texts in the icon and accessory fields of a picker row: grey on the light row, not white.
    auto* picker = new List;
    picker->setCustomItemRendererStyleName(NewTheme::PICKER_ITEM_RENDER);
    picker->setDataProvider(std::make_shared<ListCollection>(
        QVariantList{QVariantMap{{"label", "Euro"}, {"icon", "€"}, {"accessory", "EUR"}}}));
    picker->setSize(320, 100);
    add(picker);
    auto& texts = dynamic_cast<DefaultItemRenderer&>(picker->rendererFor(0)->control());
    ASSERT_NE(texts.iconLabel(), nullptr);
    ASSERT_NE(texts.accessoryLabel(), nullptr);
    EXPECT_EQ(texts.iconLabel()->format().color, NewTheme::GREY_LABEL);
    EXPECT_EQ(texts.accessoryLabel()->format().color, NewTheme::GREY_LABEL);
    // The list is emptied and laid out once more before the delete, so that the button is out of
    // its row when it goes.
    l->dataProvider()->removeAll();
    toolkit.validate();
    delete remove;
}

TEST_F(NewThemeTest, ListsGetTheirDropIndicatorsAndInputsTheirGap) {
    auto* plain = add(new List);
    auto* materials = new List;
    materials->addStyleName(NewTheme::LIST_MATERIALS);
    add(materials);
    const double border = themeOf(toolkit).metrics().borderWidth;
    EXPECT_EQ(plain->dropIndicatorSkin(), runtime::ui::Skin::flat(NewTheme::DARK_TEXT, border, border));
    EXPECT_EQ(materials->dropIndicatorSkin(),
              runtime::ui::Skin::flat(NewTheme::LIGHT_GREY_TEXT, border, border));
    auto* input = new TextInput;
    input->addStyleName(NewTheme::TEXT_INPUT_NUMBER);
    add(input);
    EXPECT_EQ(input->gap(), themeOf(toolkit).metrics().smallControlGutter);
}

}  // namespace
