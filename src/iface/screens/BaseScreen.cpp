/*
 * Builds the header, scrolling panel and content group that a step screen fills, and supplies the
 * factories for the captions, cards, rows and toggles put into them. initializeHeader creates the
 * parts once and wires the buttons, the language signal and the device's back key; draw later
 * gives the parts their places from the sizes in Data. A language change runs through the stored
 * header key and caption keys, then reaches the derived screen through changeStrings. The
 * factories return objects without a parent, so the caller has to add them to a group.
 */
#include "iface/screens/BaseScreen.h"

#include "Signals.h"
#include "iface/newtheme/ControlShadow.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Device.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/ThemeMetrics.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/VerticalLayout.h"

BaseScreen::BaseScreen() = default;

BaseScreen::~BaseScreen() = default;

void BaseScreen::initializeHeader(const QString& headerKey, bool withBackButton, bool withForwardButton) {
    using namespace runtime::ui;
    // A second call would add another header and panel and subscribe every handler twice, so one
    // back press would raise BACK two times.
    if (header_) {
        return;
    }
    // Kept because languageChanged looks the title up again by this key.
    headerKey_ = headerKey;
    const ThemeMetrics metrics;

    header_ = new Header;
    header_->addStyleName(HEADER_STYLE);
    header_->setTitle(Data::getString(headerKey_));
    // The toolkit's header-button look comes first, so the buttons suit the bar until a look under
    // their own names takes over.
    back_ = new Button;
    back_->addStyleName(BaseTheme::kHeaderButtonStyleName);
    back_->addStyleName(BACK_BUTTON_STYLE);
    back_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::navBack));
    forward_ = new Button;
    forward_->addStyleName(BaseTheme::kHeaderButtonStyleName);
    forward_->addStyleName(FORWARD_BUTTON_STYLE);
    forward_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::navForward));
    // An unwanted button is hidden rather than left out, so draw and the accessors can count on
    // both buttons once the header exists.
    back_->setVisible(withBackButton);
    forward_->setVisible(withForwardButton);
    header_->addChild(back_);
    header_->addChild(forward_);
    header_->setRightItems({back_, forward_});
    subscriptions() += back_->triggered().add([this] { onBackButton(); });
    subscriptions() += forward_->triggered().add([this] { dispatchScreenEvent(NEXT); });

    panel_ = new ScrollContainer;
    panel_->addStyleName(PANEL_STYLE);
    // The panel colour until the application's looks give it its own.
    panel_->setBackgroundSkin(Skin::flat(BaseTheme::kBackgroundColor));
    panel_->setHorizontalScrollPolicy(ScrollPolicy::Off);
    panel_->setVerticalScrollPolicy(ScrollPolicy::Auto);
    auto panelLayout = std::make_shared<VerticalLayout>();
    panelLayout->setGap(Data::TABS_PAD);
    // Only the bottom side is padded, by kPanelBottom (50), so the last control can be scrolled
    // clear of the panel's lower edge.
    panelLayout->setPaddings(0, 0, kPanelBottom, 0);
    panelLayout->setHorizontalAlign(HorizontalAlign::Justify);
    panel_->setLayout(panelLayout);

    content_ = new LayoutGroup;
    content_->addStyleName(CONTENT_STYLE);
    auto contentLayout = std::make_shared<VerticalLayout>();
    contentLayout->setPadding(metrics.smallGutter);
    contentLayout->setGap(metrics.smallGutter);
    contentLayout->setHorizontalAlign(HorizontalAlign::Justify);
    content_->setLayout(contentLayout);
    panel_->addItem(content_);

    addChild(panel_);
    addChild(header_);

    subscriptions() +=
        Signals::langugaeUpade.add([this](const QString&, const QString&) { languageChanged(); });
    subscriptions() += runtime::Device::backKey().add([this] { onBackButton(); });
    // No part has a position or size of its own yet; the layout pass that this asks for lets draw
    // assign them.
    invalidate(runtime::ui::InvalidLayout);
}

// Serves both the header button and the device's back key, so BACK can be raised even on a screen
// built with withBackButton false.
void BaseScreen::onBackButton() {
    dispatchScreenEvent(BACK);
}

void BaseScreen::languageChanged() {
    header_->setTitle(Data::getString(headerKey_));
    for (const auto& [caption, key] : captions_) {
        // Entries are not taken out of captions_, so one whose reference yields no label is passed
        // over.
        if (runtime::ui::Label* label = caption.get()) {
            label->setText(Data::getString(key));
        }
    }
    // Comes last, so an override finds the title and the captions already in the new language.
    changeStrings();
}

void BaseScreen::draw() {
    // Until initializeHeader has run all the part pointers are null, and only the base class
    // draws.
    if (header_) {
        const double side = Data::HEADER_HEIGHT;
        header_->setPosition(0, 0);
        header_->setSize(Data::CONTAINER_WIDTH + Data::TABS_ICONS_WIDTH, side);
        back_->setSize(side, side);
        forward_->setSize(side, side);
        // The panel starts right of the tab column and directly under the header; both end at the
        // same right edge, TABS_ICONS_WIDTH + CONTAINER_WIDTH.
        panel_->setPosition(Data::TABS_ICONS_WIDTH, side);
        panel_->setSize(Data::CONTAINER_WIDTH, Data::CONTAINER_HEIGHT);
    }
    Screen::draw();
}

void BaseScreen::layOutNow() {
    // The screen goes first because draw gives the panel its size, which the panel's own layout
    // depends on.
    validate();
    if (panel_) {
        panel_->validate();
    }
}

void BaseScreen::answerTipSteps(std::function<void(const QString& step)> handler) {
    // Clearing has to precede adding, or the new handler would be removed too. Calling this again
    // therefore leaves one handler, not two.
    TipController::gettipSignal.removeAll();
    subscriptions() += TipController::gettipSignal.add(std::move(handler));
}

runtime::ui::Label* BaseScreen::groupLabel(const QString& textKey) {
    runtime::ui::Label* label = captionLabel(Data::getString(textKey));
    captions_.emplace_back(label, textKey);
    return label;
}

// The text is not tied to a key, so a caller using this directly must renew it in changeStrings if
// it depends on the language.
runtime::ui::Label* BaseScreen::captionLabel(const QString& text) {
    auto* label = new runtime::ui::Label(text);
    label->addStyleName(LABEL_STYLE);
    label->setWordWrap(true);
    return label;
}

runtime::ui::LayoutGroup* BaseScreen::card(std::initializer_list<runtime::DisplayObject*> items) {
    using namespace runtime::ui;
    const ThemeMetrics metrics;
    auto column = std::make_shared<VerticalLayout>();
    column->setPadding(metrics.smallGutter);
    column->setGap(metrics.smallGutter);
    column->setHorizontalAlign(HorizontalAlign::Justify);
    auto* group = new LayoutGroup;
    group->addStyleName(CARD_STYLE);
    group->setLayout(column);
    group->setDropShadow(controlShadow());
    for (runtime::DisplayObject* item : items) {
        group->addChild(item);
    }
    return group;
}

runtime::ui::LayoutGroup* BaseScreen::row(std::initializer_list<runtime::DisplayObject*> items) {
    using namespace runtime::ui;
    const ThemeMetrics metrics;
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(metrics.smallGutter);
    line->setVerticalAlign(VerticalAlign::Justify);
    auto* group = new LayoutGroup;
    group->addStyleName(ROW_STYLE);
    group->setLayout(line);
    // Percent of the row's width for each item: two items get 50 each, four get 25. The lower
    // bound of 1 keeps an empty list from dividing by zero.
    const double share = 100.0 / std::max<std::size_t>(1, items.size());
    for (runtime::DisplayObject* item : items) {
        // Only a Control carries layout data; another display object is added without a share,
        // though it still counts in the division.
        if (auto* control = dynamic_cast<Control*>(item)) {
            control->layoutData().percentWidth = share;
        }
        group->addChild(item);
    }
    return group;
}

runtime::ui::ToggleButton* BaseScreen::checkToggle(const runtime::ui::Skin& icon) {
    auto* toggle = new runtime::ui::ToggleButton;
    toggle->addStyleName(TOGGLE_STYLE);
    toggle->setDefaultIcon(icon);
    toggle->setDropShadow(controlShadow(1, kCheckSkinCorner));
    return toggle;
}

runtime::ui::Skin BaseScreen::pictureIcon(const QString& name, double side) {
    // Without the store a null texture goes on to the skin, which is still given the requested
    // size.
    runtime::TexturePtr picture = Rovu::assets ? Rovu::assets->findTexture(name) : nullptr;
    return runtime::ui::Skin::stretched(picture).withSize(side, side);
}
