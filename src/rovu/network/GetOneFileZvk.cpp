/*
 * Hands a downloaded design on and closes the gallery panel; an empty body stops after the base
 * handler, so the object is freed but the panel stays.
 */
#include "rovu/network/GetOneFileZvk.h"

#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"

#include <QImage>

void GetOneFileZvk::completeHandler(const QByteArray& body) {
    NetworkDataAction::completeHandler(body);
    if (body.isEmpty()) {
        return;
    }
    NetworkSignals::netoworGallerySignal.dispatch(NetworkSignals::LOADED_ONE_FILE_COMPLETE, body, QImage(),
                                                  QImage());
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr);
}
