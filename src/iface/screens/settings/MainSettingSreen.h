#pragma once

#include "iface/screens/settings/BaseSettingsScreen.h"

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class BusyTrigger;
class SaveConfirmation;
namespace runtime {
class DelayedCall;
class DisplayObject;
}  // namespace runtime
namespace runtime::ui {
struct ListGroup;
class GroupedList;
class PickerList;
class ToggleSwitch;
}  // namespace runtime::ui

// The root of the settings panel: a grouped list of everything that is not part of a design step.
// Favourites, named files and the room pictures lead to their screens (the row's id is raised as
// the screen's event); the other rows act at once: the gallery upload, the blueprint, tips and
// local-mode switches, the picture from the device, the currency and language pickers and the
// privacy page. A row can be chosen again right after it acted.
//
// The switches and pickers show the live values when the screen is built and send nothing for
// them. Each change is a bus command to the part that owns it, and the settings file is written
// where a setting changed. While an upload runs its modal loader alert shows; the upload's two
// replies close it, a success with a short confirmation and a failure with an alert carrying its
// message, and so does a safety time-out should no reply ever come. The list, the title and the
// currency field follow a language chosen here at once.
class MainSettingSreen : public BaseSettingsScreen {
  public:
    // Row ids, which are also the screen's events.
    static inline const QString SHOW_SAVE = QStringLiteral("save screen");
    static inline const QString SHOW_OPEN = QStringLiteral("save open");
    static inline const QString SAVE_TO_GALLERY = QStringLiteral("save to galery");
    static inline const QString OPEN_FAVORITE = QStringLiteral("open fav screen");
    static inline const QString SAVE_FAVORITE = QStringLiteral("save fav screen");
    static inline const QString BLUE_PRINT_SHOW = QStringLiteral("BLUP PRINT");
    static inline const QString SHOW_TIPS = QStringLiteral("show tips");
    static inline const QString LOAD_INTERIOR = QStringLiteral("laod interior");
    static inline const QString INTERIOR_FROM_SD = QStringLiteral("interior");
    static inline const QString LOCAL_MODE = QStringLiteral("local mode");

    // Style names.
    static inline const QString LIST_STYLE = QStringLiteral("setting group lists");
    static inline const QString PICKER_STYLE = QStringLiteral("lang list");
    static inline const QString PICKER_LIST_STYLE = QStringLiteral("setting list new");

    // Row fields; a picker row has a text and an icon (as the currency rows do), a language row
    // also its language.
    static inline const QString THUMBNAIL = QStringLiteral("thumbnail");
    static inline const QString ROW_ID = QStringLiteral("stringData");
    static inline const QString ENABLED = QStringLiteral("enabled");
    static inline const QString LABEL = QStringLiteral("label");
    static inline const QString ACCESSORY = QStringLiteral("accessory");
    static inline const QString PICKER_TEXT = QStringLiteral("text");
    static inline const QString PICKER_ICON = QStringLiteral("icon");
    static inline const QString LANGUAGE_CODE = QStringLiteral("language");

    // Beyond the upload's own transfer time-out, so it only ends a wait that nothing would end.
    static constexpr double kUploadSafetySeconds = 200;

    MainSettingSreen();
    ~MainSettingSreen() override;

    // The privacy-policy page of the edition, as the build sets it; a relative address lies under
    // the server's base address.
    static QString privacyPage();

    // The controls; null before the screen is built.
    runtime::ui::GroupedList* settingList() const { return _settingLIst; }
    runtime::ui::ToggleSwitch* localSwitch() const { return localSwithc; }
    runtime::ui::ToggleSwitch* blueprintSwitch() const { return spaceSwithc; }
    runtime::ui::ToggleSwitch* tipsSwitchControl() const { return tipsSwitch; }
    runtime::ui::PickerList* currencyPicker() const { return curencyPicker; }
    runtime::ui::PickerList* languagePickerControl() const { return languagePicker; }
    const BusyTrigger* upload() const { return uploadBusy.get(); }

  protected:
    void initialize() override;
    void changeStrings() override;

  private:
    static inline const QString CURRENCY = QStringLiteral("currency");
    static inline const QString LANGUAGE = QStringLiteral("lang");
    static inline const QString PRIVACY = QStringLiteral("privacy");

    void buildAccessories();
    // The rows in the current language.
    std::vector<runtime::ui::ListGroup> groups() const;
    void buildList();
    static void stylePicker(runtime::ui::PickerList& picker);
    // What the currency picker shows while no row of it is chosen.
    static QString currencyPrompt();

    void rowChosen();
    void act(const QString& id);
    void blueprintChanged();
    void tipsChanged();
    void localModeChanged();
    void languageChosen();
    void currencyChosen();
    void uploadToGallery();
    void uploadEnded(const QString& titleKey, const QString& message);
    void onNetwork(const QString& command, const QList<QDomElement>&, const QImage&, const QString& message,
                   const QString&);

    runtime::ui::GroupedList* _settingLIst = nullptr;
    runtime::ui::ToggleSwitch* localSwithc = nullptr;
    runtime::ui::ToggleSwitch* spaceSwithc = nullptr;
    runtime::ui::ToggleSwitch* tipsSwitch = nullptr;
    runtime::ui::PickerList* curencyPicker = nullptr;
    runtime::ui::PickerList* languagePicker = nullptr;
    std::unique_ptr<BusyTrigger> uploadBusy;
    std::unique_ptr<SaveConfirmation> uploaded_;
    std::shared_ptr<runtime::DelayedCall> uploadSafety_;
    // The upload row asked for a sign-in, and the upload is to follow it.
    bool uploadWaitsForSignIn_ = false;
};
