/*
 * Gives the application's controls their looks on top of a base theme. Construction keeps some of
 * the base theme's default looks, prepares two shared text formats and fills a registry that maps
 * a control type, with or without a style name, to a method here. Those methods run later, when a
 * control is styled, and set its skins, text formats, paddings and sizes from metrics() and the
 * theme's textures. Small helpers carry the common parts, such as faceButton() for buttons and
 * rowSkins() with rowText() for list rows, so a change in a helper reaches several looks. Within a
 * look the later setting wins, so the order of calls matters.
 */
#include "iface/newtheme/NewTheme.h"

#include "iface/elements/FinalContainer.h"
#include "iface/newtheme/ControlShadow.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/outline/DrawingText.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultGroupedItemRenderer.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/GroupHeaderRenderer.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/LinearLayout.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/PanelScreen.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"

#include <QVariantMap>

#include <cmath>
#include <memory>

// Lets a QVariant hold a texture, which messageRow() needs to take the image out of a row's data.
// It has to stand at global scope and before the first value<TexturePtr>() call.
Q_DECLARE_METATYPE(runtime::TexturePtr)

using runtime::TextFormat;
using runtime::TexturePtr;
using namespace runtime::ui;

namespace {

// Grids of the application atlas's frames, in texture pixels (see the atlas generator).
const QRectF kInputGrid(2, 2, 4, 4);
// QRectF takes x, y, width and height, so the middle part runs from 2 to 6 on both axes; what lies
// outside it forms the borders of the nine slices.
const QRectF kCardGrid(2, 2, 4, 4);
// The base atlas's row frames are sliced by this grid, in points.
const QRectF kBaseRowGrid(4, 4, 8, 8);

// Each call makes a new layout, so padding or gaps set for one group never reach another.
std::shared_ptr<LinearLayout> vertical() {
    return std::make_shared<LinearLayout>(LinearLayout::Direction::Vertical);
}

// Returned as the common LinearLayout type, so the group looks below can treat rows and columns
// alike.
std::shared_ptr<LinearLayout> horizontal() {
    return std::make_shared<HorizontalLayout>();
}

}  // namespace

// The order is fixed: the base looks must be kept before registerLooks() replaces them. Read
// afterwards, baseList_ would be the look that calls defaultList(), and defaultList() would then
// call itself without end.
NewTheme::NewTheme() {
    keepBaseLooks();
    createTextFormats();
    registerLooks();
}

// The base class takes the options and the atlas; the three steps that follow must match those of
// the other constructor.
NewTheme::NewTheme(Options options, const QString& atlasBase) : NewThemeRoot(std::move(options), atlasBase) {
    keepBaseLooks();
    createTextFormats();
    registerLooks();
}

NewTheme::~NewTheme() = default;

// Button, ToggleButton, List and GroupedList are kept because their defaults are about to be
// replaced; ScrollContainer keeps its default and is needed here only for the named menu look. A
// new look that builds on a base default has to store it here too.
void NewTheme::keepBaseLooks() {
    baseButton_ = defaultStyle(styleKindOf<Button>());
    baseToggleButton_ = defaultStyle(styleKindOf<ToggleButton>());
    baseScrollContainer_ = defaultStyle(styleKindOf<ScrollContainer>());
    baseList_ = defaultStyle(styleKindOf<List>());
    baseGroupedList_ = defaultStyle(styleKindOf<GroupedList>());
}

// These two formats are built once and read each time a caption label is styled, so they must be
// ready before the first such label.
void NewTheme::createTextFormats() {
    const ThemeMetrics& m = metrics();
    pickerCaption_ = coloured(GREY_LABEL, m.fontLarge, Qt::AlignRight, true);
    groupCaption_ = darkText(m.fontLarge);
    // darkText() makes bold text, so the weight is taken off afterwards.
    groupCaption_.bold = false;
}

// ---- Shared settings ----

void NewTheme::commonButtonSettings(Button& b) const {
    // The touch area comes from gridUnit, while the faces are sized from controlSize, so the drawn
    // button and the area that answers a finger can be changed separately.
    const ThemeMetrics& m = metrics();
    b.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
    b.setGap(m.smallGutter);
    b.setMinTouchSize(m.gridUnit, m.gridUnit);
}

// Starts from the dark role, so that font, size, alignment and weight come from the theme's
// text(), and then replaces only the colour.
TextFormat NewTheme::coloured(QColor colour, double size, Qt::Alignment align, bool bold) const {
    TextFormat format = text(TextRole::Dark, size, align, bold);
    format.color = colour;
    return format;
}

// The dark, disabled and light helpers fix the weight to bold; a look that wants plain text calls
// coloured() or text() itself.
TextFormat NewTheme::darkText(double size, Qt::Alignment align) const {
    return coloured(DARK_TEXT, size, align, true);
}

TextFormat NewTheme::disabledText(double size, Qt::Alignment align) const {
    return text(TextRole::Disabled, size, align, true);
}

TextFormat NewTheme::lightText(double size, Qt::Alignment align) const {
    return coloured(WHITE_TEXT, size, align, true);
}

// A look that the base theme never set is empty and is skipped, so the control keeps what it has.
// Each caller passes a control of the kind the look was kept for.
void NewTheme::applyBase(const Style& look, Control& control) const {
    if (look) {
        look(control);
    }
}

// nineSlice() finds a frame by its name and nineSliced() takes a texture already at hand; this
// frame goes with the grid in points, not with the pixel grids of the application atlas.
runtime::ui::Skin NewTheme::selectedRowSkin() const {
    return nineSlice(QStringLiteral("list-row-selected"), kBaseRowGrid);
}

// Its natural size matters as well as its picture: the settings rows reserve exactly that much
// room when they are not selected.
runtime::ui::Skin NewTheme::checkMarkIcon() const {
    return stretched(QStringLiteral("icon-check"));
}

// ---- The registry ----

void NewTheme::registerLooks() {
    // Replaced default looks.
    setDefaultStyle<Button>([this](Button& b) { defaultButton(b); });
    // The lambdas hold this and run only when a control is styled, so the theme has to outlive
    // every control that may still be styled through them.
    setDefaultStyle<ToggleButton>([this](ToggleButton& b) { defaultToggleButton(b); });
    setDefaultStyle<List>([this](List& l) { defaultList(l); });
    setDefaultStyle<GroupedList>([this](GroupedList& l) { defaultGroupedList(l); });
    setDefaultStyle<PickerList>([this](PickerList& p) { defaultPickerList(p); });
    setDefaultStyle<Slider>([this](Slider& s) { defaultSlider(s); });
    setDefaultStyle<ToggleSwitch>([this](ToggleSwitch& s) { defaultToggleSwitch(s); });
    // Both tab looks share tab(); they differ in the texture of an unselected tab and in whether
    // its label is dark or light.
    setStyle<ToggleButton>(TabBar::kTabStyleName,
                           [this](ToggleButton& t) { tab(t, my_tab_skin, /*darkWhenNotSelected=*/false); });
    setStyle<GroupHeaderRenderer>(GroupedList::kInsetHeaderStyleName,
                                  [this](GroupHeaderRenderer& h) { insetGroupHeader(h); });

    // Named looks, in the order of the registry.
    setStyle<Header>(HEADER_CONTAINER, [this](Header& h) { headerInitilizer(h); });
    // The string constants are the link between screens and looks: a control gets a look by
    // carrying the same name, and a name counts only for the control type it is registered with.
    setStyle<ScrollContainer>(MENU_CONTAINER, [this](ScrollContainer& c) { scrollInitilizer(c); });
    setStyle<Button>(MY_SLIDER_TRACK, [this](Button& b) { setSliderMinimumTrackStyles(b); });
    setStyle<Label>(GROUP_LABEL, [this](Label& l) { groupLabel(l); });
    setStyle<FinalContainer>(FINAL_CONTAINER, [this](FinalContainer& c) { finalInitilizer(c); });
    // The material and background lists share one look and differ only in row height: with an
    // ITEM_RENDER_HEI of 60 their rows are 60 and 120 high.
    setStyle<List>(LIST_MATERIALS, [this](List& l) { catalogueList(l, Data::ITEM_RENDER_HEI); });
    setStyle<List>(FON_LIST, [this](List& l) { catalogueList(l, 2 * Data::ITEM_RENDER_HEI); });
    setStyle<List>(LIST_MATERIALS_DOORS, [this](List& l) { specialMaterialListDoors(l); });
    setStyle<DefaultItemRenderer>(SETTING_ITEM_RENDERER,
                                  [this](DefaultItemRenderer& r) { pickerListItemRendererSettings(r); });
    // This is the toolkit's own name for the list that a picker opens, so the look reaches picker
    // pop-ups without a screen naming it.
    setStyle<List>(PickerList::kListStyleName, [this](List& l) { setMyPickerListPopUpList(l); });
    setStyle<List>(SETTING_PICKER_LIST, [this](List& l) { settingList(l); });
    setStyle<DefaultItemRenderer>(OPEN_LIST_ITEM_FAVORITE,
                                  [this](DefaultItemRenderer& r) { openListItemRenderer(r); });
    setStyle<PickerList>(MASSEGE_LIST, [this](PickerList& p) { messagePickerInit(p); });
    setStyle<DefaultItemRenderer>(MESSAGE_ITEM_RENDER, [this](DefaultItemRenderer& r) { messageRow(r); });
    setStyle<GroupedList>(SETTING_GROUP_LIST, [this](GroupedList& l) { settingListGroup(l); });
    // Rows of a grouped settings list come here because settingListGroup() puts this name on the
    // list; renaming it in one place only would leave those rows without the look.
    setStyle<DefaultGroupedItemRenderer>(GROUP_ITEM_RENDER,
                                         [this](DefaultGroupedItemRenderer& r) { groupRow(r); });
    setStyle<Button>(CLOSE_BTN, [this](Button& b) { closeButtonInit(b); });
    setStyle<Button>(BLUE_BUTTON, [this](Button& b) { blueButton(b); });
    setStyle<Button>(TRASH_BTN, [this](Button& b) { trashButtonInit(b); });
    setStyle<Button>(NO_BG_BUTTON, [this](Button& b) { noBgButton(b); });
    setStyle<Button>(NO_BG_BUTTON_WHITE, [this](Button& b) { noBgButtonWhite(b); });
    setStyle<Button>(BUTTON_ACCENT, [this](Button& b) { accentButton(b); });
    // The arrow is read from the theme when the lambda runs, not while the registry is being
    // filled.
    setStyle<Button>(NAV_BUTTON, [this](Button& b) { navButton(b, navBack); });
    setStyle<Button>(NAV_BUTTON_FWD, [this](Button& b) { navButton(b, navForward); });
    setStyle<Button>(MY_SLIDER_THUMB, [this](Button& b) { sliderButton(b); });
    setStyle<ToggleButton>(TOGGLE_BUTTON, [this](ToggleButton& b) { togleButtonInitilizer(b); });
    setStyle<ToggleButton>(BUTTON_CHEK_BIG, [this](ToggleButton& b) { checkButtonInitializers(b); });
    setStyle<ToggleButton>(
        GALLARY_TAB, [this](ToggleButton& t) { tab(t, my_tab_skin_vert, /*darkWhenNotSelected=*/true); });
    // Two names lead to one look, so a change in greyLabel() shows on numeric labels and dark
    // labels alike.
    setStyle<Label>(NUMERIC_LABEL, [this](Label& l) { greyLabel(l); });
    setStyle<Label>(DARK_LABEL, [this](Label& l) { greyLabel(l); });
    setStyle<Label>(LABEL_WHITE, [this](Label& l) { whiteLabel(l); });
    setStyle<Label>(PICKER_HEADER_LABEL, [this](Label& l) { pickerHeaderLabel(l); });
    setStyle<Label>(LIMITS_LABEL, [this](Label& l) { limitsLabel(l); });
    setStyle<PanelScreen>(PANEL_SCREEN, [this](PanelScreen& s) { panelScreenInit(s); });
    setStyle<Button>(ToggleSwitch::kThumbStyleName, [this](Button& b) { setToggleSwitchThumbStyles(b); });
    // The on and off tracks get the same face, so the track itself does not tell the two positions
    // apart.
    setStyle<Button>(ToggleSwitch::kOnTrackStyleName, [this](Button& b) { setToggleSwitchOnTrackStyles(b); });
    setStyle<Button>(ToggleSwitch::kOffTrackStyleName,
                     [this](Button& b) { setToggleSwitchOnTrackStyles(b); });
    setStyle<TextInput>(TEXT_INPUT_NUMBER, [this](TextInput& t) { textInput(t, /*numeric=*/true); });
    setStyle<TextInput>(TEXT_INPUT_ALL, [this](TextInput& t) { textInput(t, /*numeric=*/false); });
    // The same look on a field of several lines.
    setStyle<TextArea>(TEXT_INPUT_ALL, [this](TextArea& t) { textArea(t); });
    // An AutoComplete is passed on as a TextInput, so whatever textInput() sets holds for it as
    // well.
    setStyle<AutoComplete>(TEXT_INPUT_AUTO, [this](AutoComplete& t) { textInput(t, /*numeric=*/false); });
    setStyle<Alert>(LOADER_ALERT, [this](Alert& a) { alertInitializerEroor(a); });
    setStyle<Header>(NO_BACK_HEADER, [this](Header& h) { setHeaderStylesNoBack(h); });
    setStyle<LayoutGroup>(BUTTON_GROUP, [this](LayoutGroup& g) { setGroupStyles(g); });
    setStyle<LayoutGroup>(CARD_VIEW, [this](LayoutGroup& g) { cardView(g); });
    setStyle<LayoutGroup>(TEMP_GROUP, [this](LayoutGroup& g) { tempGroup(g); });
    setStyle<LayoutGroup>(PADD_CONT, [this](LayoutGroup& g) { paddGroup(g); });
    // The same pickerRow() serves groupRow() with another chosen texture; here the chosen row
    // borrows the focused face of the text fields.
    setStyle<DefaultItemRenderer>(PICKER_ITEM_RENDER,
                                  [this](DefaultItemRenderer& r) { pickerRow(r, inputerTextureSelecer); });
}

// ---- Header bars, alerts and containers ----

void NewTheme::headerInitilizer(Header& h) const {
    // The texture is repeated rather than stretched, at the atlas's pixels per point, so its
    // pattern keeps its scale however wide the bar becomes.
    const ThemeMetrics& m = metrics();
    h.setBackgroundSkin(
        runtime::ui::Skin::tiled(myHeader, kAtlasPixelsPerPoint).withSize(m.gridUnit, m.gridUnit));
    h.setMinWidth(m.gridUnit);
    h.setMinHeight(m.gridUnit);
    h.setPadding(4);
    h.setStretchItems(true);
    h.setGap(m.smallGutter);
    h.setTitleGap(m.smallGutter);
}

// Unlike headerInitilizer(), this sets no background skin and does not stretch the items; the
// minimum size and the gaps are the same.
void NewTheme::setHeaderStylesNoBack(Header& h) const {
    const ThemeMetrics& m = metrics();
    h.setMinWidth(m.gridUnit);
    h.setMinHeight(m.gridUnit);
    h.setPadding(m.smallGutter);
    h.setGap(m.smallGutter);
    h.setTitleGap(m.smallGutter);
}

void NewTheme::alertInitializerEroor(Alert& a) const {
    // Nothing of its own: the busy animation shows over the modal overlay, under an empty bar.
    a.setCustomHeaderStyleName(NO_BACK_HEADER);
}

void NewTheme::scrollInitilizer(ScrollContainer& c) const {
    // The base look goes first, so that the panel colour set after it is the one that stays.
    applyBase(baseScrollContainer_, c);
    c.setBackgroundSkin(runtime::ui::Skin::flat(BACK_COLOR_PANEL));
}

void NewTheme::panelScreenInit(PanelScreen& s) const {
    s.panel().setBackgroundSkin(runtime::ui::Skin::flat(BACK_COLOR_PANEL));
}

void NewTheme::finalInitilizer(FinalContainer& c) const {
    c.setBackgroundSkin(runtime::ui::Skin::flat(BACK_COLOR_PANEL));
}

// ---- Layout groups ----

void NewTheme::setGroupStyles(LayoutGroup& g) const {
    const ThemeMetrics& m = metrics();
    // A layout the screen has already given the group is kept; only a group without one gets this
    // row. The minimum size applies either way.
    if (!g.hasLayout()) {
        auto row = horizontal();
        row->setPadding(m.smallGutter);
        row->setGap(m.gutter);
        row->setVerticalAlign(VerticalAlign::Middle);
        g.setLayout(row);
    }
    g.setMinWidth(m.gridUnit);
    g.setMinHeight(m.gridUnit);
}

void NewTheme::cardView(LayoutGroup& g) const {
    const ThemeMetrics& m = metrics();
    // As in setGroupStyles(), a layout of the screen's own wins, but the card's background and
    // minimum size are set regardless.
    if (!g.hasLayout()) {
        auto column = vertical();
        column->setPadding(m.smallGutter);
        column->setGap(m.smallGutter);
        column->setVerticalAlign(VerticalAlign::Middle);
        column->setHorizontalAlign(HorizontalAlign::Justify);
        g.setLayout(column);
    }
    g.setBackgroundSkin(nineSliced(groupFon, kCardGrid).withSize(m.gridUnit, m.gridUnit));
    g.setMinWidth(m.gridUnit);
    g.setMinHeight(m.gridUnit);
}

void NewTheme::tempGroup(LayoutGroup& g) const {
    // This look is nothing but a layout, so on a group that already has one it changes nothing.
    // paddGroup() behaves the same way.
    if (!g.hasLayout()) {
        auto row = horizontal();
        row->setGap(metrics().smallGutter);
        row->setVerticalAlign(VerticalAlign::Justify);
        g.setLayout(row);
    }
}

void NewTheme::paddGroup(LayoutGroup& g) const {
    if (!g.hasLayout()) {
        auto column = vertical();
        column->setPadding(metrics().smallGutter);
        column->setGap(metrics().smallGutter);
        column->setHorizontalAlign(HorizontalAlign::Justify);
        g.setLayout(column);
    }
}

// ---- Buttons ----

void NewTheme::faces(Button& b, const TexturePtr& up, const TexturePtr& down,
                     const TexturePtr& disabled) const {
    // Sets faces only. The pressed and disabled states get their own and other states are left as
    // they were, which defaultToggleButton() relies on; minimum size, text and padding are the
    // caller's business.
    const double s = metrics().controlSize;
    b.setDefaultSkin(nineSliced(up, MY_16).withSize(s, s));
    b.setSkinForState(ButtonState::Down, nineSliced(down, MY_16).withSize(s, s));
    b.setSkinForState(ButtonState::Disabled, nineSliced(disabled, MY_16).withSize(s, s));
}

void NewTheme::faceButton(Button& b, const TexturePtr& up, const TexturePtr& down,
                          const TexturePtr& disabled) const {
    // The full dress of an ordinary button: faces, minimum size, both label formats, spacing and
    // focus mark. Looks that need only part of it, such as the switch thumb, call faces()
    // directly.
    const ThemeMetrics& m = metrics();
    faces(b, up, down, disabled);
    b.setMinWidth(m.controlSize);
    b.setMinHeight(m.controlSize);
    b.setLabelFormat(darkText(m.fontRegular));
    b.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontRegular));
    commonButtonSettings(b);
    giveFocusIndicator(b);
}

void NewTheme::defaultButton(Button& b) const {
    faceButton(b, buttonUpSkin, buttonDownSkin, buttonDisableSkin);
}

void NewTheme::defaultToggleButton(ToggleButton& b) const {
    // The base theme's selected faces, under the application's own normal, pressed and disabled ones.
    applyBase(baseToggleButton_, b);
    // Writes the default, Down and Disabled faces and no selected ones, so the selected faces of
    // the base look survive. Run before applyBase(), these faces could be overwritten by the base
    // look.
    defaultButton(b);
}

void NewTheme::closeButtonInit(Button& b) const {
    // An ordinary button first; the 16 by 16 icon is then added to it without touching its faces.
    defaultButton(b);
    b.setDefaultIcon(icon(closeBtnTexture, 16, 16));
}

void NewTheme::blueButton(Button& b) const {
    const ThemeMetrics& m = metrics();
    b.setDefaultSkin(runtime::ui::Skin::flat(BLUE_BTN_COLOR, m.controlSize, m.controlSize));
    // No disabled face or format: a disabled accent action keeps its colour and its light text.
    b.setLabelFormat(lightText(m.fontRegular));
    commonButtonSettings(b);
    giveFocusIndicator(b);
}

void NewTheme::trashButtonInit(Button& b) const {
    // An icon with spacing and a touch area: no face, label format or focus mark is set here.
    b.setDefaultIcon(icon(trash));
    commonButtonSettings(b);
}

void NewTheme::noBgButton(Button& b) const {
    const ThemeMetrics& m = metrics();
    // No skin is set, so the label and the spacing are all that this look brings; the touch area
    // still comes from commonButtonSettings().
    b.setLabelFormat(darkText(m.fontRegular));
    b.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontRegular));
    commonButtonSettings(b);
    giveFocusIndicator(b);
}

void NewTheme::noBgButtonWhite(Button& b) const {
    const ThemeMetrics& m = metrics();
    b.setLabelFormat(coloured(LIGHT_GREY_TEXT, m.fontExtraLarge, Qt::AlignLeft, true));
    b.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontRegular));
    commonButtonSettings(b);
    b.setVerticalAlign(Qt::AlignVCenter);
    giveFocusIndicator(b);
}

void NewTheme::accentButton(Button& b) const {
    // Uses the Button default kept before the registry replaced it, so an accent button looks like
    // one of the base theme and not like defaultButton().
    applyBase(baseButton_, b);
}

void NewTheme::navButton(Button& b, const TexturePtr& arrow) const {
    const ThemeMetrics& m = metrics();
    const double s = m.controlSize;
    // The round of textures is the button's face and the arrow is its icon on top. Pressed and
    // disabled share one face, so for these two states only the label format differs. No minimum
    // size is set; the s by s face supplies the size.
    b.setDefaultSkin(icon(navTexture, s, s));
    b.setSkinForState(ButtonState::Down, icon(navTextureDown, s, s));
    b.setSkinForState(ButtonState::Disabled, icon(navTextureDown, s, s));
    b.setLabelFormat(darkText(m.fontRegular));
    b.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontRegular));
    b.setDefaultIcon(icon(arrow));
    commonButtonSettings(b);
}

// ---- Toggle buttons ----

void NewTheme::togleButtonInitilizer(ToggleButton& b) const {
    const runtime::ui::Skin off = nineSliced(buttonYellowTrigger, MY_32);
    const runtime::ui::Skin on = nineSliced(buttonYellowTriggerON, MY_32);
    b.setDefaultSkin(off);
    // All the states listed, the disabled ones included, share the on face; the default skin with
    // the off face is left for the plain up state.
    for (ButtonState state : {ButtonState::Down, ButtonState::Disabled, ButtonState::UpSelected,
                              ButtonState::DownSelected, ButtonState::DisabledSelected}) {
        b.setSkinForState(state, on);
    }
    commonButtonSettings(b);
}

void NewTheme::checkButtonInitializers(ToggleButton& b) const {
    const ThemeMetrics& m = metrics();
    const double s = m.controlSize;
    const runtime::ui::Skin on = nineSliced(chekOn, MY_CHECK).withSize(s, s);
    const runtime::ui::Skin disabled = nineSliced(chekDisabled, MY_CHECK).withSize(s, s);
    b.setDefaultSkin(nineSliced(chekOff, MY_CHECK).withSize(s, s));
    // Pressing already shows the on face, before the state changes. Here, unlike in
    // togleButtonInitilizer(), the disabled states have a face of their own, shared by checked and
    // unchecked.
    b.setSkinForState(ButtonState::Down, on);
    b.setSkinForState(ButtonState::UpSelected, on);
    b.setSkinForState(ButtonState::DownSelected, on);
    b.setSkinForState(ButtonState::Disabled, disabled);
    b.setSkinForState(ButtonState::DisabledSelected, disabled);
    b.setMinWidth(m.gridUnit);
    b.setMinHeight(m.gridUnit);
    commonButtonSettings(b);
}

// ---- Labels ----

void NewTheme::groupLabel(Label& l) const {
    // The format is the shared caption from createTextFormats(); only the disabled one is built
    // here.
    l.setTextFormat(groupCaption_);
    TextFormat disabled = text(TextRole::Disabled, metrics().fontLarge, Qt::AlignHCenter);
    l.setDisabledTextFormat(disabled);
}

void NewTheme::greyLabel(Label& l) const {
    l.setTextFormat(coloured(GREY_LABEL, metrics().fontLarge));
}

void NewTheme::whiteLabel(Label& l) const {
    // Dimension numbers, over the design: ringed as the drawing's own texts are.
    l.setTextFormat(DrawingText::ringed(coloured(WHITE_TEXT, metrics().fontSmall)));
}

void NewTheme::limitsLabel(Label& l) const {
    l.setTextFormat(coloured(ERROR_TEXT, metrics().fontSmall, Qt::AlignRight));
}

void NewTheme::pickerHeaderLabel(Label& l) const {
    l.setTextFormat(pickerCaption_);
    // The same format again, so a disabled picker's caption does not change its appearance.
    l.setDisabledTextFormat(pickerCaption_);
}

// ---- Lists and rows ----

void NewTheme::defaultList(List& l) const {
    // Base look first, then the application's background and drop mark over it. catalogueList()
    // builds on this method, so a change here reaches the catalogue lists too.
    applyBase(baseList_, l);
    l.setBackgroundSkin(runtime::ui::Skin::flat(LIST_BACK_COLOR));
    dropIndicator(l, DARK_TEXT);
}

void NewTheme::dropIndicator(List& l, QColor colour) const {
    // The mark is as thick as a border; only its colour varies between lists.
    const double side = metrics().borderWidth;
    l.setDropIndicatorSkin(runtime::ui::Skin::flat(colour, side, side));
}

void NewTheme::catalogueList(List& l, double rowHeight) const {
    // defaultList() has already given the list a dark drop mark; the dropIndicator() call at the
    // end replaces it with a light grey one, so it must come after this.
    defaultList(l);
    l.setRowGap(CATALOGUE_ROW_GAP);
    l.setRowHeight(rowHeight);
    l.setRowWidth(Data::TABS_ACTUAL_WIDTH);
    // The factory makes a new renderer at every call, because a row object cannot stand in two
    // places of the list.
    l.setItemRendererFactory([] { return new VuskItemRenderer; });
    dropIndicator(l, LIGHT_GREY_TEXT);
}

void NewTheme::specialMaterialListDoors(List& l) const {
    // Goes first, because the row width and the renderer factory set below replace the ones it
    // sets.
    catalogueList(l, Data::ITEM_RENDER_HEI);
    // The door screen sizes the list before it adds it; the rows keep that width.
    l.setRowWidth(std::isfinite(l.explicitWidth()) ? l.explicitWidth() : 0);
    TexturePtr brush = Rovu::assets ? Rovu::assets->findTexture(QStringLiteral("brush")) : nullptr;
    // The brush is looked up once, when the list is styled, and each row receives that same
    // texture. Without an asset manager it is null, and the rows get a null preloader.
    l.setItemRendererFactory([brush] {
        auto* row = new VuskItemRenderer;
        row->preloader = brush;
        return row;
    });
}

void NewTheme::settingList(List& l) const {
    // Only names the row look; the rows then find pickerRow() through the registry.
    l.setCustomItemRendererStyleName(PICKER_ITEM_RENDER);
}

void NewTheme::setMyPickerListPopUpList(List& l) const {
    const ThemeMetrics& m = metrics();
    // Starts from the base list and not from defaultList(), because the pop-up has a sliced frame
    // of its own in place of the flat list colour.
    applyBase(baseList_, l);
    l.setBackgroundSkin(nineSliced(itemRend, MY_ITEM_REND_TEXTURE_REGION).withSize(m.gridUnit, m.gridUnit));
    l.setMinWidth(m.gridUnit);
    l.setMinHeight(m.gridUnit);
    l.setRequestedRowCount(PICKER_POP_UP_ROWS);
}

void NewTheme::rowText(DefaultItemRenderer& r) const {
    const ThemeMetrics& m = metrics();
    const TextFormat label = darkText(m.fontLarge, Qt::AlignLeft);
    r.setLabelFormat(label);
    r.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontLarge, Qt::AlignLeft));
    // Set state by state, so that a pressed or selected row stays dark even if a look applied
    // earlier gave those states a text colour of their own.
    for (ButtonState state : {ButtonState::Down, ButtonState::UpSelected, ButtonState::DownSelected}) {
        r.setLabelFormatForState(state, label);
    }
    r.setHorizontalAlign(Qt::AlignLeft);
    r.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
    r.setGap(m.gutter);
    r.setIconPosition(IconPosition::Left);
    // A row icon of the data fills the padded height of a standard row.
    const double iconSide = m.gridUnit - 2 * m.smallGutter;
    // With a gridUnit of 44 and a smallGutter of 8 the side is 28, and 8 + 28 + 8 gives the 44 of
    // the row back.
    r.setIconSize(iconSide, iconSide);
    r.setAccessoryGap(m.gutter);
    r.setMinTouchSize(m.gridUnit, m.gridUnit);
    sideLabels(r);
}

// Called by rowText() and also by pickerListItemRendererSettings(), which sets its own label text
// and does not go through rowText().
void NewTheme::sideLabels(DefaultItemRenderer& r) const {
    // Grey rather than the light text of a dark row: these rows are light, and white on them could
    // not be read. Dark when the row is chosen or pressed, as its label.
    const ThemeMetrics& m = metrics();
    const TextFormat normal = coloured(GREY_LABEL, m.fontRegular, Qt::AlignLeft, false);
    const TextFormat chosen = coloured(DARK_TEXT, m.fontRegular, Qt::AlignLeft, false);
    const TextFormat disabled = text(TextRole::Disabled, m.fontRegular, Qt::AlignLeft);
    r.setIconLabelFormat(normal);
    r.setAccessoryLabelFormat(normal);
    for (ButtonState state : {ButtonState::Down, ButtonState::UpSelected, ButtonState::DownSelected}) {
        r.setIconLabelFormatForState(state, chosen);
        r.setAccessoryLabelFormatForState(state, chosen);
    }
    r.setIconLabelFormatForState(ButtonState::Disabled, disabled);
    r.setAccessoryLabelFormatForState(ButtonState::Disabled, disabled);
}

// Sizes both skins itself, so callers pass them without a size. Pressed and selected rows share
// the chosen skin; the disabled state is left alone, which is why groupRow() adds one for it.
void NewTheme::rowSkins(DefaultItemRenderer& r, const runtime::ui::Skin& normal,
                        const runtime::ui::Skin& chosen) const {
    const double s = metrics().gridUnit;
    r.setDefaultSkin(normal.withSize(s, s));
    for (ButtonState state : {ButtonState::Down, ButtonState::UpSelected, ButtonState::DownSelected}) {
        r.setSkinForState(state, chosen.withSize(s, s));
    }
    r.setMinWidth(s);
    r.setMinHeight(s);
}

void NewTheme::pickerRow(DefaultItemRenderer& r, const TexturePtr& selected) const {
    rowSkins(r, nineSliced(itemRend, MY_QUAD), nineSliced(selected, MY_QUAD));
    rowText(r);
}

void NewTheme::groupRow(DefaultGroupedItemRenderer& r) const {
    // The grouped renderer is an item renderer too, so the plain picker row serves as its start,
    // with a different texture for the chosen row.
    pickerRow(r, itemRendSelected);
    const double s = metrics().gridUnit;
    r.setSkinForState(ButtonState::Disabled, nineSliced(itemRendDisable, MY_QUAD).withSize(s, s));
}

void NewTheme::openListItemRenderer(DefaultItemRenderer& r) const {
    rowSkins(r, nineSliced(itemRend, MY_ITEM_REND_TEXTURE_REGION), selectedRowSkin());
    // Must come before the icon and alignment settings below: it sets a small icon at the left and
    // left alignment, which they replace. With a TABS_WIDTH of 200 the thumbnail becomes 198 by
    // 100.
    rowText(r);
    // The 2 to 1 slot thumbnail fills the column, under the slot's name.
    r.setIconSize(Data::TABS_WIDTH - 2, Data::TABS_WIDTH / 2.0);
    r.setIconPosition(IconPosition::Bottom);
    r.setHorizontalAlign(Qt::AlignHCenter);
}

void NewTheme::pickerListItemRendererSettings(DefaultItemRenderer& r) const {
    const ThemeMetrics& m = metrics();
    const runtime::ui::Skin row =
        nineSliced(itemRend, MY_TAB_SKIN_TEXTURE_REGION).withSize(m.popUpFillWidth, m.gridUnit);
    // Up and pressed rows look the same; here the selection shows in the check mark and not in the
    // skin.
    r.setDefaultSkin(row);
    r.setSkinForState(ButtonState::Down, row);
    r.setMinWidth(m.popUpFillWidth);
    r.setMinHeight(m.gridUnit);
    // The row's own icon is the check mark of the selected row; an invisible one of the same size
    // stands in for it otherwise, so the label never moves.
    const runtime::ui::Skin check = checkMarkIcon();
    const QSizeF mark = check.naturalSize();
    // Captures only the size and ignores the row's data: a check mark of 24 by 18 gives a
    // transparent 24 by 18 patch. The icons set for the two selected states take its place there.
    r.setIconFunction([mark](const QVariant&) {
        return runtime::ui::Skin::flat(Qt::transparent, mark.width(), mark.height());
    });
    r.setIconForState(ButtonState::UpSelected, check);
    r.setIconForState(ButtonState::DownSelected, check);
    r.setIconPosition(IconPosition::Right);
    r.setIconAtEdge(true);
    // Dark, not light, text: the row skin is light, and light text on it could not be read.
    r.setLabelFormat(darkText(m.fontLarge, Qt::AlignLeft));
    r.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontLarge, Qt::AlignLeft));
    r.setHorizontalAlign(Qt::AlignLeft);
    // The file's delete button under its name, the check mark at the right.
    r.setAccessoryPlacement(DefaultItemRenderer::AccessoryPlacement::Below);
    r.setAccessoryGap(m.smallGutter);
    r.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
    r.setMinTouchSize(m.gridUnit, m.gridUnit);
    sideLabels(r);
}

void NewTheme::messageRow(DefaultItemRenderer& r) const {
    rowSkins(r, nineSliced(itemRend, MY_ITEM_REND_TEXTURE_REGION), selectedRowSkin());
    rowText(r);
    // Each row's data is expected to be a map, with the name under one field and the texture under
    // another.
    r.setLabelField(MESSAGE_NAME_FIELD);
    r.setIconFunction([](const QVariant& data) {
        // A missing image, or data that is not a map, ends as a null texture by way of an empty
        // QVariant, and the row then gets an empty skin instead of an icon.
        const auto texture = data.toMap().value(MESSAGE_IMAGE_FIELD).value<TexturePtr>();
        return texture ? icon(texture) : runtime::ui::Skin();
    });
}

void NewTheme::defaultGroupedList(GroupedList& l) const {
    // Same order as in defaultList(): the base look, then the application's background over it.
    applyBase(baseGroupedList_, l);
    l.setBackgroundSkin(runtime::ui::Skin::flat(LIST_BACK_COLOR));
}

void NewTheme::settingListGroup(GroupedList& l) const {
    // These are names and not looks: rows go on to groupRow() and headers to insetGroupHeader()
    // through the registry. The zero paddings and gaps below let rows and groups touch each other
    // and the list's edges.
    l.setCustomItemStyleName(GROUP_ITEM_RENDER);
    l.setCustomHeaderStyleName(GroupedList::kInsetHeaderStyleName);
    l.setCustomFooterStyleName(GroupedList::kInsetFooterStyleName);
    l.setPaddings(0, 0, 0, 0);
    l.setGap(0);
    l.setGroupGap(0);
}

void NewTheme::insetGroupHeader(GroupHeaderRenderer& h) const {
    const ThemeMetrics& m = metrics();
    // Nothing is drawn, yet the skin carries a size, which gives the header a measure of
    // controlSize even with a short text or none.
    h.setBackgroundSkin(runtime::ui::Skin::flat(Qt::transparent, m.controlSize, m.controlSize));
    h.setTextFormat(darkText(m.fontRegular, Qt::AlignLeft), disabledText(m.fontRegular, Qt::AlignLeft));
    h.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter + m.smallGutter);
}

// ---- Picker lists ----

void NewTheme::defaultPickerList(PickerList& p) const {
    p.setPopUpWidth(metrics().popUpFillWidth);
    // A row look the picker already names is kept, such as the one messagePickerInit() chooses;
    // only a picker without one gets the standard rows.
    if (p.customItemRendererStyleName().isEmpty()) {
        p.setCustomItemRendererStyleName(PICKER_ITEM_RENDER);
    }
}

void NewTheme::messagePickerInit(PickerList& p) const {
    // The list opens in a callout here, and its rows take their look from messageRow() by the name
    // set below.
    p.setPopUpPlacement(PickerList::PopUpPlacement::Callout);
    // The picker's rows read their label by the picker's field.
    p.setLabelField(MESSAGE_NAME_FIELD);
    p.setCustomItemRendererStyleName(MESSAGE_ITEM_RENDER);
}

// ---- Text inputs ----

void NewTheme::textInput(TextInput& t, bool numeric) const {
    const ThemeMetrics& m = metrics();
    const double s = m.controlSize;
    const runtime::ui::Skin normal = nineSliced(inputerTexture, kInputGrid).withSize(s, s);
    t.setBackgroundSkin(normal);
    t.setFocusedBackgroundSkin(nineSliced(inputerTextureSelecer, kInputGrid).withSize(s, s));
    // A disabled field keeps the normal background; only its text format sets it apart.
    t.setDisabledBackgroundSkin(normal);
    // The keyboard setting and the character filter are separate, as a hardware keyboard can send
    // any character. The filter admits digits alone, so neither a minus sign nor a decimal point
    // can be typed.
    if (numeric) {
        t.setNumericKeyboard(true);
        t.setRestrict(QStringLiteral("0-9"));
    }
    TextFormat typed = coloured(DARK_TEXT, m.fontRegular);
    // The typed, disabled and error formats all align to the top, so the text does not jump when
    // the field changes state.
    typed.verticalAlign = Qt::AlignTop;
    t.setTextFormat(typed);
    TextFormat disabled = text(TextRole::Disabled, m.fontRegular, Qt::AlignHCenter);
    disabled.verticalAlign = Qt::AlignTop;
    t.setDisabledTextFormat(disabled);
    TextFormat refused = coloured(ERROR_TEXT, m.fontRegular);
    refused.verticalAlign = Qt::AlignTop;
    t.setErrorTextFormat(refused);
    t.setErrorBackgroundSkin(runtime::ui::Skin::flat(ERROR_BACK, s, s));
    t.setMinWidth(s);
    t.setMinHeight(s);
    t.setMinTouchSize(m.gridUnit, m.gridUnit);
    t.setPaddings(m.smallControlGutter, m.smallGutter, m.smallControlGutter, m.smallGutter);
    t.setGap(m.smallControlGutter);
    t.setEditable(true);
}

void NewTheme::textArea(TextArea& t) const {
    const ThemeMetrics& m = metrics();
    const double s = m.controlSize;
    // Only the normal and focused backgrounds are set, both from the textures textInput() uses, so
    // a new picture for the fields changes the two kinds together.
    t.setBackgroundSkin(nineSliced(inputerTexture, kInputGrid).withSize(s, s));
    t.setFocusedBackgroundSkin(nineSliced(inputerTextureSelecer, kInputGrid).withSize(s, s));
    TextFormat typed = coloured(DARK_TEXT, m.fontRegular, Qt::AlignLeft);
    typed.verticalAlign = Qt::AlignTop;
    t.setTextFormat(typed);
    t.setPadding(m.smallGutter);
    t.setMinHeight(s);
}

// ---- Sliders and toggle switches ----

void NewTheme::sliderButton(Button& b) const {
    // The thumb is dressed as a full button with the slider's textures. The shadow that follows is
    // given half the usual blur and keeps the default corner radius of 1.
    faceButton(b, slider, slider_down, slider_disable);
    // The step screens' thumbs stand out from their track.
    b.setDropShadow(controlShadow(0.5));
}

void NewTheme::setSliderMinimumTrackStyles(Button& b) const {
    const ThemeMetrics& m = metrics();
    // Half the control height: a controlSize of 32 gives a track 16 thick, thinner than the thumb
    // that runs on it.
    const double thick = m.controlSize / 2;
    b.setDefaultSkin(nineSliced(slider_track, MY_16).withSize(m.wideControlSize, thick));
    b.setMinWidth(m.wideControlSize);
    b.setMinHeight(thick);
    // The track is a button, so its label is emptied to keep text off it.
    b.setLabel(QString());
}

void NewTheme::defaultSlider(Slider& s) const {
    const ThemeMetrics& m = metrics();
    s.setTrackLayout(Slider::TrackLayout::Split);
    // The direction is read at the moment of styling, and the names below are set only while
    // empty. A slider turned afterwards therefore keeps the track names of its first direction
    // unless they are cleared.
    const bool across = s.direction() == Direction::Horizontal;
    if (s.customMinimumTrackStyleName().isEmpty()) {
        s.setCustomMinimumTrackStyleName(across ? THEME_NAME_HORIZONTAL_SLIDER_MINIMUM_TRACK_ZARVIK
                                                : THEME_NAME_VERTICAL_SLIDER_MINIMUM_TRACK_ZARVIK);
    }
    if (s.customMaximumTrackStyleName().isEmpty()) {
        s.setCustomMaximumTrackStyleName(across ? THEME_NAME_HORIZONTAL_SLIDER_MAXIMUM_TRACK_ZARVIK
                                                : THEME_NAME_VERTICAL_SLIDER_MAXIMUM_TRACK_ZARVIK);
    }
    s.setMinTouchSize(m.gridUnit, m.gridUnit);
    giveFocusIndicator(s);
}

void NewTheme::defaultToggleSwitch(ToggleSwitch& t) const {
    const ThemeMetrics& m = metrics();
    // One track serves the whole switch; the on label takes the Selected role's colour, so it
    // differs from the dark off label.
    t.setTrackLayout(ToggleSwitch::TrackLayout::Single);
    t.setOffLabelFormat(darkText(m.fontRegular), disabledText(m.fontRegular));
    t.setOnLabelFormat(text(TextRole::Selected, m.fontRegular, Qt::AlignHCenter, true),
                       disabledText(m.fontRegular));
    t.setMinTouchSize(m.gridUnit, m.gridUnit);
    giveFocusIndicator(t);
}

void NewTheme::setToggleSwitchThumbStyles(Button& b) const {
    // Shares the slider thumb's textures but calls faces() and not faceButton(), so the switch's
    // thumb gets no shadow, minimum size or label format here.
    faces(b, slider, slider_down, slider_disable);
}

void NewTheme::setToggleSwitchOnTrackStyles(Button& b) const {
    const double s = metrics().controlSize;
    // The width is rounded to a whole number: a controlSize of 32 gives 80, and 33 gives 82.5,
    // which becomes 83.
    b.setDefaultSkin(nineSliced(slider_track, MY_16).withSize(std::round(2.5 * s), s));
}

// ---- Tabs ----

void NewTheme::tab(ToggleButton& t, const TexturePtr& normal, bool darkWhenNotSelected) const {
    const ThemeMetrics& m = metrics();
    const double s = m.gridUnit;
    t.setDefaultSkin(nineSliced(normal, MY_TAB_SKIN_TEXTURE_REGION).withSize(s, s));
    const runtime::ui::Skin selected = nineSliced(tab_selected, MY_TAB_SKIN_TEXTURE_REGION).withSize(s, s);
    // An unselected tab alone keeps the texture passed in; pressed, disabled and selected tabs
    // share the selected face.
    for (ButtonState state : {ButtonState::Down, ButtonState::Disabled, ButtonState::UpSelected,
                              ButtonState::DownSelected, ButtonState::DisabledSelected}) {
        t.setSkinForState(state, selected);
    }
    t.setMinWidth(s);
    t.setMinHeight(s);
    t.setLabelFormat(darkWhenNotSelected ? darkText(m.fontRegular) : lightText(m.fontRegular));
    t.setLabelFormatForState(ButtonState::Disabled, disabledText(m.fontRegular));
    // The selected face always gets dark text, so these two states are set whatever
    // darkWhenNotSelected says; without them a tab bar's selected tab would fall back on the light
    // label.
    for (ButtonState state : {ButtonState::UpSelected, ButtonState::DownSelected}) {
        t.setLabelFormatForState(state, darkText(m.fontRegular));
    }
    t.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
    t.setGap(m.smallGutter);
    t.setMinTouchSize(s, s);
    giveTabFocusIndicator(t);
}
