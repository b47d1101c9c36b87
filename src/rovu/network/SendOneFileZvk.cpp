/*
 * Reports the outcome of a gallery upload on networkSignal: DONE_SENDING_FILE when the server
 * confirms it, otherwise ERROR_SENDING_FILE with a text to show. Each handler calls its base
 * version first, which frees the busy flag, so a listener can already start the next upload.
 */
#include "rovu/network/SendOneFileZvk.h"

#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"

#include <QImage>

void SendOneFileZvk::completeHandler(const QByteArray& body) {
    NetworkDataAction::completeHandler(body);
    // The decoder refuses bytes that are not UTF-8 as well.
    const auto variables = runtime::net::FormVariables::decode(body);
    if (!variables) {
        report(Data::getString(FORMAT_ERROR_KEY));
        return;
    }
    // A reply that decodes but lacks "complete" gets its own message, apart from an undecodable
    // one.
    const std::optional<QString> result = variables->value(QStringLiteral("complete"));
    if (!result) {
        report(Data::getString(RESULT_ERROR_KEY));
        return;
    }
    if (isOne(*result)) {
        NetworkSignals::networkSignal.dispatch(NetworkSignals::DONE_SENDING_FILE, {}, QImage(), QString(),
                                               QString());
        return;
    }
    // The server's own "msg" is preferred; the general refusal text stands in when it sends none.
    report(variables->valueOr(QStringLiteral("msg"), Data::getString(REFUSED_KEY)));
}

void SendOneFileZvk::ioErrorHandler(const runtime::net::HttpFailure& failure) {
    NetworkDataAction::ioErrorHandler(failure);
    report(Data::getString(IO_ERROR_KEY));
}

void SendOneFileZvk::secuErrorHandler(const runtime::net::HttpFailure& failure) {
    NetworkDataAction::secuErrorHandler(failure);
    report(Data::getString(REFUSED_KEY));
}

void SendOneFileZvk::report(const QString& message) {
    NetworkSignals::networkSignal.dispatch(NetworkSignals::ERROR_SENDING_FILE, {}, QImage(), message,
                                           QString());
}
