/*
 * Publishes the user list from an XML reply; since the base handler frees the object first, a
 * listener may start another request straight from the signal.
 */
#include "rovu/network/GetUsersNetwork.h"

#include "rovu/network/XmlReply.h"
#include "rovu/signals/NetworkSignals.h"

void GetUsersNetwork::completeHandler(const QByteArray& body) {
    NetworkDataAction::completeHandler(body);
    const std::optional<QDomElement> root = XmlReply::root(body);
    if (!root) {
        return;
    }
    NetworkSignals::networkSignal.dispatch(NetworkSignals::UPDATE_USERS_LIST_DATA,
                                           XmlReply::children(*root, QStringLiteral("user")), QImage(),
                                           QString(), QString());
}
