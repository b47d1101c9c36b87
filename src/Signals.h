#pragma once

#include "rovu/signals/BusTypes.h"
#include "runtime/display/Texture.h"
#include "runtime/signal/Signal.h"

#include <QString>

#include <memory>

// The general buses: design sizes and editing tools, dragging, catalogue materials for the 3D view,
// the background picture and the language. Command texts are matched letter for letter, so their
// odd spellings are part of the protocol.
class Signals {
  public:
    Signals() = delete;

    // Command, then two numbers (lengths in millimetres unless a command says otherwise).
    static inline runtime::Signal<QString, double, double> signalData;
    // Command, then the member being dragged (null when a drag stops).
    static inline runtime::Signal<QString, std::shared_ptr<SchemeElement>> moveSignal;
    // Command, then the catalogue row whose picture the 3D view should load.
    static inline runtime::Signal<QString, std::shared_ptr<ListItem>> visualCustom;
    // Command, text, two numbers and a texture for the background picture.
    static inline runtime::Signal<QString, QString, double, double, runtime::TexturePtr> backFonSignal;
    // Command ("change lang"), then an empty text.
    static inline runtime::Signal<QString, QString> langugaeUpade;

    // signalData: carcass sizes and plinth.
    static inline const QString DATA_NEW_ROVU = QStringLiteral("draw new rovu");
    static inline const QString DATA_NEW_ROVU_DEPTH = QStringLiteral("Rovu depth changed");
    static inline const QString DATA_SET_COCOL_AND_KOEF = QStringLiteral("new cocol hei");
    static inline const QString DATA_SET_COCOL = QStringLiteral("set cocol valuee");

    // signalData: carcass tools.
    static inline const QString DATA_ADD_HORYZONTAL = QStringLiteral("add elemetn");
    static inline const QString DATA_ADD_VERTICAL = QStringLiteral("add vertiacal");
    static inline const QString DATA_ADD_VESHALKA = QStringLiteral("add veshalka");
    static inline const QString DATA_ADD_YACHIK = QStringLiteral("add yachik");

    // signalData: side extensions.
    static inline const QString ADD_PRISTROYKA_LEFT = QStringLiteral("add pristoyka left");
    static inline const QString ADD_PRISTROYKA_RIGHT = QStringLiteral("add pristroyka right");
    static inline const QString REMOVE_PRISTROYKA_LEFT = QStringLiteral("remove pristroyka left");
    static inline const QString REMOVE_PRISTROYKA_RIGHT = QStringLiteral("remove pristroyka right");
    static inline const QString DATA_LEFT_PRISTROYKA = QStringLiteral("change left pristroyka");
    static inline const QString DATA_RIGHT_PRISTROYKA = QStringLiteral("change right prist");
    static inline const QString SET_LEFT_ROUND = QStringLiteral("set left rounds");
    static inline const QString SET_LEFT_KVADRA = QStringLiteral("set kvadra");
    static inline const QString SET_RIGHT_ROUND = QStringLiteral("set right rounds");
    static inline const QString SET_RIGHT_KVADRA = QStringLiteral("set right kvadra");
    static inline const QString HIDE_ALL_PRYSTROYKI = QStringLiteral("hide pristroyke");
    static inline const QString SHOW_ALL_PRYSTROYKI = QStringLiteral("show pristroyki");
    static inline const QString CLEAR_ROVU = QStringLiteral("clear rovu");

    // signalData: doors.
    static inline const QString DOOR_DATA_NEW_ROVU_SIZE = QStringLiteral("new door frame");
    static inline const QString DOOR_CREATE = QStringLiteral("create new doors");
    static inline const QString UPDLOADED_DOORS_NUM = QStringLiteral("update doors num");
    static inline const QString UPDLOADED_DOORS_NEW_DOOR = QStringLiteral("new door num upldaed");
    static inline const QString DATA_ADD_VERTICAL_DOOR = QStringLiteral("add vert door");
    static inline const QString DATA_ADD_HORYZONTAL_DOOR = QStringLiteral("Add door horyz");
    static inline const QString MOVE_DOOR = QStringLiteral("move door");
    static inline const QString UPDATE_SUM_DOORS = QStringLiteral("update summa for doors");
    static inline const QString HIDE_DOOR_OUTLINES = QStringLiteral("hide door outlines");
    static inline const QString SHOW_DOOR_OUTLINES = QStringLiteral("SHOW door outlines");

    // signalData: interface frame.
    static inline const QString CLEAR_IFACE_LIST = QStringLiteral("clear iface list");
    static inline const QString NAVIGATE_TO_FIRST = QStringLiteral("navigate to first");
    static inline const QString SET_3D_MODE_DISABLED = QStringLiteral("set 3d mode disabled");
    static inline const QString SHOW_SAVING_PANEL = QStringLiteral("show saving apnel");
    static inline const QString UPDATE_BAR = QStringLiteral("updae progress bar");

    // moveSignal.
    static inline const QString MOVESIGNAL_START_DRAG = QStringLiteral("begins dragg");
    static inline const QString MOVESIGNAL_STOP_DRAG = QStringLiteral("stop dragg");
    static inline const QString MOVESIGNAL_START_DRAG_DOOR = QStringLiteral("Strat drag door");
    static inline const QString MOVESIGNAL_STOP_DRAG_DOOR = QStringLiteral("Stop drag door2");
    static inline const QString EXIT_FROM_DRAG_AREA = QStringLiteral("exit from drag area");

    // visualCustom.
    static inline const QString CHANGE_MATERIAL = QStringLiteral("change mat");
    static inline const QString CHANGE_DVP_MATERIAL = QStringLiteral("change dvp material");
    static inline const QString CHANGE_MATERIAL_DOOR = QStringLiteral("change mat of door");
    static inline const QString CHANGE_MATERIAL_PROFILE = QStringLiteral("change profile material");

    // backFonSignal.
    static inline const QString SET_START_FON = QStringLiteral("set start fonsss");
    static inline const QString SET_SCHEME_ON = QStringLiteral("set sheme");
    static inline const QString SET_SCHEME_OFF = QStringLiteral("set off");
    static inline const QString SHOW_FADE_ON = QStringLiteral("show fade on");
    static inline const QString SHOW_FADE_OFF = QStringLiteral("show fade off");
    static inline const QString SET_FON_BACK_UPLOADED = QStringLiteral("set back uploaded");
    static inline const QString SET_FON_BACK_NET = QStringLiteral("set from net");
    static inline const QString CHANGE_POS = QStringLiteral("position change");
    static inline const QString CHANGE_SCALE = QStringLiteral("change scale");

    // langugaeUpade.
    static inline const QString CHANGE_LANG = QStringLiteral("change lang");

    // Sent on VisualSignals::signalVisual: the interface frame into the top layer.
    static inline const QString IFACE_ADD = QStringLiteral("add_iface");

    // Sent on SpaceSignals::visualizer3DSignal: door panel meshes.
    static inline const QString ADD_DOOR_PLANE_SPACE = QStringLiteral("add plane space");
    static inline const QString REMOVE_PLANE_SPACE = QStringLiteral("remove plane spcae");
    static inline const QString SET_DOOR_MIRROR = QStringLiteral("set door mirror");
};
