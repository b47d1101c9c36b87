#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/signal/Signal.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

// Design storage. For now only its buses and command texts, so that every component can talk to it;
// the storage itself (favourite slots, named files, settings file, pictures) is added to this class
// later.
class SaveOpenController {
  public:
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
};
