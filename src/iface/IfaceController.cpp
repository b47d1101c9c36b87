#include "iface/IfaceController.h"

#include "Signals.h"
#include "iface/IfaceMain.h"
#include "rovu/signals/VisualSignals.h"

IfaceController::IfaceController() {
    auto* frame = new IfaceMain;
    frame_ = frame;
    VisualSignals::signalVisual.dispatch(Signals::IFACE_ADD, frame);
}

IfaceController::~IfaceController() {
    // Without a layer stack to take it the frame stayed this controller's.
    if (IfaceMain* frame = frame_.get(); frame && !frame->parent()) {
        delete frame;
    }
}
