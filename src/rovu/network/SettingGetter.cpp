/*
 * Packs three optional settings from a successful reply into one DOM element and dispatches it
 * before the base class reports the result.
 */
#include "rovu/network/SettingGetter.h"

#include "rovu/signals/NetworkSignals.h"

#include <QDomDocument>

QString SettingGetter::completeAdditioanalAction(const runtime::net::FormVariables& variables) {
    QDomDocument document;
    QDomElement item = document.createElement(QStringLiteral("item"));
    document.appendChild(item);
    for (const char* name : {"currency", "user_name", "use_price"}) {
        // A variable missing from the reply leaves its attribute unset, which differs from an
        // empty one.
        if (const auto value = variables.value(QLatin1String(name))) {
            item.setAttribute(QLatin1String(name), *value);
        }
    }
    NetworkSignals::networkSignal.dispatch(NetworkSignals::GOT_UPDATE_SETTINGS, {item}, QImage(), QString(),
                                           QString());
    return QString();
}
