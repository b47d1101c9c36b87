/*
 * Turns a button press into a request for the settings panel, and a tips command on the storage
 * bus into a flag change followed by two more commands on that bus.
 */
#include "rovu/controller/SettingController.h"

#include "iface/newtheme/NewTheme.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Button.h"

SettingController::SettingController() {
    connections_ += SaveOpenController::savesingal.add(this, &SettingController::onSave);
    auto* button = new runtime::ui::Button;
    button_ = button;
    button->addStyleName(NewTheme::NO_BG_BUTTON);
    button->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::settingIco));
    connections_ += button->triggered().add(
        [] { IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SETTINGS, nullptr); });
    // Sent last, once style, icon and handler are in place; a button nobody parents stays ours to
    // delete.
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_MIDDLE_RIGHT, button);
}

SettingController::~SettingController() {
    connections_.clear();
    // Once the header hosts it, the header's tree deletes it.
    if (runtime::ui::Button* button = button_.get(); button && !button->parent()) {
        delete button;
    }
}

void SettingController::onSave(const QString& command, const QString& value, const QImage&) {
    // The two dispatches below re-enter this handler, and this test ends those nested calls.
    if (command != SaveOpenController::CHANGE_TIPS) {
        return;
    }
    // The match is exact: "True", "1" or empty text switches tips off.
    TipController::enableTips = value == QLatin1String("true");
    // The settings file takes the tips entry from the live flag.
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_LANG, Data::language, QImage());
    // Follows the language, so the write request comes after both values are set.
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_SETTINGS, QString(), QImage());
}
