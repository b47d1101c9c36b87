/*
 * Sets up the shared frame of a settings screen: column layout, title and the two header buttons.
 * The names of the looks are given in the constructor and the rest in initialize, which subclasses
 * extend. Going back is an event of the screen itself, while closing is a signal to the whole
 * interface. The title is kept as a key, so it can be read again in another language.
 */
#include "iface/screens/settings/BaseSettingsScreen.h"

#include "Signals.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/LayoutAlign.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/VerticalLayout.h"

BaseSettingsScreen::BaseSettingsScreen() {
    // Looks come with the first entrance on the stage, so the names go on before.
    addStyleName(SCREEN_STYLE);
    panel().header().addStyleName(HEADER_STYLE);
}

BaseSettingsScreen::~BaseSettingsScreen() = default;

void BaseSettingsScreen::initialize() {
    using namespace runtime::ui;
    // The base class builds first, as the layout and header settings below are applied to its
    // panel.
    PanelScreen::initialize();
    auto column = std::make_shared<VerticalLayout>();
    column->setGap(kGap);
    column->setHorizontalAlign(HorizontalAlign::Justify);
    panel().setLayout(column);
    panel().setPadding(0);
    setTitleKey(titleKey_);
    // As high as the frame's header bar, so a list CONTAINER_HEIGHT high fills the rest.
    panel().header().setHeight(Data::HEADER_HEIGHT);

    backButton = new Button;
    backButton->addStyleName(HEADER_BUTTON_STYLE);
    backButton->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::navBack));
    closeButton_ = new Button;
    closeButton_->addStyleName(HEADER_BUTTON_STYLE);
    closeButton_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::closeBtnTexture));
    panel().header().setLeftItems({backButton});
    panel().header().setRightItems({closeButton_});
    subscriptions() += backButton->triggered().add([this] { dispatchScreenEvent(COMPLETE); });
    subscriptions() += closeButton_->triggered().add(
        [] { IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SETTINGS, nullptr); });
    // The title is read again before changeStrings, so a subclass that sets another title there
    // has the last word.
    subscriptions() += Signals::langugaeUpade.add([this](const QString&, const QString&) {
        setTitleKey(titleKey_);
        changeStrings();
    });
}

void BaseSettingsScreen::setTitleKey(const QString& key) {
    // The key is remembered for the next language change; setting the title on the panel directly
    // would be lost then.
    titleKey_ = key;
    panel().setTitle(Data::getString(key));
}
