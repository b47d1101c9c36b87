/*
 * Turns a gallery reply into a signal; the base handler runs first, so the object is idle again
 * before the body is parsed, even when it is unreadable.
 */
#include "rovu/network/GetOneUserGallery.h"

#include "rovu/network/XmlReply.h"
#include "rovu/signals/NetworkSignals.h"

void GetOneUserGallery::completeHandler(const QByteArray& body) {
    NetworkDataAction::completeHandler(body);
    const std::optional<QDomElement> root = XmlReply::root(body);
    if (!root) {
        return;
    }
    NetworkSignals::networkSignal.dispatch(
        NetworkSignals::UPDATE_GALLERY_DATA, XmlReply::children(*root, QStringLiteral("item")), QImage(),
        root->attribute(QStringLiteral("currency")), root->attribute(QStringLiteral("use_price")));
}
