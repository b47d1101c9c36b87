#pragma once

#include "runtime/net/HttpLoader.h"

#include <QString>

#include <functional>
#include <optional>

// The sign-in to the gallery server's own accounts, which the login comes after: a name and a
// password, for an account that exists or for one to create. A success gives the JSON text that
// "user login" carries ("userid", "name1", "name2"); the server also sets its short-lived sign-in
// proof in a cookie, which the program's shared HTTP manager keeps for the login request that
// follows. A failure says why, so that the panel can say it in the user's language.
//
// One request at a time: a new start() drops the one running, whose answer never comes.
class AccountSignIn {
  public:
    enum class Failure {
        WrongPassword,  // or no account of that name
        NameTaken,
        Locked,       // too many wrong passwords for the name just now
        Invalid,      // the name or the password breaks the server's rules
        Unreachable,  // no answer, or not one of this server
        Refused,      // any other refusal; serverMessage says why
    };
    struct Outcome {
        std::optional<QString> userLogin;
        Failure failure = Failure::Refused;
        QString serverMessage;
    };
    using Done = std::function<void(const Outcome&)>;

    void start(const QString& name, const QString& password, bool createAccount, Done done);
    bool isBusy() const { return loader_.isLoading(); }

    // A reply of the server read as an outcome.
    static Outcome read(const QByteArray& reply);

  private:
    runtime::net::HttpLoader loader_;
};
