#pragma once

#include "iface/IfaceMain.h"
#include "rovu/signals/VisualSignals.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/signal/Signal.h"

#include <QString>

// The interface frame, as the start-up hands it to the layer stack (again at every start).
class FrameCatcher {
  public:
    FrameCatcher() {
        watch_ =
            VisualSignals::signalVisual.add([this](const QString& command, runtime::DisplayObject* object) {
                if (command == QStringLiteral("add_iface")) {
                    frame = dynamic_cast<IfaceMain*>(object);
                }
            });
    }
    IfaceMain* frame = nullptr;

  private:
    runtime::ScopedConnection watch_;
};
