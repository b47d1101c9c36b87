/*
 * Posts a name and password as a form and turns the server's form-encoded reply into an Outcome.
 * start() sets both handlers before loading; a completed request goes through read(), a failed one
 * is reported as Unreachable directly.
 */
#include "rovu/network/AccountSignIn.h"

#include "rovu/main/Data.h"
#include "runtime/net/FormVariables.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrl>

void AccountSignIn::start(const QString& name, const QString& password, bool createAccount, Done done) {
    runtime::net::FormVariables form;
    form.set(QStringLiteral("name"), name);
    form.set(QStringLiteral("password"), password);
    form.set(QStringLiteral("action"), createAccount ? QStringLiteral("create") : QStringLiteral("sign_in"));
    // The handlers capture only the caller's callback, by value; read() is static, so neither
    // needs this object.
    loader_.onCompleted([done](const QByteArray& body) { done(read(body)); });
    loader_.onFailed([done](const runtime::net::HttpFailure&) {
        done(Outcome{std::nullopt, Failure::Unreachable, {}});
    });
    loader_.load(runtime::net::HttpRequest::post(QUrl(Data::accountSignIn), form));
}

AccountSignIn::Outcome AccountSignIn::read(const QByteArray& reply) {
    const auto variables = runtime::net::FormVariables::decode(reply);
    // A reply without "complete" is not in this server's format, such as a page from something in
    // between, and counts as no answer.
    if (!variables || !variables->contains(QStringLiteral("complete"))) {
        return {std::nullopt, Failure::Unreachable, {}};
    }
    const QString userId = variables->valueOr(QStringLiteral("userid"));
    bool whole = false;
    // Only the check matters; the number is dropped and the text is passed on. "12" passes, while
    // "", "12a" and "3000000000", which overflows an int, do not.
    userId.toInt(&whole);
    if (variables->valueOr(QStringLiteral("complete")) == QLatin1String("1") && whole) {
        const QJsonObject login{{QStringLiteral("userid"), userId},
                                {QStringLiteral("name1"), variables->valueOr(QStringLiteral("name1"))},
                                {QStringLiteral("name2"), variables->valueOr(QStringLiteral("name2"))}};
        // Success is told by userLogin holding a value; the Failure beside it only fills the
        // field.
        return {QString::fromUtf8(QJsonDocument(login).toJson(QJsonDocument::Compact)), Failure::Refused, {}};
    }
    static const QMap<QString, Failure> kReasons{{QStringLiteral("wrong_password"), Failure::WrongPassword},
                                                 {QStringLiteral("name_taken"), Failure::NameTaken},
                                                 {QStringLiteral("locked"), Failure::Locked},
                                                 {QStringLiteral("invalid"), Failure::Invalid}};
    // A missing or unknown reason becomes Refused. So does "complete=1" with an unusable user id,
    // unless the reply also names a known reason.
    return {std::nullopt, kReasons.value(variables->valueOr(QStringLiteral("reason")), Failure::Refused),
            variables->valueOr(QStringLiteral("msg"))};
}
