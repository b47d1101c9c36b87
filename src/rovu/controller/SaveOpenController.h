#pragma once

#include "rovu/controller/SaveConfirmation.h"
#include "rovu/data/DesignRecord.h"
#include "rovu/network/BusyTrigger.h"
#include "rovu/signals/BusTypes.h"
#include "runtime/device/BackgroundWork.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileData;
namespace runtime {
class Analytics;
class DelayedCall;
}  // namespace runtime
namespace runtime::amf {
class Object;
}
namespace runtime::ui {
class Alert;
class Toolkit;
}  // namespace runtime::ui

// Design storage. Keeps the live design record from the editors' announcements and writes it as a
// design file into eight favourite slots (application storage, "save"/"rovuN.zvk") and into named
// files (documents folder, "Zarvik"/NAME.zvk); lists, opens and deletes them; saves pictures of the
// design as JPEG files ("Zarvik/gallery"); hands the design bytes to the gallery upload, opens a
// design downloaded from the gallery, and writes the settings file. Driven by its four buses, the
// cost bus and the gallery bus; it declares the four storage buses and their command texts.
//
// Every write replaces its file only once the new bytes are on the disk whole (StoredFile), so a
// failed write, on a full disk too, leaves the old file and is told. A typed name of a design or a
// picture that exists already is written only once the user has answered yes to the question
// whether to replace it; "no" leaves the file and the panel that asked as they are. Every written
// design or picture is confirmed with a short word. Files and downloads are decoded as hostile
// input and validated before the design on screen is touched. Every failure is logged to analytics
// under "LOAD" and, where the user asked for something, told to the user as a notice. Typed names
// and chosen files are checked here, whatever the caller checked.
class SaveOpenController {
  public:
    // analytics receives the events and errors; toolkit gives the frame clock of the gallery upload
    // and the stage of the overwrite prompt (without it the upload runs at once and a picture that
    // exists is not replaced).
    SaveOpenController(runtime::Analytics& analytics, runtime::ui::Toolkit* toolkit);
    ~SaveOpenController();
    SaveOpenController(const SaveOpenController&) = delete;
    SaveOpenController& operator=(const SaveOpenController&) = delete;

    // One favourite slot as last listed: its thumbnail (or none) and its file name ("" when empty).
    struct SlotEntry {
        QImage thumb;
        QString fileName;
    };

    // Command, a value as text, a picture.
    static inline runtime::Signal<QString, QString, QImage> savesingal;
    // Command, then a board whose member stores design storage keeps (null where unused).
    static inline runtime::Signal<QString, std::shared_ptr<SchemeDataHolder>> complexSignal;
    // Command, then one member record of a design being opened (null where unused).
    static inline runtime::Signal<QString, std::shared_ptr<RovuElementData>> uploadSignal;
    // Command, then design files of the documents folder; the chosen file comes first.
    static inline runtime::Signal<QString, std::vector<QFileInfo>> saveBrowseSignal;

    // savesingal: storage requests.
    static inline const QString SAVE_DATA = QStringLiteral("save data");
    static inline const QString OPEN_LOAD_DIALOG = QStringLiteral("chek saved data");
    static inline const QString OPEN_DATA = QStringLiteral("open data");
    static inline const QString SAVE_BROWSE_DATA = QStringLiteral("save browse data");
    static inline const QString SAVE_TO_WEB_GALLERY = QStringLiteral("save to web to gallerly");
    static inline const QString SAVE_SCREEN_SHOOT = QStringLiteral("save screnn shoot");

    // savesingal: design values recorded for the design file.
    static inline const QString SET_DSP = QStringLiteral("sets dsp");
    // Design keys of the chipboard's, the fibreboard's and the profile's catalogue names, beside
    // their pictures, and of the profile set the door add-ons come from.
    static constexpr const char* DSP_NAME_KEY = "dspName";
    static constexpr const char* DVP_NAME_KEY = "dvpName";
    static constexpr const char* PROFILE_NAME_KEY = "profileName";
    static constexpr const char* PROFILE_SET_KEY = "profileSet";
    static inline const QString SAVE_PROFILE_SET = QStringLiteral("save profile set");
    static inline const QString SET_DVP = QStringLiteral("sets dvp");
    static inline const QString SET_PROFILE = QStringLiteral("sets profile");
    static inline const QString SET_THUMB = QStringLiteral("set thumb");
    static inline const QString SET_X = QStringLiteral("set x");
    static inline const QString SET_Y = QStringLiteral("set y");
    static inline const QString SET_Z = QStringLiteral("set z");
    static inline const QString SAVE_COCOL = QStringLiteral("save cocol");
    static inline const QString SAVE_LEFT = QStringLiteral("save left");
    static inline const QString SAVE_RIGHT = QStringLiteral("save right");
    static inline const QString SAVE_USE_BACK = QStringLiteral("build in back");
    static inline const QString SAVE_BUILD_IN_DOWN = QStringLiteral("build in downs");
    static inline const QString SAVE_BUILD_IN_UP = QStringLiteral("build in ups");
    static inline const QString SAVE_BUILD_IN_LEFT = QStringLiteral("build in left");
    static inline const QString SAVE_BUILD_IN_RIGHT = QStringLiteral("build in right");

    // savesingal: settings values and the settings file.
    static inline const QString SAVE_LANG = QStringLiteral("SAVE_LANGsaaa");
    static inline const QString SAVE_CURENCY = QStringLiteral("svar currnecy");
    static inline const QString SAVE_TILE = QStringLiteral("Save tile");
    static inline const QString SAVE_SETTINGS = QStringLiteral(" save settnigs");

    // savesingal: answers to the interface frame.
    static inline const QString GOT_OPEN_ELEMENT = QStringLiteral("got open element");
    static inline const QString GOT_EMPTY_ELEMENT = QStringLiteral("got empyt elelmetn");
    static inline const QString CLOSE_PANEL = QStringLiteral("close apnel");
    static inline const QString INIT_SCREENSHOOTS_PANEL = QStringLiteral("init scrreensoot panel");
    static inline const QString ADD_NO_DOORS_IMG = QStringLiteral("add no doors img");
    static inline const QString ADD_DOORS_IMG = QStringLiteral("add doors image");
    static inline const QString CLOSE_SCREENSHOOT_PANEL = QStringLiteral("close scrheen shot panel");

    // savesingal: to the settings controller.
    static inline const QString CHANGE_TIPS = QStringLiteral("change tips");

    // complexSignal.
    static inline const QString SET_DATA = QStringLiteral("sedst data");
    static inline const QString SET_PRISTROYKA_LEFT = QStringLiteral("set left p");
    static inline const QString SET_PRISTROYKA_RIGHT = QStringLiteral("set right p");
    static inline const QString RESET_DOORS_VECTOR = QStringLiteral("reset doors");
    static inline const QString SET_DOOR_DATA = QStringLiteral("set doors data");

    // uploadSignal.
    static inline const QString RESET_COCOL = QStringLiteral("res cocol");
    static inline const QString ADD_ROVU_ELEMENT = QStringLiteral("add rovu element");
    static inline const QString ADD_ROVU_LEFT = QStringLiteral("add left pristroyka");
    static inline const QString ADD_ROVU_RIGHT = QStringLiteral("add right prist");
    static inline const QString FIND_PARENTS = QStringLiteral("find parents");
    static inline const QString ADD_DOOR_ELEMENT = QStringLiteral("add door elementd");
    static inline const QString FIND_PARENTS_DOOR = QStringLiteral("find parens for door");

    // saveBrowseSignal.
    static inline const QString GET_OPEN_DIR = QStringLiteral("get open dir");
    static inline const QString FILL_LIST_FILES = QStringLiteral("fill list files");
    static inline const QString FILE_SELECTED = QStringLiteral("file selected");
    static inline const QString ASK_TO_REWRITE = QStringLiteral("ask to rewrite");
    static inline const QString DELETE_FILE = QStringLiteral("delete file");

    // Shares its name, not its text, with VisualSignals::ADD_DOOR.
    static inline const QString ADD_DOOR = QStringLiteral("add new door");

    // Native paths of stored files: under the application's private storage, and under the user's
    // documents folder. The empty text when the folder or file name is not a plain name inside its
    // folder (empty, ".", "..", a separator or a control character), so a typed name can never
    // point elsewhere.
    static QString getFile(const QString& folder, const QString& file);
    static QString getFileSave(const QString& folder, const QString& file);

    // A name typed for a design or a picture: not blank, and only the letters A-Z, a-z, а-я, А-Я,
    // digits and blanks, so it cannot leave its folder or hide an extension.
    static bool isTypedName(const QString& name);

    // The favourite slots, the files, the folders.
    static constexpr int kSlots = 8;
    static inline const QString SLOT_FOLDER = QStringLiteral("save");
    static inline const QString NAMED_FOLDER = QStringLiteral("Zarvik");
    static inline const QString PICTURE_FOLDER = QStringLiteral("Zarvik/gallery");
    static inline const QString SETTINGS_FOLDER = QStringLiteral("settings");
    static inline const QString SETTINGS_FILE = QStringLiteral("settings.txt");
    static inline const QString EXTENSION = QStringLiteral(".zvk");
    static QString slotFileName(int slot) { return "rovu" + QString::number(slot) + EXTENSION; }

    // ---- To look at ----
    const DesignRecord& designRecord() const { return record_; }
    const runtime::amf::Object& savingSettingsStore() const { return *settings_; }
    const std::vector<SlotEntry>& fileArray() const { return fileArray_; }
    // The question whether to replace an existing design or picture, while it is open.
    runtime::ui::Alert* rewriteAlert() const { return rewriteAlert_.get(); }
    // The confirmation of the last save, while it shows.
    runtime::ui::Alert* confirmation() const { return confirmation_.alert(); }

    // Text keys of the confirmations: a favourite slot (its number follows), a named design and a
    // picture (the name follows).
    static inline const QString SAVED_SLOT_KEY = QStringLiteral("saved_slot");
    static inline const QString SAVED_FILE_KEY = QStringLiteral("saved_file");
    static inline const QString SAVED_PICTURE_KEY = QStringLiteral("saved_picture");
    // The text key of what an empty favourite slot chosen for opening says.
    static inline const QString SLOT_EMPTY_KEY = QStringLiteral("slot_empty");
    // A design file or download is being read and decoded; it is replayed in a later turn of the
    // event loop, with the busy sign (its loader alert) up until then.
    bool isOpening() const { return openingBusy_.isBussy(); }
    const BusyTrigger& openingBusy() const { return openingBusy_; }

  private:
    void onSave(const QString& command, const QString& value, const QImage& picture);
    void onComplex(const QString& command, const std::shared_ptr<SchemeDataHolder>& board);
    void onBrowse(const QString& command, const std::vector<QFileInfo>& files);
    void onCount(const QString& command, double value, std::uint32_t);
    void onGallery(const QString& command, const QByteArray& bytes, const QImage&, const QImage&);
    // The design values of savesingal; false for any other command.
    bool recordValue(const QString& command, const QString& value, const QImage& picture);

    // Designs.
    QByteArray saveToByteArray();
    // slot 1..kSlots into the application storage, or slot -1 with a file name into "Zarvik".
    // True when the file was written.
    bool savedata(int slot, const QString& fileName);
    void saveNamed(const QString& typedName);
    void findFiles();
    // A slot's design when it can be opened; otherwise null, reported to analytics.
    std::shared_ptr<runtime::amf::Object> readSlot(const QString& path);
    void openFavorite(const QString& row);
    void loadRovu(const QString& path);
    // What the worker made of a file or a download: the design when its counts can be replayed,
    // otherwise the error number and why.
    struct Opened {
        std::shared_ptr<runtime::amf::Object> design;
        int error = 0;
        QString why;
    };
    // Inflates, decodes and checks the counts; runs on the worker.
    static Opened decodeDesign(QByteArray bytes);
    // Runs work off the interface thread behind the busy sign, then replays what it gave; the
    // design on screen is untouched when that fails, and notice tells the user (a file's or a
    // download's). A later opening takes the place of one still under way.
    void startOpening(std::function<Opened()> work, int notice);
    void finishOpening(Opened opened, int notice);
    // After an opening the live record is the opened file's (its plinth band at the current scale).
    void takeOpenedValues(const runtime::amf::Object& design);
    void updateList();
    void deleteFile(const std::vector<QFileInfo>& files);
    void rewrite(const std::vector<QFileInfo>& files);
    void uploadToGallery();

    // Pictures and settings.
    void saveScreenShoot(const QString& name, const QImage& picture);
    void writePicture(const QString& path, const QImage& picture, const QString& name);
    // Asks whether to replace an existing file; yes runs on the answer yes. A question still open
    // goes without an answer. Without a toolkit nothing is asked and nothing replaced.
    void askToReplace(std::function<void()> yes);
    void saveSettings();

    // The path inside "Zarvik" of a chosen file that lies there and ends in ".zvk"; empty otherwise.
    static QString namedTarget(const std::vector<QFileInfo>& files);
    void reportError(const char* phrase, int number, const QString& message);
    void tellUser(int noticeCode);

    runtime::Analytics& analytics_;
    runtime::ui::Toolkit* toolkit_;
    DesignRecord record_;
    std::shared_ptr<runtime::amf::Object> settings_;
    std::vector<SlotEntry> fileArray_;
    runtime::ObjectRef<runtime::ui::Alert> rewriteAlert_;
    runtime::ScopedConnection rewriteAnswer_;
    SaveConfirmation confirmation_;
    std::shared_ptr<runtime::DelayedCall> pendingUpload_;
    BusyTrigger openingBusy_;
    std::uint64_t openings_ = 0;
    runtime::BackgroundWork worker_;
    runtime::ConnectionList buses_;
};
