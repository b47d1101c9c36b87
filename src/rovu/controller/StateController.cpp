/*
 * Turns tab and 3D-mode commands arriving on stateChanger into fixed sequences of dispatches to
 * the visual, data, picker and background signals. The visibility flags link the two handlers:
 * changeTab sets them through setModes, and changeMode3D reads the content flag to decide whether
 * content or doors are hidden. Because of that the result of a 3D toggle depends on the last tab
 * that set the flags.
 */
#include "rovu/controller/StateController.h"

#include "Signals.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/signals/VisualSignals.h"

namespace {

void visual(const QString& command) {
    VisualSignals::signalVisual.dispatch(command, nullptr);
}
void data(const QString& command) {
    Signals::signalData.dispatch(command, 0, 0);
}
void picker(const QString& command) {
    HeaderController::pickerSignal.dispatch(command, QString(), QImage());
}

}  // namespace

StateController::StateController() {
    connection_ = stateChanger.add(this, &StateController::onState);
}

// changeTab and changeMode3D dispatch on the same signal this handler listens to. Their commands
// match neither branch here, so the nested calls fall through and do not recurse.
void StateController::onState(const QString& command, const QString& text, bool flag) {
    if (command == CHANGE_TAB) {
        changeTab(text);
    } else if (command == CHANGE_MODE) {
        changeMode3D(flag);
    }
}

void StateController::setModes(bool content, bool door, bool doorSpace) {
    contentContinerVisibleMode = content;
    doorContinerVisibleMode = door;
    doorContainerSpaceMode = doorSpace;
}

// The reset runs before the tab is looked at, so leaving the final step needs no branch of its
// own. An unknown tab id still gets the reset and a fresh announcement of the unchanged flags.
void StateController::changeTab(const QString& tab) {
    data(Signals::SHOW_ALL_PRYSTROYKI);
    visual(VisualSignals::SHOW_CONTENT_OUTLINE);
    stateChanger.dispatch(CLEAR_FINAL, QString(), false);
    visual(VisualSignals::FINAL_VIEW_DISABLE);

    if (tab == TAB_SIZE || tab == TAB_BUILDIN || tab == TAB_FILL) {
        setModes(true, false, false);
        picker(HeaderController::CLEAR_PICKERS);
    } else if (tab == TAB_MATERIALS) {
        setModes(true, false, false);
        picker(HeaderController::UPDATE_TO_MATERIALS);
    } else if (tab == TAB_DOORS) {
        setModes(false, true, true);
        visual(VisualSignals::HIDE_CONTENT);
        visual(VisualSignals::HIDE_CONTENT_OUTLINE);
        picker(HeaderController::UPDATE_TO_DOORS);
    } else if (tab == TAB_FINAL) {
        // The result step keeps the modes of the step it was entered from.
        data(Signals::HIDE_ALL_PRYSTROYKI);
        picker(HeaderController::CLEAR_PICKERS);
        visual(VisualSignals::SET_SNAPSHOT);
        visual(VisualSignals::FINAL_VIEW);
    }

    // Sent after the branches so that listeners get the new flags. Going from TAB_DOORS to
    // TAB_FINAL sends false, true, true again.
    stateChanger.dispatch(UPDATE_CONTENT_CONTAINER, QString(), contentContinerVisibleMode);
    stateChanger.dispatch(UPDATE_DOOR_CONTAINER, QString(), doorContinerVisibleMode);
    stateChanger.dispatch(UPDATE_DOOR_SPACE, QString(), doorContainerSpaceMode);
}

void StateController::changeMode3D(bool on) {
    mode3D = on;
    stateChanger.dispatch(ALLOW_ROTATION_SHOW_SPACE, QString(), on);
    Signals::backFonSignal.dispatch(on ? Signals::SHOW_FADE_ON : Signals::SHOW_FADE_OFF, QString(), 0, 0,
                                    nullptr);
    // The flag is tested, not the tab: at the final step entered from the doors step it is still
    // false, so the doors are toggled.
    if (contentContinerVisibleMode) {
        if (on) {
            visual(VisualSignals::HIDE_CONTENT);
            visual(VisualSignals::HIDE_CONTENT_OUTLINE);
        } else {
            visual(VisualSignals::SHOW_CONTENT);
            visual(VisualSignals::SHOW_CONTENT_OUTLINE);
            // 3D mode may have been switched on at the doors step, which hid the door dimension
            // lines; they come back with every switch off.
            data(Signals::SHOW_DOOR_OUTLINES);
        }
    } else if (on) {
        visual(VisualSignals::HIDE_DOORS);
        data(Signals::HIDE_DOOR_OUTLINES);
    } else {
        visual(VisualSignals::SHOW_DOORS);
        data(Signals::SHOW_DOOR_OUTLINES);
    }
}
