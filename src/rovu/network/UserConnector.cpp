/*
 * Adds the login step to a successful reply: it checks the id, stores the login in Data and then
 * signals for the gallery.
 */
#include "rovu/network/UserConnector.h"

#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"

QString UserConnector::completeAdditioanalAction(const runtime::net::FormVariables& variables) {
    const std::optional<QString> userId = variables.value(QStringLiteral("userid"));
    if (!userId) {
        return QString();
    }
    bool whole = false;
    const int id = userId->toInt(&whole);
    // Checked before any write, so a refused id such as "12a" leaves Data as it was.
    if (!whole) {
        return Data::getString(RESULT_ERROR_KEY);
    }
    Data::USER_ID = id;
    Data::FACEBOOK_ID = variables.valueOr(QStringLiteral("facebook_id"));
    Data::LOGGED_IN = true;
    NetworkSignals::networkSignal.dispatch(NetworkSignals::UPDATE_MY_GALLERY_DATA, {}, QImage(), QString(),
                                           QString());
    return QString();
}
