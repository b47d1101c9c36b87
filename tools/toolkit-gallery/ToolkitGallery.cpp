/*
 * Builds one screen that shows the toolkit's controls side by side: a grouped list on the left, a
 * scrolling column of controls in the middle, and a navigator with a tab bar on the right, under a
 * common header. Everything hangs under a single layer, which the constructor puts into the
 * toolkit's root and the destructor takes out again. Positions come from the stage size read while
 * building and are not recomputed here afterwards. Button, slider and tab handlers capture this,
 * so they rely on the gallery living as long as its controls can be touched.
 */
#include "ToolkitGallery.h"

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Check.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/LoaderAnimation.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/PanelScreen.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ProgressBar.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

#include <QVariantMap>

#include <cmath>

namespace gallery {

using namespace runtime;
using namespace runtime::ui;

namespace {

// The panels are placed by these numbers, not by measuring each other. On a stage of 1280 by 800
// the right part starts at x 680, is 600 wide, and has 696 of height between the header and the
// tab bar.
constexpr double kHeaderHeight = 48;
constexpr double kTabBarHeight = 56;
constexpr double kSettingsWidth = 300;
constexpr double kControlsWidth = 380;

// Puts new items into a horizontal group in the order given and returns the group without a
// parent; the caller has to add it somewhere.
LayoutGroup* row(double gap, std::initializer_list<DisplayObject*> items) {
    auto* group = new LayoutGroup;
    auto layout = std::make_shared<HorizontalLayout>();
    layout->setGap(gap);
    group->setLayout(layout);
    for (DisplayObject* item : items) {
        group->addChild(item);
    }
    return group;
}

Label* heading(const QString& text) {
    auto* label = new Label(text);
    label->addStyleName(BaseTheme::kHeadingLabelStyleName);
    return label;
}

// Turns each text, read as UTF-8, into a map with the single key "label". Indices in the
// collection follow the order of the arguments.
ListCollectionPtr labels(std::initializer_list<const char*> texts) {
    QVariantList items;
    for (const char* text : texts) {
        items.append(QVariantMap{{"label", QString::fromUtf8(text)}});
    }
    return std::make_shared<ListCollection>(items);
}

}  // namespace

ToolkitGallery::ToolkitGallery(Toolkit& toolkit, const BaseTheme& theme)
    : toolkit_(toolkit), theme_(theme), layer_(new Sprite) {
    layer_->setName("toolkit gallery");
    const QSizeF stage = toolkit_.stageSize();
    // Added first, so the background lies behind all the panels.
    layer_->addNew<Quad>(stage.width(), stage.height(), BaseTheme::kBackgroundColor);
    // Index 0 puts the gallery beneath whatever else the root holds.
    toolkit_.root().addChildAt(layer_, 0);
    buildSettings();
    buildControls();
    buildNavigator();
    // Built last so that the header is drawn above the panels. This also sets info_, which
    // openCallout() needs as its anchor.
    buildHeader();
}

ToolkitGallery::~ToolkitGallery() {
    // The callout was opened through the toolkit and points at info_, which leaves with the layer,
    // so it is closed first.
    if (callout_) {
        callout_->close();
    }
    layer_->removeFromParent(true);
}

void ToolkitGallery::buildHeader() {
    auto* header = new Header;
    header->setTitle("Toolkit gallery");
    // Only the width is set. The panels start at kHeaderHeight, so that constant has to agree with
    // the height the header takes.
    header->setWidth(toolkit_.stageSize().width());
    auto* back = new Button("Designs");
    back->addStyleName(BaseTheme::kHeaderButtonStyleName);
    back->setDefaultIcon(theme_.stretched("icon-back").withSize(12, 20));
    info_ = new Button("Info");
    info_->addStyleName(BaseTheme::kHeaderButtonStyleName);
    info_->triggered().add([this] { openCallout(); });
    alertButton_ = new Button("Alert");
    alertButton_->addStyleName(BaseTheme::kHeaderButtonStyleName);
    alertButton_->triggered().add([this] { showAlert(); });
    header->setLeftItems({back});
    header->setRightItems({alertButton_, info_});
    layer_->addChild(header);
}

void ToolkitGallery::buildSettings() {
    const QSizeF stage = toolkit_.stageSize();
    auto* settings = new GroupedList;
    settings->setInsetStyle(true);
    settings->setPosition(0, kHeaderHeight);
    settings->setSize(kSettingsWidth, stage.height() - kHeaderHeight);
    // Each group has a title, its rows and a closing text, which is left empty for the last two.
    settings->setDataProvider(std::make_shared<GroupedListCollection>(std::vector<ListGroup>{
        {"Carcass", {"Width 2400 mm", "Height 2600 mm", "Depth 600 mm"}, "Sizes in millimetres"},
        {"Doors", {"Two sliding doors", "Mirror infill"}, {}},
        {"About", {"Version 1.0"}, {}},
    }));
    layer_->addChild(settings);
    // Comes after the data, since it refers to it: group 1, row 0 is "Two sliding doors".
    settings->setSelectedLocation(1, 0);
}

void ToolkitGallery::buildControls() {
    const QSizeF stage = toolkit_.stageSize();
    const ThemeMetrics& m = theme_.metrics();
    auto* column = new ScrollContainer;
    // The column has a fixed width, so its contents are sized to fit and it scrolls only up and
    // down.
    column->setHorizontalScrollPolicy(ScrollPolicy::Off);
    column->setPosition(kSettingsWidth, kHeaderHeight);
    column->setSize(kControlsWidth, stage.height() - kHeaderHeight);
    auto layout = std::make_shared<VerticalLayout>();
    layout->setGap(12);
    layout->setPaddings(m.gutter, m.gutter, m.gutter, m.gutter);
    column->setLayout(layout);

    column->addItem(heading("Buttons"));
    auto* plain = new Button("Default");
    auto* accent = new Button("Accent");
    accent->addStyleName(BaseTheme::kAccentButtonStyleName);
    auto* disabled = new Button("Disabled");
    disabled->setEnabled(false);
    column->addItem(row(m.smallGutter, {plain, accent, disabled}));
    auto* toggleOn = new ToggleButton("Selected");
    toggleOn->setSelected(true);
    auto* toggleOff = new ToggleButton("Toggle");
    auto* quiet = new Button("Quiet");
    quiet->addStyleName(BaseTheme::kQuietButtonStyleName);
    column->addItem(row(m.smallGutter, {toggleOn, toggleOff, quiet}));

    column->addItem(heading("Choices"));
    auto* wifi = new Check("Mirror");
    wifi->setSelected(true);
    auto* light = new Check("Lights");
    auto* power = new ToggleSwitch;
    power->setSelected(true);
    column->addItem(row(m.gutter, {wifi, light, power}));
    slider_ = new Slider;
    slider_->setRange(0, 100);
    slider_->setStep(5);
    slider_->setValue(65);
    // The 56 covers the label's 40 and up to 16 for the gap, so the row fits between the paddings
    // as long as the gutter is no more than 16.
    slider_->setWidth(kControlsWidth - 2 * m.gutter - 56);
    // The handler is connected after setValue(), so the first text is written by hand and must
    // match the slider's starting value.
    sliderValue_ = new Label("65");
    sliderValue_->setWidth(40);
    slider_->changed().add([this] { sliderValue_->setText(QString::number(int(slider_->value()))); });
    column->addItem(row(m.gutter, {slider_, sliderValue_}));
    auto* progress = new ProgressBar;
    progress->setValue(0.4);
    progress->setWidth(kControlsWidth - 2 * m.gutter - 56);
    auto* loader = new LoaderAnimation;
    column->addItem(row(m.gutter, {progress, loader}));

    column->addItem(heading("Input"));
    auto* name = new TextInput;
    name->setPrompt("Design name");
    name->setRestrict("A-Za-z0-9 ");
    name->setWidth(kControlsWidth - 2 * m.gutter);
    column->addItem(name);
    auto* width = new TextInput;
    width->setText("2400");
    width->setRestrict("0-9");
    width->setMaxChars(5);
    width->setNumericKeyboard(true);
    width->setWidth(110);
    auto* doors = new PickerList;
    doors->setDataProvider(labels({"Two doors", "Three doors", "Four doors"}));
    // Takes what the 110 wide field and the gap leave over. With a gutter of 16 and a small gutter
    // of 8, for example, that is 380 - 32 - 110 - 8 = 230.
    doors->setWidth(kControlsWidth - 2 * m.gutter - 110 - m.smallGutter);
    column->addItem(row(m.smallGutter, {width, doors}));
    layer_->addChild(column);
}

void ToolkitGallery::buildNavigator() {
    const QSizeF stage = toolkit_.stageSize();
    const double x = kSettingsWidth + kControlsWidth;
    const double w = stage.width() - x;
    const double h = stage.height() - kHeaderHeight - kTabBarHeight;
    // A line one unit wide along the left edge; the navigator starts one unit further right and is
    // one narrower to make room for it.
    auto* frame = new Quad(1, h, BaseTheme::kBorderColor);
    frame->setPosition(x, kHeaderHeight);
    layer_->addChild(frame);

    navigator_ = new ScreenNavigator;
    navigator_->setPosition(x + 1, kHeaderHeight);
    navigator_->setSize(w - 1, h);
    navigator_->setTransition(ScreenNavigator::Transition::Fade, 0.2);
    ScreenEntry materials;
    // The factory is stored and called later, when w and h of this function are gone, so it
    // captures them by value.
    materials.factory = [w, h] {
        auto* screen = new Screen;
        auto* list = new List;
        list->setSize(w - 1, h);
        list->setDataProvider(labels({"Oak natural", "Walnut dark", "White gloss", "Graphite", "Sand beige",
                                      "Bamboo", "Cherry", "Concrete grey", "Linen", "Ash", "Maple", "Teak"}));
        list->setSelectedIndex(1);
        screen->addChild(list);
        return screen;
    };
    ScreenEntry about;
    about.factory = [] {
        auto* screen = new PanelScreen;
        screen->panel().setTitle("About");
        auto* text = new Label(
            "Every control here is a display object drawn by the base theme and touched through the "
            "stage's dispatcher. Lists make rows only for what is in view.");
        text->setWordWrap(true);
        text->setMaxWidth(280);
        screen->panel().addItem(text);
        return screen;
    };
    navigator_->addScreen("materials", materials);
    navigator_->addScreen("about", about);
    layer_->addChild(navigator_);
    // Needs the screens registered above. It opens the first screen directly, because the tab
    // handler is not connected yet.
    navigator_->showScreen("materials");

    tabs_ = new TabBar;
    // The last field of each tab is the name its screen was added under; the handler passes it to
    // showScreen(), so the two must stay the same.
    tabs_->setTabs({{"Materials", nullptr, "materials"}, {"About", nullptr, "about"}});
    tabs_->setPosition(x, stage.height() - kTabBarHeight);
    tabs_->setSize(w, kTabBarHeight);
    tabs_->changed().add([this] {
        // There may be no selected tab, in which case the current screen stays.
        if (const TabItem* item = tabs_->selectedItem()) {
            navigator_->showScreen(item->id);
        }
    });
    layer_->addChild(tabs_);
}

// Returns the callout that callout_ still refers to, if there is one, so repeated taps on Info do
// not stack up several. Otherwise it builds a new one anchored to the Info button.
Callout* ToolkitGallery::openCallout() {
    if (callout_) {
        return callout_.get();
    }
    auto* text = new Label("Callouts point at what they explain and close on a tap outside them.");
    text->setWordWrap(true);
    text->setMaxWidth(220);
    // The label is wrapped in a group just to get padding around the text.
    auto* group = new LayoutGroup;
    auto layout = std::make_shared<VerticalLayout>();
    layout->setPadding(theme_.metrics().smallGutter);
    group->setLayout(layout);
    group->addChild(text);
    Callout* callout = Callout::show(toolkit_, group, info_);
    callout_ = callout;
    return callout;
}

// Unlike openCallout() this keeps no pointer, so each call asks for a new alert and only the
// caller receives it. The button handler ignores the result.
Alert* ToolkitGallery::showAlert() {
    return Alert::show(toolkit_, "Overwrite the design?", "The file \"wardrobe\" exists already. Replace it?",
                       {"Replace", "Cancel"});
}

}  // namespace gallery
