/*
 * Keeps the current name and picture of four materials and shows them in pairs through two reused
 * pickers. Everything arrives as commands on pickerSignal: a change is stored first, then passed
 * on to a picker only if that picker is showing the material. The step commands choose the pair,
 * so a choice made while its material is off screen appears when its step is next shown.
 */
#include "rovu/controller/HeaderController.h"

#include "iface/elements/HeaderElement.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/Button.h"

HeaderController::HeaderController()
    : first_(std::make_unique<HeaderElement>()), second_(std::make_unique<HeaderElement>()) {
    connection_ = pickerSignal.add(this, &HeaderController::onPicker);
}

// Defaulted here, where HeaderElement is a complete type, because unique_ptr needs that to delete
// it.
HeaderController::~HeaderController() = default;

void HeaderController::onPicker(const QString& command, const QString& name, const QImage& picture) {
    if (command == CHANGE_DSP_NAME) {
        setName(dsp_, name);
        // Goes out on the signal this method listens to, so a branch added here for this command
        // would run nested inside this one.
        pickerSignal.dispatch(UPDATE_DSP_FINAL, dsp_.elementName, QImage());
    } else if (command == CHANGE_DSP_MATERIAL) {
        setPicture(dsp_, picture);
    } else if (command == CHANGE_DVP_NAME) {
        // At once, like the chipboard's: the texts must name the fibreboard chosen even when its
        // picture never arrives or arrives after the last price.
        setName(dvp_, name);
        pickerSignal.dispatch(UPDATE_DVP_FINAL, dvp_.elementName, QImage());
    } else if (command == CHANGE_DVP_MATERIAL) {
        // Repeats the stored name; the image argument stays empty, so listeners do not get the
        // picture from this signal.
        pickerSignal.dispatch(UPDATE_DVP_FINAL, dvp_.elementName, QImage());
        setPicture(dvp_, picture);
    } else if (command == CHANGE_DOOR_NAME) {
        setName(door_, name);
    } else if (command == CHANGE_DOOR_MATERIAL) {
        setPicture(door_, picture);
    } else if (command == CHANGE_PROFILE_NAME) {
        setName(profile_, name);
    } else if (command == CHANGE_PROFILE_MATERIAL) {
        setPicture(profile_, picture);
    } else if (command == UPDATE_TO_MATERIALS) {
        showPickers(dsp_, dvp_);
    } else if (command == UPDATE_TO_DOORS) {
        showPickers(door_, profile_);
    } else if (command == CLEAR_PICKERS) {
        removePickers();
    }
}

void HeaderController::setName(ElementData& data, const QString& name) {
    data.elementName = name;
    refresh(data);
}

void HeaderController::setPicture(ElementData& data, const QImage& picture) {
    data.elementTexture = picture;
    refresh(data);
}

// Matches by address, so two materials with equal names stay distinct.
void HeaderController::refresh(const ElementData& data) {
    // Only the step decides what a picker shows; a material's news reaches the picker showing it.
    if (firstShows_ == &data) {
        first_->setData(data);
    }
    if (secondShows_ == &data) {
        second_->setData(data);
    }
}

// Leaves firstShows_ and secondShows_ set, so later changes still reach the removed pickers.
void HeaderController::removePickers() {
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_PICKER, first_->visual());
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_PICKER, second_->visual());
}

// Keeps the addresses of both arguments, so they must be members that outlive the display, never
// temporaries.
void HeaderController::showPickers(const ElementData& first, const ElementData& second) {
    removePickers();
    firstShows_ = &first;
    secondShows_ = &second;
    first_->setData(first);
    second_->setData(second);
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_PICKER, first_->visual());
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_PICKER, second_->visual());
}
