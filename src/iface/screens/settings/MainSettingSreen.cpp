/*
 * Builds the settings list and turns taps on its rows, switches and pickers into bus commands.
 * buildAccessories() makes the controls from the live values, and buildList() then shows the rows
 * that groups() assembles around them. A tapped row goes through rowChosen() to act(), which for a
 * switch or picker only moves or opens the control; the control's changed() handler does the work,
 * so both ways of using it share one path. The gallery upload runs from uploadToGallery() to
 * uploadEnded(), with uploadBusy, uploadSafety_ and uploadWaitsForSignIn_ as its state.
 */
#include "iface/screens/settings/MainSettingSreen.h"

#include "BuildSettings.h"
#include "Signals.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/CurencyFiller.h"
#include "rovu/controller/LocalParserController.h"
#include "rovu/controller/SaveConfirmation.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/controller/TipController.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/native/ImageUploader.h"
#include "rovu/network/BusyTrigger.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/device/Browser.h"
#include "runtime/display/DelayedCall.h"
#include "runtime/display/Juggler.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/GroupedListCollection.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ThemeMetrics.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/Toolkit.h"

#include <QUrl>

#include <QVariantMap>
#include <cmath>

using namespace runtime::ui;

namespace {

// The switches' track is this many control sizes long.
constexpr double kSwitchWidths = 2.5;

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Two commands in a fixed order: the first hands over the one changed value, the second asks for
// the settings to be saved. Sent the other way round, the save would go out before the new value
// was known.
void saveSetting(const QString& command, const QString& value) {
    SaveOpenController::savesingal.dispatch(command, value, QImage());
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_SETTINGS, QString(), QImage());
}

}  // namespace

// Defined here, like the destructor, because the header only forward-declares BusyTrigger and
// SaveConfirmation, and the unique_ptr members need the complete types.
MainSettingSreen::MainSettingSreen() = default;

MainSettingSreen::~MainSettingSreen() {
    if (uploadSafety_) {
        // The delayed call captures this, so it must not outlive the screen.
        uploadSafety_->cancel();
    }
    // The rows show the accessories without owning them.
    for (runtime::DisplayObject* accessory : std::initializer_list<runtime::DisplayObject*>{
             localSwithc, spaceSwithc, tipsSwitch, curencyPicker, languagePicker}) {
        // The pointers are still null if the screen was never built; deleting null does nothing.
        delete accessory;
    }
}

// Any edition other than "pro" gets the free page. An absolute address is returned as it is. For a
// relative one the usual URL rules hold: a leading slash replaces the whole path of the base
// address, and without one only the part after the base path's last slash is replaced.
QString MainSettingSreen::privacyPage() {
    const QUrl page(QString::fromUtf8(Data::promode == QLatin1String("pro")
                                          ? BuildSettings::PRIVACY_PAGE_PRO
                                          : BuildSettings::PRIVACY_PAGE_FREE));
    // A relative address names a page of the server.
    return page.isRelative() ? QUrl(Data::domainNet).resolved(page).toString() : page.toString();
}

void MainSettingSreen::initialize() {
    BaseSettingsScreen::initialize();
    // The root of the panel: there is nothing to go back to.
    backButton->setVisible(false);
    // Both helpers are made before the subscriptions below, because onNetwork() and
    // uploadToGallery() use them without a null check.
    uploadBusy = std::make_unique<BusyTrigger>(Toolkit::of(this));
    uploaded_ = std::make_unique<SaveConfirmation>(Toolkit::of(this));
    buildAccessories();
    // Announces the starting blueprint state once by hand, since setting the switch in
    // buildAccessories() raised nothing. It reads spaceSwithc, so the accessories must exist by
    // now.
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), spaceSwithc->isSelected());
    // Must follow buildAccessories(): groups() copies the control pointers into the rows, and
    // earlier they would all be null.
    buildList();
    subscriptions() += NetworkSignals::networkSignal.add(this, &MainSettingSreen::onNetwork);
    subscriptions() +=
        IfaceSingnals::ifaceSignal.add([this](const QString& command, runtime::DisplayObject*) {
            // The sign-in has ended: signed in, the upload goes on.
            if (command == IfaceSingnals::CLOSE_SIGN_IN && uploadWaitsForSignIn_) {
                // Cleared whether or not the user signed in, so a cancelled sign-in drops the
                // upload and a later sign-in for another reason does not start it.
                uploadWaitsForSignIn_ = false;
                if (Data::LOGGED_IN) {
                    uploadToGallery();
                }
            }
        });
}

void MainSettingSreen::stylePicker(PickerList& picker) {
    // Rounded to a whole number: a control size of 45 gives 2.5 * 45 = 112.5, hence a width of
    // 113.
    picker.addStyleName(PICKER_STYLE);
    // As wide as the switches above them.
    picker.setWidth(std::round(kSwitchWidths * ThemeMetrics().controlSize));
    picker.setCustomListStyleName(PICKER_LIST_STYLE);
    // Centred on the screen: a callout would be no wider than the picker, too narrow for the rows.
    picker.setPopUpPlacement(PickerList::PopUpPlacement::VerticalCentre);
    // Both pickers' rows, currencies and languages alike, carry "text" and "icon" (the pop-up
    // rows' own icon field).
    picker.setLabelField(PICKER_TEXT);
}

// Creates the five controls that sit in the rows and sets each to the value now in force. The
// screen keeps ownership of them; the destructor deletes them.
void MainSettingSreen::buildAccessories() {
    localSwithc = new ToggleSwitch;
    localSwithc->setSelected(LocalParserController::localMode);
    spaceSwithc = new ToggleSwitch;
    spaceSwithc->setSelected(Data::TILE);
    tipsSwitch = new ToggleSwitch;
    tipsSwitch->setSelected(TipController::enableTips);

    curencyPicker = new PickerList;
    stylePicker(*curencyPicker);
    CurencyFiller::fillList(*curencyPicker);
    // The symbol alone is stored, and several currencies share one: none is shown as chosen, and
    // the field shows the symbol in use (or asks for one).
    curencyPicker->setSelectedIndex(-1);
    curencyPicker->setPrompt(currencyPrompt());

    languagePicker = new PickerList;
    stylePicker(*languagePicker);
    // Without an asset manager the flag is a null texture and the row still has its text.
    auto flag = [](const char* name) {
        return QVariant::fromValue(Rovu::assets ? Rovu::assets->findTexture(QString::fromLatin1(name))
                                                : nullptr);
    };
    languagePicker->setDataProvider(std::make_shared<ListCollection>(QVariantList{
        QVariantMap{{PICKER_TEXT, QStringLiteral("English")},
                    {PICKER_ICON, flag("eng")},
                    {LANGUAGE_CODE, QStringLiteral("en")}},
        QVariantMap{{PICKER_TEXT, QStringLiteral("Русский")},
                    {PICKER_ICON, flag("rus")},
                    {LANGUAGE_CODE, QStringLiteral("ru")}},
    }));
    // The index follows the order of the two rows above. Any language but "ru" shows as English,
    // without changing Data::language.
    languagePicker->setSelectedIndex(Data::language == QLatin1String("ru") ? 1 : 0);

    // Attached after the starting states, so those send nothing.
    subscriptions() += localSwithc->changed().add([this] { localModeChanged(); });
    subscriptions() += spaceSwithc->changed().add([this] { blueprintChanged(); });
    subscriptions() += tipsSwitch->changed().add([this] { tipsChanged(); });
    subscriptions() += curencyPicker->changed().add([this] { currencyChosen(); });
    subscriptions() += languagePicker->changed().add([this] { languageChosen(); });
}

// Turns the table below into list data, looking up every header and label again on each call; this
// is why calling it after a language change is enough to translate the list. The accessory
// pointers are the same each time, so rebuilt rows show the same switches and pickers with their
// state kept.
std::vector<ListGroup> MainSettingSreen::groups() const {
    struct Row {
        const char* labelKey;
        runtime::TexturePtr icon;
        QString id;
        runtime::DisplayObject* accessory;
    };
    struct Group {
        const char* headerKey;
        std::vector<Row> rows;
    };
    using R = NewThemeRoot;
    // Row ids serve twice, as the event raised by rowChosen() and as the key act() compares, so a
    // new row that acts here needs a branch there. A row with a null accessory shows no control.
    const std::vector<Group> groups{
        {"favorite",
         {{"open_fav", R::openFav, OPEN_FAVORITE, nullptr},
          {"save_fav", R::saveFav, SAVE_FAVORITE, nullptr}}},
        {"project",
         {{"open", R::openIco, SHOW_OPEN, nullptr},
          {"save", R::saveIco, SHOW_SAVE, nullptr},
          {"upload", R::saveGallery, SAVE_TO_GALLERY, nullptr}}},
        {"visual",
         {{"blueprint", R::shemeIco, BLUE_PRINT_SHOW, spaceSwithc},
          {"loadIntrior", R::interiorIco, LOAD_INTERIOR, nullptr},
          {"uploadInterior", R::interiorIco, INTERIOR_FROM_SD, nullptr}}},
        {"other",
         {{"tips_show", R::helpIco, SHOW_TIPS, tipsSwitch},
          {"local", R::offlineIco, LOCAL_MODE, localSwithc},
          {"currency", R::currencyIco, CURRENCY, curencyPicker},
          {"language", R::langIco, LANGUAGE, languagePicker},
          {"privacy", R::interiorIco, PRIVACY, nullptr}}},
    };
    std::vector<ListGroup> data;
    for (const Group& group : groups) {
        ListGroup listGroup;
        listGroup.header = Data::getString(QString::fromLatin1(group.headerKey));
        for (const Row& row : group.rows) {
            listGroup.items << QVariantMap{{THUMBNAIL, QVariant::fromValue(row.icon)},
                                           {ROW_ID, row.id},
                                           {ENABLED, true},
                                           {LABEL, Data::getString(QString::fromLatin1(row.labelKey))},
                                           {ACCESSORY, QVariant::fromValue(row.accessory)}};
        }
        data.push_back(std::move(listGroup));
    }
    return data;
}

void MainSettingSreen::buildList() {
    _settingLIst = new GroupedList;
    _settingLIst->addStyleName(LIST_STYLE);
    // The field names set here must match the keys that groups() writes into each row. Renderers
    // of another type are left as they are.
    _settingLIst->setItemRendererInitializer([](ItemRenderer& renderer) {
        if (auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer)) {
            row->setLabelField(LABEL);
            row->setIconField(THUMBNAIL);
            row->setAccessoryField(ACCESSORY);
            // A narrow column puts a switch or picker under its label rather than over it.
            row->setAccessoryPlacement(DefaultItemRenderer::AccessoryPlacement::RightOrBelow);
        }
    });
    _settingLIst->setDataProvider(std::make_shared<GroupedListCollection>(groups()));
    _settingLIst->setHeight(Data::CONTAINER_HEIGHT);
    panel().addItem(_settingLIst);
    subscriptions() += _settingLIst->changed().add([this] { rowChosen(); });
}

void MainSettingSreen::changeStrings() {
    // The language was chosen here: the rows read their labels in it at once.
    _settingLIst->dataProvider()->reset(groups());
    curencyPicker->setPrompt(currencyPrompt());
}

QString MainSettingSreen::currencyPrompt() {
    return Data::MONEY.isEmpty() ? Data::getString(QStringLiteral("currency_choose")) : Data::MONEY;
}

// ---- Rows ----

void MainSettingSreen::rowChosen() {
    // With nothing selected the item gives an empty map and so an empty id. That also ends the
    // call if clearing the selection below raises changed() again.
    const QString id = _settingLIst->selectedItem().toMap().value(ROW_ID).toString();
    if (id.isEmpty()) {
        return;
    }
    // The navigator shows the screen of a row that leads to one.
    dispatchScreenEvent(id);
    act(id);
    // Without this the row would stay selected, and tapping it again would be no change and do
    // nothing.
    _settingLIst->setSelectedLocation(-1, -1);
}

// Handles the rows that act on this screen. An id without a branch, such as OPEN_FAVORITE or
// LOAD_INTERIOR, does nothing here, its event having already been raised by rowChosen().
void MainSettingSreen::act(const QString& id) {
    if (id == SAVE_TO_GALLERY) {
        uploadToGallery();
    } else if (id == BLUE_PRINT_SHOW) {
        // Only flips the switch; blueprintChanged() follows from its changed() signal. The
        // local-mode and tips rows work the same way, so sending their commands here too would
        // send them twice.
        spaceSwithc->setSelected(!spaceSwithc->isSelected());
    } else if (id == LOCAL_MODE) {
        localSwithc->setSelected(!localSwithc->isSelected());
    } else if (id == SHOW_TIPS) {
        tipsSwitch->setSelected(!tipsSwitch->isSelected());
    } else if (id == INTERIOR_FROM_SD) {
        ImageUploader::imgSignal.dispatch(ImageUploader::UPLOAD, nullptr);
        Signals::signalData.dispatch(Signals::SET_3D_MODE_DISABLED, 0, 0);
    } else if (id == CURRENCY) {
        curencyPicker->openList();
    } else if (id == LANGUAGE) {
        languagePicker->openList();
    } else if (id == PRIVACY) {
        runtime::Browser::openPage(QUrl(privacyPage()));
    }
}

// ---- Switches and pickers ----

void MainSettingSreen::blueprintChanged() {
    const bool on = spaceSwithc->isSelected();
    StateController::stateChanger.dispatch(StateController::SPACE_HIDE, QString(), on);
    StateController::stateChanger.dispatch(StateController::CHANGE_SCHEME, QString(), on);
    // The background root keeps the flag.
    Signals::backFonSignal.dispatch(on ? Signals::SET_SCHEME_ON : Signals::SET_SCHEME_OFF, QString(), 0, 0,
                                    nullptr);
    // Has to come after the background signal: what is saved is Data::TILE, not the switch's own
    // state, and the receiver of that signal sets it.
    saveSetting(SaveOpenController::SAVE_TILE, flagText(Data::TILE));
}

void MainSettingSreen::tipsChanged() {
    // Set before the save, which passes the unchanged language merely to get the settings written
    // and would otherwise store the old tips value.
    TipController::enableTips = tipsSwitch->isSelected();
    // The settings file takes the tips entry from the live flag.
    saveSetting(SaveOpenController::SAVE_LANG, Data::language);
}

void MainSettingSreen::localModeChanged() {
    // The mode is switched first and the materials refreshed second, so that the refresh runs in
    // the new mode.
    LocalParserController::parserSingal.dispatch(
        localSwithc->isSelected() ? LocalParserController::ENABLE_MODE : LocalParserController::DISABLE_MODE);
    LocalParserController::parserSingal.dispatch(LocalParserController::UPDATE_MATERIALS);
}

// Applies the chosen language, offers to reload the catalogue, and saves the choice. With no row
// selected the code is empty and only the pop-up is closed.
void MainSettingSreen::languageChosen() {
    const QString language = languagePicker->selectedItem().toMap().value(LANGUAGE_CODE).toString();
    if (!language.isEmpty()) {
        // Set before the signal, so that listeners looking up texts find the new language.
        Data::language = language;
        Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
        Toolkit* toolkit = Toolkit::of(this);
        // In local mode, or off a toolkit, no question is asked; the language still changes and is
        // saved.
        if (!LocalParserController::localMode && toolkit) {
            // The catalogue of the new language, if the user wants it now.
            Alert* question =
                Alert::show(*toolkit, Data::getString(QStringLiteral("warn")),
                            Data::getString(QStringLiteral("updateMaterials")),
                            {Data::getString(QStringLiteral("yes")), Data::getString(QStringLiteral("no"))});
            // The handler captures nothing of the screen, so the answer may come after the screen
            // has gone. Button 0 is "yes", the first in the list above; any other result loads
            // nothing.
            question->closed().add([](int button) {
                if (button != 0) {
                    return;
                }
                if (Data::mobileMode()) {
                    Data::setUser();
                }
                NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_MAIN_DATA, {}, QImage(),
                                                       QString(), QString());
            });
        }
        // Runs while the question may still be open, as the language is kept whatever the answer.
        saveSetting(SaveOpenController::SAVE_LANG, language);
    }
    languagePicker->closeList();
}

void MainSettingSreen::currencyChosen() {
    const QString symbol = curencyPicker->selectedItem().toMap().value(CurencyFiller::SYMBOL).toString();
    if (!symbol.isEmpty()) {
        // Only the symbol is kept, so two currencies with the same symbol are stored alike. The
        // prompt is set as well, because it is what the field shows when no row is selected.
        Data::MONEY = symbol;
        curencyPicker->setPrompt(symbol);
        saveSetting(SaveOpenController::SAVE_CURENCY, symbol);
    }
    curencyPicker->closeList();
}

// ---- Gallery upload ----

void MainSettingSreen::uploadToGallery() {
    if (uploadBusy->isBussy()) {
        return;
    }
    if (!Data::LOGGED_IN) {
        // The upload goes on when the sign-in ends with the user signed in.
        uploadWaitsForSignIn_ = true;
        MessageSignal::messageSignal.dispatch(MessageSignal::ASK_LOGIN, nullptr);
        return;
    }
    // The busy state and the time-out are both set before the command goes out, so that a reply
    // arriving during the dispatch finds them and can end them. Without a toolkit there is no
    // time-out.
    uploadBusy->setBusy(true);
    if (Toolkit* toolkit = Toolkit::of(this)) {
        uploadSafety_ = toolkit->juggler().delayCall(
            [this] { uploadEnded(QStringLiteral("errors"), Data::getString(SendOneFileZvk::IO_ERROR_KEY)); },
            kUploadSafetySeconds, this);
    }
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_TO_WEB_GALLERY, QString(), QImage());
}

void MainSettingSreen::onNetwork(const QString& command, const QList<QDomElement>&, const QImage&,
                                 const QString& message, const QString&) {
    if (command == NetworkSignals::DONE_SENDING_FILE) {
        // The loader is closed before the confirmation is shown. Other network commands pass
        // through here unheeded.
        uploadEnded(QStringLiteral("done"), QString());
        // The upload is a save too: it ends with a word that it was made.
        uploaded_->show(Data::getString(QStringLiteral("uploaded")));
    } else if (command == NetworkSignals::ERROR_SENDING_FILE) {
        uploadEnded(QStringLiteral("errors"), message);
    }
}

// The single end of an upload, reached by success, failure and time-out. The pending time-out is
// cancelled first, or it would later report an error for an upload already finished, or cut short
// the next one.
void MainSettingSreen::uploadEnded(const QString& titleKey, const QString& message) {
    if (uploadSafety_) {
        uploadSafety_->cancel();
        uploadSafety_.reset();
    }
    uploadBusy->free(Data::getString(titleKey), message);
}
