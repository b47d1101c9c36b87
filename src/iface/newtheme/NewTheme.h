#pragma once

#include "iface/newtheme/NewThemeRoot.h"
#include "runtime/display/TextFormat.h"

#include <QColor>
#include <QString>

namespace runtime::ui {
class Alert;
class AutoComplete;
class Button;
class Control;
class DefaultGroupedItemRenderer;
class DefaultItemRenderer;
class GroupHeaderRenderer;
class GroupedList;
class Header;
class Label;
class LayoutGroup;
class List;
class PanelScreen;
class PickerList;
class ScrollContainer;
class Slider;
class TextArea;
class TextInput;
class ToggleButton;
class ToggleSwitch;
}  // namespace runtime::ui
class FinalContainer;

// The application's theme. Screens give a control its look by putting one of the style names
// below on it before adding it to the display; the theme looks the name up under the control's
// kind, so a name registered for buttons does nothing on a toggle button. A control whose names
// have no look under its kind takes the kind's default look, which this theme replaces for buttons,
// toggle buttons, lists, grouped lists, picker lists, sliders, toggle switches and tabs.
//
// Construction registers every look and makes nothing visible; install() (NewThemeRoot) makes it
// the toolkit's theme. The looks read the shared textures of NewThemeRoot, which are filled before
// they are registered, and the layout metrics of Data when they style a control.
class NewTheme : public NewThemeRoot {
  public:
    // ---- Palette ----
    static inline const QColor BACK_COLOR_PANEL{0xF2, 0xF2, 0xEA};
    static inline const QColor BLUE_BTN_COLOR{0x26, 0x67, 0x92};
    static inline const QColor LIST_BACK_COLOR{0xF0, 0xF0, 0xF0};
    static inline const QColor ITEM_RENDER_BACK_COLOR{0xD1, 0xD1, 0xD1};
    static inline const QColor ITEM_RENDER_BACK_COLOR_SELECTED{0x29, 0x7F, 0xB8};
    static inline const QColor GREY_LABEL{0x8B, 0x8B, 0x81};
    static inline const QColor GREY_ICO{0x8B, 0x8B, 0x81};
    // Text colours of the looks: dark captions and inputs, light text on accents and dimension
    // numbers, and the header's total.
    static inline const QColor DARK_TEXT{0x1A, 0x18, 0x16};
    // A value the program refuses: its field's text and background, and the limits beneath it.
    static inline const QColor ERROR_TEXT{0xC6, 0x28, 0x28};
    static inline const QColor ERROR_BACK{0xFD, 0xE8, 0xE8};
    static inline const QColor WHITE_TEXT{0xFF, 0xFF, 0xFF};
    static inline const QColor LIGHT_GREY_TEXT{0xE5, 0xE5, 0xE5};

    // ---- Style names with a look ----
    // Header bars.
    static inline const QString HEADER_CONTAINER = QStringLiteral("HEADER_MENU_CONTAINER");
    static inline const QString NO_BACK_HEADER = QStringLiteral("NO_BACK_HEADER");
    // Scroll containers, panel screens and the result step's container.
    static inline const QString MENU_CONTAINER = QStringLiteral("MENU_CONTAINER");
    static inline const QString PANEL_SCREEN = QStringLiteral("panel screeenr");
    static inline const QString FINAL_CONTAINER = QStringLiteral("final _CONTAINER");
    // Alerts.
    static inline const QString LOADER_ALERT = QStringLiteral("loader alert");
    // Layout groups.
    static inline const QString BUTTON_GROUP = QStringLiteral("butotn groups ");
    static inline const QString CARD_VIEW = QStringLiteral("card view");
    static inline const QString TEMP_GROUP = QStringLiteral("tewmp view");
    static inline const QString PADD_CONT = QStringLiteral("padding view");
    // Buttons.
    static inline const QString CLOSE_BTN = QStringLiteral("close btn");
    static inline const QString BLUE_BUTTON = QStringLiteral("blue btn");
    static inline const QString TRASH_BTN = QStringLiteral("trahs");
    static inline const QString NO_BG_BUTTON = QStringLiteral("no bg btn");
    static inline const QString NO_BG_BUTTON_WHITE = QStringLiteral("no bg btn white");
    static inline const QString BUTTON_ACCENT = QStringLiteral("button accent");
    static inline const QString NAV_BUTTON = QStringLiteral("nav button");
    static inline const QString NAV_BUTTON_FWD = QStringLiteral("nav fwddd");
    static inline const QString MY_SLIDER_THUMB = QStringLiteral("my slider thumb");
    static inline const QString MY_SLIDER_TRACK = QStringLiteral("my slider trac");
    // Toggle buttons.
    static inline const QString TOGGLE_BUTTON = QStringLiteral("toogle button swithcer");
    static inline const QString BUTTON_CHEK_BIG = QStringLiteral("chekd button swithcer");
    static inline const QString GALLARY_TAB = QStringLiteral("gal tab ");
    // Labels.
    static inline const QString GROUP_LABEL = QStringLiteral("vgroup label");
    static inline const QString NUMERIC_LABEL = QStringLiteral("num label button");
    static inline const QString DARK_LABEL = QStringLiteral("dark label");
    static inline const QString LABEL_WHITE = QStringLiteral("whitele label");
    static inline const QString PICKER_HEADER_LABEL = QStringLiteral("picekr header lablel");
    static inline const QString LIMITS_LABEL = QStringLiteral("num limits label");
    // Lists and their rows.
    static inline const QString LIST_MATERIALS = QStringLiteral("materials list");
    static inline const QString FON_LIST = QStringLiteral("fon list");
    static inline const QString LIST_MATERIALS_DOORS = QStringLiteral("list mat doors");
    static inline const QString SETTING_PICKER_LIST = QStringLiteral("setting picker list");
    static inline const QString SETTING_ITEM_RENDERER = QStringLiteral("set irendern");
    static inline const QString OPEN_LIST_ITEM_FAVORITE = QStringLiteral("open list item fav");
    static inline const QString PICKER_ITEM_RENDER = QStringLiteral("picker list it");
    static inline const QString SETTING_GROUP_LIST = QStringLiteral("setting group lists");
    // Picker lists.
    static inline const QString MASSEGE_LIST = QStringLiteral("message list");
    // Text inputs.
    static inline const QString TEXT_INPUT_NUMBER = QStringLiteral("text inputing view");
    static inline const QString TEXT_INPUT_ALL = QStringLiteral("text inputing all");
    static inline const QString TEXT_INPUT_AUTO = QStringLiteral("text inputing view auto");

    // ---- Style names without a look: their controls take the default look of their kind ----
    static inline const QString BUTTON_3D_BIG = QStringLiteral("3d button");
    static inline const QString TIP_LABEL = QStringLiteral("TIP_LABEL");
    static inline const QString FINAL_TEXT_INPUT = QStringLiteral("final text input");
    static inline const QString LANG_LIST = QStringLiteral("lang list");
    static inline const QString SETTING_LIST = QStringLiteral("setting list new");
    static inline const QString MATERIAL_LIST_PICKER = QStringLiteral("materila list p");
    static inline const QString SETING_CONTAINER = QStringLiteral("pos image cont");

    // The fields a notice row of "message list" reads from its map.
    static inline const QString MESSAGE_NAME_FIELD = QStringLiteral("itemName");
    static inline const QString MESSAGE_IMAGE_FIELD = QStringLiteral("itemImage");

    // Rows of the pop-up list of a picker that names no pop-up style of its own.
    static constexpr int PICKER_POP_UP_ROWS = 4;
    // Gap between the rows of the catalogue lists.
    static constexpr double CATALOGUE_ROW_GAP = 5;

    // The base atlas for the density Data::SCALE_THEME names.
    NewTheme();
    explicit NewTheme(Options options, const QString& atlasBase = kAtlasBase);
    ~NewTheme() override;

    // The two fixed text formats.
    const runtime::TextFormat& pickerCaptionFormat() const { return pickerCaption_; }
    const runtime::TextFormat& groupCaptionFormat() const { return groupCaption_; }

  private:
    // The rows of the grouped settings list.
    static inline const QString GROUP_ITEM_RENDER = QStringLiteral("grpup item");
    // The notice rows of "message list".
    static inline const QString MESSAGE_ITEM_RENDER = QStringLiteral("message list item");
    // The halves of a slider that names no track style; no look is registered for them, so each
    // takes the default button look.
    static inline const QString THEME_NAME_HORIZONTAL_SLIDER_MINIMUM_TRACK_ZARVIK =
        QStringLiteral("track 21");
    static inline const QString THEME_NAME_HORIZONTAL_SLIDER_MAXIMUM_TRACK_ZARVIK =
        QStringLiteral("trad horyz ma");
    static inline const QString THEME_NAME_VERTICAL_SLIDER_MINIMUM_TRACK_ZARVIK =
        QStringLiteral("trac vaert");
    static inline const QString THEME_NAME_VERTICAL_SLIDER_MAXIMUM_TRACK_ZARVIK =
        QStringLiteral("track vert max");

    void keepBaseLooks();
    void createTextFormats();
    void registerLooks();

    // Shared settings.
    void applyBase(const Style& look, runtime::ui::Control& control) const;
    void commonButtonSettings(runtime::ui::Button& button) const;
    runtime::TextFormat coloured(QColor colour, double size, Qt::Alignment align = Qt::AlignHCenter,
                                 bool bold = false) const;
    runtime::TextFormat darkText(double size, Qt::Alignment align = Qt::AlignHCenter) const;
    runtime::TextFormat disabledText(double size, Qt::Alignment align = Qt::AlignHCenter) const;
    runtime::TextFormat lightText(double size, Qt::Alignment align = Qt::AlignHCenter) const;

    // Header bars, alerts and containers.
    void headerInitilizer(runtime::ui::Header& header) const;
    void setHeaderStylesNoBack(runtime::ui::Header& header) const;
    void alertInitializerEroor(runtime::ui::Alert& alert) const;
    void scrollInitilizer(runtime::ui::ScrollContainer& container) const;
    void panelScreenInit(runtime::ui::PanelScreen& screen) const;
    void finalInitilizer(FinalContainer& container) const;
    // Layout groups.
    void setGroupStyles(runtime::ui::LayoutGroup& group) const;
    void cardView(runtime::ui::LayoutGroup& group) const;
    void tempGroup(runtime::ui::LayoutGroup& group) const;
    void paddGroup(runtime::ui::LayoutGroup& group) const;
    // Buttons and toggle buttons.
    // A button's up, pressed and disabled faces at the control size.
    void faces(runtime::ui::Button& button, const runtime::TexturePtr& up, const runtime::TexturePtr& down,
               const runtime::TexturePtr& disabled) const;
    // Those faces, at least the control size, with the dark label of the plain buttons.
    void faceButton(runtime::ui::Button& button, const runtime::TexturePtr& up,
                    const runtime::TexturePtr& down, const runtime::TexturePtr& disabled) const;
    void defaultButton(runtime::ui::Button& button) const;
    void defaultToggleButton(runtime::ui::ToggleButton& button) const;
    void closeButtonInit(runtime::ui::Button& button) const;
    void blueButton(runtime::ui::Button& button) const;
    void trashButtonInit(runtime::ui::Button& button) const;
    void noBgButton(runtime::ui::Button& button) const;
    void noBgButtonWhite(runtime::ui::Button& button) const;
    void accentButton(runtime::ui::Button& button) const;
    void navButton(runtime::ui::Button& button, const runtime::TexturePtr& icon) const;
    void togleButtonInitilizer(runtime::ui::ToggleButton& button) const;
    void checkButtonInitializers(runtime::ui::ToggleButton& button) const;
    // Labels.
    void groupLabel(runtime::ui::Label& label) const;
    void greyLabel(runtime::ui::Label& label) const;
    void whiteLabel(runtime::ui::Label& label) const;
    void limitsLabel(runtime::ui::Label& label) const;
    void pickerHeaderLabel(runtime::ui::Label& label) const;
    // Lists and rows.
    void defaultList(runtime::ui::List& list) const;
    // A drop indicator of the border width in that colour.
    void dropIndicator(runtime::ui::List& list, QColor colour) const;
    // The formats of a row's icon and accessory labels.
    void sideLabels(runtime::ui::DefaultItemRenderer& row) const;
    void catalogueList(runtime::ui::List& list, double rowHeight) const;
    void specialMaterialListDoors(runtime::ui::List& list) const;
    void settingList(runtime::ui::List& list) const;
    void setMyPickerListPopUpList(runtime::ui::List& list) const;
    void rowText(runtime::ui::DefaultItemRenderer& row) const;
    void rowSkins(runtime::ui::DefaultItemRenderer& row, const runtime::ui::Skin& normal,
                  const runtime::ui::Skin& chosen) const;
    void pickerRow(runtime::ui::DefaultItemRenderer& row, const runtime::TexturePtr& selected) const;
    void groupRow(runtime::ui::DefaultGroupedItemRenderer& row) const;
    void openListItemRenderer(runtime::ui::DefaultItemRenderer& row) const;
    void pickerListItemRendererSettings(runtime::ui::DefaultItemRenderer& row) const;
    void messageRow(runtime::ui::DefaultItemRenderer& row) const;
    void defaultGroupedList(runtime::ui::GroupedList& list) const;
    void settingListGroup(runtime::ui::GroupedList& list) const;
    void insetGroupHeader(runtime::ui::GroupHeaderRenderer& header) const;
    // Picker lists.
    void defaultPickerList(runtime::ui::PickerList& picker) const;
    void messagePickerInit(runtime::ui::PickerList& picker) const;
    // Text inputs.
    void textInput(runtime::ui::TextInput& input, bool numeric) const;
    void textArea(runtime::ui::TextArea& area) const;
    // Sliders and toggle switches.
    void sliderButton(runtime::ui::Button& thumb) const;
    void setSliderMinimumTrackStyles(runtime::ui::Button& track) const;
    void defaultSlider(runtime::ui::Slider& slider) const;
    void defaultToggleSwitch(runtime::ui::ToggleSwitch& toggle) const;
    void setToggleSwitchThumbStyles(runtime::ui::Button& thumb) const;
    void setToggleSwitchOnTrackStyles(runtime::ui::Button& track) const;
    // Tabs.
    void tab(runtime::ui::ToggleButton& tab, const runtime::TexturePtr& normal,
             bool darkWhenNotSelected) const;

    // Skins of the base atlas that the looks share.
    runtime::ui::Skin selectedRowSkin() const;
    runtime::ui::Skin checkMarkIcon() const;

    runtime::TextFormat pickerCaption_;
    runtime::TextFormat groupCaption_;

    // The base theme's looks that this theme replaces and builds on.
    Style baseButton_;
    Style baseToggleButton_;
    Style baseScrollContainer_;
    Style baseList_;
    Style baseGroupedList_;
};
