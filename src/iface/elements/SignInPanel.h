#pragma once

#include "iface/HostedSignIn.h"
#include "rovu/network/AccountSignIn.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QString>

namespace runtime::ui {
class Button;
class Label;
class Panel;
class TextInput;
}  // namespace runtime::ui

// The full-screen panel in which the user signs in to the gallery, or creates an account: the
// name, the password (shown as dots), a line that says in the current language what went wrong (a
// wrong password, a name taken, a server out of reach), and "Sign in" and "Create an account" side
// by side. All of it stands at the top, where the on-screen keyboard leaves it in view; Enter in the
// name goes on to the password, Enter in the password signs in.
//
// A sign-in that succeeds sends "user login" with the server's text, so the login runs as from any
// sign-in; once it has logged the user in ("update my gallery data" with LOGGED_IN of Data) the
// panel closes with "close sign in", and whatever waited for the sign-in goes on. The close button
// closes it without signing in. Nothing is kept between runs: the program starts signed out.
//
// Built once and kept for the whole run; the frame shows and takes away its panel.
class SignInPanel : public HostedSignIn {
  public:
    static inline const QString INPUT_STYLE = QStringLiteral("text inputing all");
    static inline const QString SIGN_IN_STYLE = QStringLiteral("blue btn");
    static inline const QString CLOSE_STYLE = QStringLiteral("close btn");
    static inline const QString MESSAGE_STYLE = QStringLiteral("dark label");
    static constexpr int kNameChars = 40;
    static constexpr int kPasswordChars = 200;

    SignInPanel();
    ~SignInPanel() override;
    SignInPanel(const SignInPanel&) = delete;
    SignInPanel& operator=(const SignInPanel&) = delete;

    void opened() override;
    runtime::DisplayObject* panel() override;

    // The panel's parts, for tests.
    runtime::ui::TextInput& nameInput() const { return *nameInput_; }
    runtime::ui::TextInput& passwordInput() const { return *passwordInput_; }
    runtime::ui::Button& signInButton() const { return *signInButton_; }
    runtime::ui::Button& createButton() const { return *createButton_; }
    runtime::ui::Button& closeButton() const { return *closeButton_; }
    // What the panel says ("" when nothing).
    QString message() const;

  private:
    void send(bool createAccount);
    void answered(const AccountSignIn::Outcome& outcome);
    void loggedIn();
    // Says the text of that key, or the text given when there is no key.
    void say(const QString& key, const QString& otherwise = QString());
    void setWaiting(bool waiting);
    void updateStrings();

    runtime::ObjectRef<runtime::ui::Panel> _panel;
    runtime::ui::TextInput* nameInput_;
    runtime::ui::TextInput* passwordInput_;
    runtime::ui::Label* message_;
    runtime::ui::Button* signInButton_;
    runtime::ui::Button* createButton_;
    runtime::ui::Button* closeButton_;
    AccountSignIn signIn_;
    // The text key of what the panel says, so a change of language says it again.
    QString messageKey_;
    runtime::ConnectionList connections_;
};
