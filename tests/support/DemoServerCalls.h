#pragma once

#include "runtime/net/FormVariables.h"
#include "support/DemoServer.h"
#include "support/RawHttp.h"

#include <QString>

// The demo server's form calls written out over RawHttp, with the cookies a test hands on itself:
// for tests of the server, which look at every status, header and cookie.
namespace demo {

// The reply's variables (none when it is not a form).
inline runtime::net::FormVariables formOf(const RawHttp::Reply& reply) {
    return runtime::net::FormVariables::decode(reply.body).value_or(runtime::net::FormVariables());
}

// "name=value" of the cookie the reply sets, or "".
inline QByteArray cookieOf(const RawHttp::Reply& reply) {
    return reply.header("Set-Cookie").split(';').first();
}

inline RawHttp::Reply post(const DemoServer& server, const QByteArray& path,
                           const runtime::net::FormVariables& form, const QByteArray& cookie = {}) {
    return RawHttp::exchange(
        server.base(),
        RawHttp::form(path, form.encode(),
                      cookie.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{"Cookie: " + cookie}));
}

// The sign-in (or, with createAccount, a new account), which sets the sign-in proof.
inline RawHttp::Reply signIn(const DemoServer& server, const QString& name, const QString& password,
                             bool createAccount = false) {
    runtime::net::FormVariables form;
    form.set("name", name);
    form.set("password", password);
    form.set("action", createAccount ? "create" : "sign_in");
    return post(server, "swf_act/sign_in.php", form);
}

// The login for that user id with that cookie (a sign-in proof), which sets the session cookie.
inline RawHttp::Reply login(const DemoServer& server, const QString& userId, const QByteArray& cookie) {
    runtime::net::FormVariables form;
    form.set("userid", userId);
    form.set("usermode", "free");
    form.set("fbname", "Someone ");
    return post(server, "swf_act/user_connector.php", form, cookie);
}

// A signed-in, logged-in user: the session cookie and the id; no cookie when either was refused.
struct Session {
    QByteArray cookie;
    int userId = 0;
};

inline Session logIn(const DemoServer& server, const QString& name, const QString& password,
                     bool createAccount = false) {
    const RawHttp::Reply signedIn = signIn(server, name, password, createAccount);
    const QString userId = formOf(signedIn).valueOr("userid");
    const RawHttp::Reply session = login(server, userId, cookieOf(signedIn));
    return {formOf(session).valueOr("complete") == "1" ? cookieOf(session) : QByteArray(), userId.toInt()};
}

}  // namespace demo
