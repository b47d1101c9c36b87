/*
 * Turns a URL-encoded reply into one title and one message, hands both to isBusy.free and then
 * runs the caller's function. A subclass joins in through completeAdditioanalAction, asked only
 * once the reply counts as a success.
 */
#include "rovu/network/SimpleAction.h"

#include "rovu/main/Data.h"

void SimpleAction::completeHandler(const QByteArray& body) {
    std::function<void()> complete = takeCompleteFunc();
    const auto variables = runtime::net::FormVariables::decode(body);
    if (!variables) {
        isBusy.free(Data::getString(QStringLiteral("errors")), Data::getString(DATA_ERROR_KEY));
        return;
    }
    QString title = Data::getString(QStringLiteral("done"));
    QString message;
    const std::optional<QString> result = variables->value(QStringLiteral("complete"));
    const std::optional<QString> msg = variables->value(QStringLiteral("msg"));
    if (!result) {
        title = Data::getString(QStringLiteral("errors"));
        message = Data::getString(RESULT_ERROR_KEY);
    } else {
        if (isOne(*result)) {
            message = msg.value_or(QString());
            // The hook's text replaces msg: in UserConnector, complete=1 with userid=abc ends
            // under the error title.
            const QString problem = completeAdditioanalAction(*variables);
            if (!problem.isEmpty()) {
                title = Data::getString(QStringLiteral("errors"));
                message = problem;
            }
        } else if (msg) {
            title = Data::getString(QStringLiteral("errors"));
            message = *msg;
        }
    }
    isBusy.free(title, message);
    // Runs last, after the result is handed over; calling an empty std::function would throw,
    // hence the test.
    if (complete) {
        complete();
    }
}

QString SimpleAction::completeAdditioanalAction(const runtime::net::FormVariables&) {
    return QString();
}
