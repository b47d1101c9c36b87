// Every look of the application theme on real controls carrying their style names, drawn by the
// stage at densities 1 and 2, and the same composition in the base theme for comparison. The
// frames are written to ROVU_BUILD/screenshots/theme_looks_{app,base}_{1,2}x.png to be looked at;
// the test checks what the application's look must show whatever the pictures.
#include "EmbedAssets.h"
#include "iface/newtheme/NewTheme.h"
#include "iface/theme/ThumbnailLoader.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/GroupedListCollection.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"
#include "support/EventLoop.h"
#include "support/LooseReference.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QVariantMap>

#include <cmath>
#include <functional>

using namespace runtime::ui;
using T = NewTheme;

// The icon entries of the row maps in buildLists() are texture pointers stored with
// QVariant::fromValue, so the pointer type is declared to Qt's metatype system here.
Q_DECLARE_METATYPE(runtime::TexturePtr)

namespace {

// Serves "asset:NAME" from the embedded assets, at once.
class AssetLoader : public ThumbnailLoader {
  public:
    void load(const QString& address, Delivery deliver) override {
        // The name is everything after the first colon: "asset:wall.jpg" opens
        // ":/assets/wall.jpg", and further colons would stay part of the name.
        QFile file(":/assets/" + address.section(':', 1));
        if (!file.open(QIODevice::ReadOnly)) {
            // A file that cannot be opened is reported as an empty optional, so deliver is called
            // exactly once on either path, before load() returns.
            deliver(std::nullopt);
            return;
        }
        deliver(file.readAll());
    }
};

// Hands back the same pointer with its own type, so a control can be created, named and passed on
// within one expression. The names are added in the order given, which matters to a theme that
// lets the later of two names win.
template <class C>
C* named(C* control, std::initializer_list<QString> names) {
    for (const QString& name : names) {
        control->addStyleName(name);
    }
    return control;
}

Button* button(const QString& label, std::initializer_list<QString> names, bool enabled = true) {
    auto* b = named(new Button(label), names);
    b->setEnabled(enabled);
    return b;
}

// Takes display objects and not just controls, so groups can be nested: the inner group is built
// first and becomes an ordinary child of the outer one.
LayoutGroup* group(std::initializer_list<QString> names,
                   std::initializer_list<runtime::DisplayObject*> items) {
    auto* g = named(new LayoutGroup, names);
    for (runtime::DisplayObject* item : items) {
        g->addChild(item);
    }
    return g;
}

// The composition: a header bar, the step tabs, a size card, a column of buttons, labels, a slider
// and a toggle switch, a catalogue list, the settings list, file and slot rows, the gallery tabs
// and an opened picker.
class Composition {
  public:
    // The parts are placed by fixed stage coordinates on a surface of 960 by 600 points. The theme
    // has to be installed before this runs, because the builders read NewThemeRoot's static
    // textures while they create the controls.
    explicit Composition(runtime::Sprite& root) : root_(root) {
        buildHeader();
        buildTabs();
        buildSizeColumn();
        buildButtons();
        buildLists();
    }

    // These pointers are public for draw(): blue, blueDisabled, column and materials give the
    // places where pixels are sampled, and picker is opened and closed from there.
    Header* header = nullptr;
    Button* blue = nullptr;
    Button* blueDisabled = nullptr;
    ScrollContainer* column = nullptr;
    List* materials = nullptr;
    PickerList* picker = nullptr;

  private:
    // Returns the object so that the call can end a chain. Positions are relative to the root, and
    // a later call puts its object above the earlier ones where they overlap.
    template <class C>
    C* place(C* object, double x, double y) {
        object->setPosition(x, y);
        root_.addChild(object);
        return object;
    }

    void buildHeader() {
        header = named(new Header, {T::HEADER_CONTAINER});
        header->setTitle("Size");
        // There is no label and no icon set here, so what the button shows is left to the look
        // chosen by its style name. The settings button below brings its own icon instead.
        auto* back = button(QString(), {T::NAV_BUTTON});
        auto* total = button("48 250 р.", {T::NO_BG_BUTTON_WHITE});
        auto* settings = button(QString(), {T::NO_BG_BUTTON});
        settings->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::settingIco));
        auto* mode3d = named(new ToggleButton, {T::TOGGLE_BUTTON});
        mode3d->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::icon_3d));
        mode3d->setSelected(true);
        header->setLeftItems({back, total});
        header->setRightItems({settings, mode3d});
        // The bar spans the whole stage width and ends at y = 48, where the tabs, the size column
        // and the buttons begin.
        header->setSize(960, 48);
        place(header, 0, 0);
    }

    void buildTabs() {
        auto* tabs = new TabBar;
        tabs->setDirection(Direction::Vertical);
        std::vector<TabItem> items;
        for (const auto& icon : {NewThemeRoot::razmerIco, NewThemeRoot::vstroyIco, NewThemeRoot::matsIco,
                                 NewThemeRoot::fillIco, NewThemeRoot::dverIco, NewThemeRoot::finalIco}) {
            // A tab item takes the bare texture together with the atlas density, unlike the
            // buttons, which take an icon already made by NewThemeRoot::icon().
            items.push_back(TabItem{QString(), icon, QString(), NewThemeRoot::kAtlasPixelsPerPoint});
        }
        tabs->setTabs(items);
        // Six icons at 48 points each give a height of 288, so the strip runs from y = 48 to y =
        // 336.
        tabs->setSize(48, 6 * 48);
        place(tabs, 0, 48);
    }

    void buildSizeColumn() {
        column = named(new ScrollContainer, {T::MENU_CONTAINER});
        // 552 is the stage height of 600 less the header's 48, so the column reaches the bottom
        // edge. Starting at x = 56 it ends at 306, ten points before the buttons. Its empty lower
        // right corner is sampled as the panel's ground.
        column->setSize(250, 552);
        auto* content = named(new LayoutGroup, {T::PADD_CONT});
        content->setWidth(250);

        auto* input = named(new TextInput, {T::TEXT_INPUT_NUMBER});
        input->setText("1500");
        input->setSize(100, 40);
        auto* unit = named(new Label("mm"), {T::NUMERIC_LABEL});
        auto* slider = new Slider;
        // The thumb and the two tracks are separate parts with style names of their own. The
        // slider at the end of this method sets none of them, so both looks appear in one picture.
        slider->setCustomThumbStyleName(T::MY_SLIDER_THUMB);
        slider->setCustomMinimumTrackStyleName(T::MY_SLIDER_TRACK);
        slider->setCustomMaximumTrackStyleName(T::MY_SLIDER_TRACK);
        // With this range the value 1500 lies at (1500 - 500) / 2500 = 0.4 of the track, so both
        // track parts are visible beside the thumb.
        slider->setRange(500, 3000);
        slider->setValue(1500);
        content->addChild(named(new Label("Width"), {T::GROUP_LABEL}));
        content->addChild(group({T::CARD_VIEW}, {group({T::TEMP_GROUP}, {input, unit}), slider}));

        // The three toggles share one style name and differ by state: selected, unselected and
        // disabled.
        auto* left = named(new ToggleButton, {T::BUTTON_CHEK_BIG});
        left->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::left_p));
        left->setSelected(true);
        auto* right = named(new ToggleButton, {T::BUTTON_CHEK_BIG});
        right->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::right_p));
        auto* off = named(new ToggleButton, {T::BUTTON_CHEK_BIG});
        off->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::backEmb));
        off->setEnabled(false);
        content->addChild(named(new Label("Side extensions"), {T::GROUP_LABEL}));
        content->addChild(group({T::CARD_VIEW}, {group({T::BUTTON_GROUP}, {left, right})}));
        content->addChild(group({T::BUTTON_GROUP}, {off, button(QString(), {T::NAV_BUTTON}),
                                                    button(QString(), {T::NAV_BUTTON_FWD})}));
        auto* plain = new Slider;  // the background panel's slider
        plain->setRange(0, 1);
        plain->setValue(0.3);
        content->addChild(plain);
        column->addItem(content);
        place(column, 56, 48);
    }

    void buildButtons() {
        blue = button("Create doors", {T::BLUE_BUTTON});
        // Same style name as the button above but disabled. The test expects the same colour from
        // both.
        blueDisabled = button("Reset", {T::BLUE_BUTTON}, false);
        auto* close = button("Close", {T::CLOSE_BTN});
        auto* trash = button(QString(), {T::TRASH_BTN});
        auto* accent = button("Save", {T::BUTTON_ACCENT});
        auto* order = button("Order", {T::BUTTON_3D_BIG});
        // No style name at all, which shows the theme's default button in its disabled state.
        auto* disabled = button("Send", {}, false);
        auto* back = button("Back", {T::NO_BG_BUTTON});
        auto* toggle = new ToggleButton("Browse");
        toggle->setSelected(true);
        auto* on = new ToggleSwitch;
        on->setSelected(true);
        auto* name = named(new TextInput, {T::TEXT_INPUT_ALL});
        name->setText("My wardrobe");
        name->setSize(220, 40);
        // The white dimension label needs a dark ground, since the stage is cleared to white. The
        // quad is added to the strip before the label so that it lies underneath.
        auto* dark = new runtime::Quad(220, 24, QColor(0x2B, 0x2B, 0x2B));
        auto* dimension = named(new Label("1500"), {T::LABEL_WHITE});
        dimension->setPosition(90, 4);
        auto* strip = new runtime::Sprite;
        strip->addChild(dark);
        strip->addChild(dimension);
        auto* labels = group({T::BUTTON_GROUP}, {named(new Label("Gallery"), {T::DARK_LABEL}),
                                                 named(new Label("Doors:"), {T::PICKER_HEADER_LABEL}),
                                                 named(new Label("Hint"), {T::TIP_LABEL})});
        auto* buttons = named(new LayoutGroup, {T::PADD_CONT});
        // The element type is spelled out because the items are pointers to different classes,
        // from which a braced list cannot deduce a common type.
        for (runtime::DisplayObject* item : std::initializer_list<runtime::DisplayObject*>{
                 blue, blueDisabled, group({T::BUTTON_GROUP}, {close, trash, back}),
                 group({T::BUTTON_GROUP}, {accent, order, disabled}), toggle, on, name, labels, strip}) {
            buttons->addChild(item);
        }
        // The group ends at x = 316 + 236 = 552, which leaves eight points before the catalogue
        // list.
        buttons->setWidth(236);
        place(buttons, 316, 48);
    }

    void buildLists() {
        // Set before the list is created, so that its rows find this loader when they ask for
        // their pictures. The default is shared by the whole process, and draw() takes it away
        // again.
        VuskItemRenderer::setDefaultLoader(std::make_shared<AssetLoader>());
        QVariantList catalogue;
        for (const char* picture : {"texture.jpg", "parket.jpg", "wall.jpg", "room.jpg", "backfon.jpg"}) {
            auto row = std::make_shared<ListItem>();
            row->title = picture;
            // The address has the form that AssetLoader takes apart: "asset:room.jpg" leads to the
            // embedded room.jpg.
            row->thumbURL = QString("asset:") + picture;
            catalogue << QVariant::fromValue(row);
        }
        materials = named(new List, {T::LIST_MATERIALS});
        materials->setDataProvider(std::make_shared<ListCollection>(catalogue));
        materials->setSize(190, 300);
        materials->setSelectedIndex(1);
        place(materials, 560, 56);

        // The picker is left closed here. draw() opens it after the first layout, when the button
        // has its place on the stage.
        picker = new PickerList;
        picker->setDataProvider(std::make_shared<ListCollection>(
            QVariantList{"2 doors", "3 doors", "4 doors", "5 doors", "6 doors", "7 doors"}));
        picker->setSize(190, 44);
        place(picker, 560, 370);

        auto* settings = named(new GroupedList, {T::SETTING_GROUP_LIST});
        settings->setDataProvider(std::make_shared<GroupedListCollection>(std::vector<ListGroup>{
            {QString("Design"),
             {QVariantMap{{"label", "Open a favourite"},
                          {"icon", QVariant::fromValue(NewThemeRoot::openFav)}},
              QVariantMap{{"label", "Save to a file"}, {"icon", QVariant::fromValue(NewThemeRoot::saveIco)}}},
             {}},
            {QString("Settings"),
             {QVariantMap{{"label", "Language"}, {"icon", QVariant::fromValue(NewThemeRoot::langIco)}}},
             {}}}));
        settings->setSize(200, 250);
        // Group 0, row 1: the "Save to a file" row is drawn selected.
        settings->setSelectedLocation(0, 1);
        place(settings, 760, 48);

        auto* files = new List;
        // This names the rows and not the list, so the list itself keeps its default look. The
        // favourites list below does the same with another row name.
        files->setCustomItemRendererStyleName(T::SETTING_ITEM_RENDERER);
        files->setDataProvider(std::make_shared<ListCollection>(QVariantList{"plan.zvk", "kitchen.zvk"}));
        files->setSize(200, 88);
        files->setSelectedIndex(1);
        place(files, 760, 306);

        auto* favourites = new List;
        favourites->setCustomItemRendererStyleName(T::OPEN_LIST_ITEM_FAVORITE);
        favourites->setDataProvider(std::make_shared<ListCollection>(QVariantList{
            QVariantMap{{"label", "Slot 1"}, {"icon", QVariant::fromValue(NewThemeRoot::backEmb)}}}));
        favourites->setSize(200, 100);
        place(favourites, 760, 400);

        auto* gallery = new TabBar;
        gallery->setCustomTabStyleName(T::GALLARY_TAB);
        std::vector<TabItem> tabs;
        // Only the label is filled in, so these tabs show the text look of the strip, whereas the
        // step tabs show icons without text.
        for (const char* title : {"New", "Best", "Mine", "Users"}) {
            TabItem tab;
            tab.label = title;
            tabs.push_back(tab);
        }
        gallery->setTabs(tabs);
        gallery->setSize(400, 44);
        place(gallery, 560, 548);
    }

    runtime::Sprite& root_;
};

// Takes a point in stage points and px image pixels per point: (480, 40) at px = 2 reads pixel
// (960, 80). The point must lie inside the frame, since QImage gives an invalid colour outside it.
QColor at(const QImage& frame, double px, double x, double y) {
    return frame.pixelColor(int(std::round(x * px)), int(std::round(y * px)));
}

// Compares channel by channel and leaves alpha out. The tolerance is inclusive: with the default
// of 6, an expected 100 accepts 94 to 106, and one channel beyond that is enough to fail.
bool near(QColor actual, QColor expected, int tolerance = 6) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The colours stay invalid when no frame could be grabbed, so the frame has to be checked before
// they are used.
struct Drawn {
    QImage frame;
    QColor headerCentre;
    QColor blueAt;
    QColor blueDisabledAt;
    QColor columnGround;
    // Sampled 60 points in from the list's left edge and 50.5 points down. The first row covers 48
    // points, so this is 2.5 points into the gap below it.
    QColor listGap;
};

// Draws the composition at the density in the theme made by makeTheme, and reads what the test looks at.
Drawn draw(double density, const std::function<std::shared_ptr<Theme>()>& makeTheme, const QString& file) {
    // These are process-wide settings, so they are written before the theme and the controls are
    // built from them.
    Data::SCALE_THEME = density;
    Data::TABS_ACTUAL_WIDTH = 180;
    Data::ITEM_RENDER_HEI = 48;
    runtime::StageOptions options;
    // The window grows with the density and the content scale grows by the same factor, so the
    // stage keeps 960 by 600 points: at density 2 it is 1920 by 1200 pixels. That is why the
    // composition needs no density of its own.
    options.size = QSize(int(960 * density), int(600 * density));
    options.title = "theme looks";
    runtime::Stage stage(options);
    stage.setContentScaleFactor(density);
    // Without the timer, time moves only through advanceFrame(), so the moment that is captured
    // does not depend on the machine's speed.
    stage.setFrameTimerEnabled(false);
    stage.setClearColor(QColor(0xFF, 0xFF, 0xFF));
    Toolkit toolkit(stage);
    // The theme comes before the composition: NewTheme fills the static textures from which the
    // builders take their icons.
    toolkit.setTheme(makeTheme());
    Composition composition(stage.root());
    // Layout runs twice around openList(): first so that the picker has its final bounds when it
    // opens, then so that the new pop-up is laid out as well.
    toolkit.validate();
    composition.picker->openList();
    toolkit.validate();
    stage.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&stage));
    // One step is enough to carry the pictures through their fade, and the layout that follows
    // settles whatever the step changed.
    stage.advanceFrame(1);  // thumbnails fade in
    toolkit.validate();

    Drawn drawn;
    drawn.frame = nextFrame(stage);
    EXPECT_FALSE(drawn.frame.isNull());
    if (drawn.frame.isNull()) {
        return drawn;
    }
    // Without ROVU_BUILD in the environment the pictures go to a screenshots directory under the
    // system's temporary path.
    const QString dir = qEnvironmentVariable("ROVU_BUILD", QDir::tempPath()) + "/screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(drawn.frame.save(dir + "/" + file));

    // Measured from the grabbed frame and not assumed to equal the density, so the samples still
    // land correctly if the frame comes out at another resolution.
    const double px = drawn.frame.width() / stage.stageWidth();
    // Offsets count from the control's upper left corner in stage points. Reading the bounds here
    // means that the samples follow a control when the layout moves it.
    const auto corner = [&](Control& c, double dx, double dy) {
        const QRectF b = c.getBounds(nullptr);
        return at(drawn.frame, px, b.left() + dx, b.top() + dy);
    };
    // Halfway along the bar, between the left and the right items, and low enough to stay clear of
    // the title's line.
    drawn.headerCentre = at(drawn.frame, px, 480, 40);
    // Three points inside the corner is past the button's edge but away from the centred label, so
    // the skin's own colour is read.
    drawn.blueAt = corner(*composition.blue, 3, 3);
    drawn.blueDisabledAt = corner(*composition.blueDisabled, 3, 3);
    // Four points inside the lower right corner, which is the stage point (302, 596), well below
    // the column's content.
    drawn.columnGround =
        corner(*composition.column, composition.column->width() - 4, composition.column->height() - 4);
    // Between the first two catalogue rows.
    drawn.listGap = corner(*composition.materials, 60, Data::ITEM_RENDER_HEI + 2.5);
    // The pop-up is closed while the stage and the toolkit still exist. The loader and the scale
    // are static and would otherwise carry over into the next draw or another test.
    composition.picker->closeList();
    VuskItemRenderer::setDefaultLoader(nullptr);
    Data::SCALE_THEME = 1;
    return drawn;
}

class ThemeLooks : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ThemeLooks, TheApplicationsLookAtEachDensityBesideTheBaseTheme) {
    // Fonts are registered before anything is drawn, because both themes measure and lay out text.
    EmbedAssets::registerFonts();
    const int density = GetParam();
    const QString suffix = QString("_%1x.png").arg(density);
    // Each call builds and tears down its own stage, toolkit and controls, so the two looks share
    // nothing but the static settings and textures.
    const Drawn base = draw(
        density, [] { return std::make_shared<BaseTheme>(); }, "theme_looks_base" + suffix);
    const Drawn app = draw(
        density, [] { return std::make_shared<NewTheme>(); }, "theme_looks_app" + suffix);
    ASSERT_FALSE(app.frame.isNull());
    ASSERT_FALSE(base.frame.isNull());

    // The expected colour is read from the tile itself, so new header artwork does not break the
    // check. The tile exists by now because the second draw built a NewTheme.
    const QColor headerTile = NewThemeRoot::myHeader->image().pixelColor(0, 0);
    EXPECT_TRUE(near(app.headerCentre, headerTile)) << "the header bar wears the tiled header";
    EXPECT_TRUE(near(app.blueAt, NewTheme::BLUE_BTN_COLOR, 2));
    EXPECT_TRUE(near(app.blueDisabledAt, NewTheme::BLUE_BTN_COLOR, 2))
        << "a disabled accent keeps its colour";
    EXPECT_TRUE(near(app.columnGround, NewTheme::BACK_COLOR_PANEL, 2));
    EXPECT_TRUE(near(app.listGap, NewTheme::LIST_BACK_COLOR, 2)) << "the list shows between its rows";
    // The counter-check: the same point on the same button must not be blue in the base theme,
    // which shows that the colour above comes from the application's look and not from the
    // control.
    EXPECT_FALSE(near(base.blueAt, NewTheme::BLUE_BTN_COLOR, 2))
        << "the base theme has no accent look by that name";
    // The checks above look at single points. This one compares the two frames as a whole.
    EXPECT_GT(coarseDifference(app.frame, base.frame), 4.0) << "the application's look is its own";
}

INSTANTIATE_TEST_SUITE_P(Densities, ThemeLooks, ::testing::Values(1, 2));
