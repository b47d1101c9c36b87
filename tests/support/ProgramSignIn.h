#pragma once

#include "rovu/network/AccountSignIn.h"
#include "support/EventLoop.h"

#include <QString>

#include <optional>

// Signs in on the server at Data's addresses through the program's own account sign-in, as the
// sign-in panel does, so that the server's sign-in proof lands in the cookies the program's
// requests share. Gives the text "user login" then carries, or nullopt when the sign-in failed.
// For tests of what follows a sign-in; the sign-in by touch is tested through the panel.
inline std::optional<QString> signInThroughProgram(const QString& name, const QString& password,
                                                   bool createAccount = false) {
    AccountSignIn signIn;
    std::optional<AccountSignIn::Outcome> outcome;
    signIn.start(name, password, createAccount, [&outcome](const AccountSignIn::Outcome& o) { outcome = o; });
    runUntil([&outcome] { return outcome.has_value(); });
    return outcome ? outcome->userLogin : std::nullopt;
}
