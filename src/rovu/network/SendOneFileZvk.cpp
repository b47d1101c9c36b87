/*
 * Turns each way a file upload can end into one dispatch on networkSignal. A received body is
 * decoded as form variables and its "complete" value decides the outcome; every path except
 * success goes through report, which sends ERROR_SENDING_FILE with a text. Each handler runs its
 * base class version first.
 */
#include "rovu/network/SendOneFileZvk.h"

#include "rovu/signals/NetworkSignals.h"

#include <QImage>

void SendOneFileZvk::completeHandler(const QByteArray& body) {
    NetworkDataAction::completeHandler(body);
    // The decoder refuses bytes that are not UTF-8 as well.
    const auto variables = runtime::net::FormVariables::decode(body);
    if (!variables) {
        report(FORMAT_ERROR);
        return;
    }
    const std::optional<QString> result = variables->value(QStringLiteral("complete"));
    if (!result) {
        report(RESULT_ERROR);
        return;
    }
    // Success carries no payload, so listeners get the command with an empty list, a null image
    // and empty strings.
    if (isOne(*result)) {
        NetworkSignals::networkSignal.dispatch(NetworkSignals::DONE_SENDING_FILE, {}, QImage(), QString(),
                                               QString());
        return;
    }
    // A decoded refusal shows the server's own words: complete=0&msg=full reports "full", and
    // without msg the text is "error".
    report(variables->valueOr(QStringLiteral("msg"), QStringLiteral("error")));
}

void SendOneFileZvk::ioErrorHandler(const runtime::net::HttpFailure& failure) {
    NetworkDataAction::ioErrorHandler(failure);
    report(IO_ERROR);
}

void SendOneFileZvk::secuErrorHandler(const runtime::net::HttpFailure& failure) {
    NetworkDataAction::secuErrorHandler(failure);
    report(SECURITY_ERROR);
}

void SendOneFileZvk::report(const QString& message) {
    NetworkSignals::networkSignal.dispatch(NetworkSignals::ERROR_SENDING_FILE, {}, QImage(), message,
                                           QString());
}
