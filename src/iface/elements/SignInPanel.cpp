/*
 * Builds the gallery's sign-in form and carries one attempt from the typed name and password to
 * the login. send() checks the fields and starts the request, answered() shows the failure or
 * passes the server's login text on as a network signal, and loggedIn() closes the panel when a
 * later network signal finds the user logged in. The two action buttons are disabled while an
 * attempt runs, and say() remembers the key of its text so that updateStrings() can show it again
 * in a new language.
 */
#include "iface/elements/SignInPanel.h"

#include "Signals.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/VerticalLayout.h"

#include <QImage>

#include <algorithm>

using namespace runtime::ui;

namespace {

// What the panel says for each failure (text keys).
QString failureKey(AccountSignIn::Failure failure) {
    using F = AccountSignIn::Failure;
    // The cases give text keys, not texts, so that say() can look them up in the language of the
    // moment.
    switch (failure) {
        case F::WrongPassword:
            return QStringLiteral("wrong_password");
        case F::NameTaken:
            return QStringLiteral("name_taken");
        case F::Locked:
            return QStringLiteral("sign_in_locked");
        case F::Invalid:
            return QStringLiteral("sign_in_rules");
        case F::Unreachable:
            return QStringLiteral("server_unreachable");
        case F::Refused:
            break;
    }
    // An empty key makes say() fall back on its second argument, which answered() fills with the
    // server's message.
    return QString();
}

}  // namespace

SignInPanel::SignInPanel()
    : nameInput_(new TextInput),
      passwordInput_(new TextInput),
      message_(new Label),
      signInButton_(new Button),
      createButton_(new Button),
      closeButton_(new Button) {
    auto* panel = new Panel;
    _panel = panel;
    panel->setSize(Data::STAGE_WID, Data::STAGE_HEI);
    // In points, like the rest of the panel (the content scale is already in them).
    constexpr double gap = 10;
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Center);
    layout->setVerticalAlign(VerticalAlign::Top);
    layout->setPadding(gap);
    panel->setLayout(layout);

    // A column about four inches wide, narrower where the screen is; the fields name themselves
    // by their prompts, so that on a phone the buttons stay in view above the on-screen keyboard.
    auto* column = new LayoutGroup;
    auto lines = std::make_shared<VerticalLayout>();
    lines->setGap(gap);
    lines->setHorizontalAlign(HorizontalAlign::Justify);
    column->setLayout(lines);
    // For example, a stage 320 points wide with a DPI of 326 and a scale factor of 2 gives
    // min(300, 652), so the column is 300 wide.
    column->setWidth(std::min(Data::STAGE_WID - 2 * gap, 4 * Data::DPI / Data::SCALE_FACTOR));
    nameInput_->addStyleName(INPUT_STYLE);
    nameInput_->setMaxChars(kNameChars);
    passwordInput_->addStyleName(INPUT_STYLE);
    passwordInput_->setMaxChars(kPasswordChars);
    passwordInput_->setDisplayAsPassword(true);
    message_->addStyleName(MESSAGE_STYLE);
    message_->setWordWrap(true);
    auto* buttons = new LayoutGroup;
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(gap);
    row->setVerticalAlign(VerticalAlign::Justify);
    buttons->setLayout(row);
    signInButton_->addStyleName(SIGN_IN_STYLE);
    for (Button* button : {signInButton_, createButton_}) {
        button->layoutData().percentWidth = 50;
        buttons->addChild(button);
    }
    // The list's type is spelled out because the pointers have different types; the order here is
    // the order from top to bottom.
    for (runtime::DisplayObject* line :
         std::initializer_list<runtime::DisplayObject*>{nameInput_, passwordInput_, message_, buttons}) {
        column->addChild(line);
    }
    panel->addItem(column);
    closeButton_->addStyleName(CLOSE_STYLE);
    panel->header().setRightItems({closeButton_});
    updateStrings();

    connections_ += signInButton_->triggered().add([this] { send(false); });
    connections_ += createButton_->triggered().add([this] { send(true); });
    connections_ += closeButton_->triggered().add(
        [] { IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SIGN_IN, nullptr); });
    connections_ += nameInput_->enterPressed().add([this] { passwordInput_->setFocus(); });
    connections_ += passwordInput_->enterPressed().add([this] { send(false); });
    // A finished login is noticed here and not in answered(), which only dispatches the login and
    // returns.
    connections_ +=
        NetworkSignals::networkSignal.add([this](const QString& command, const QList<QDomElement>&,
                                                 const QImage&, const QString&, const QString&) {
            if (command == NetworkSignals::UPDATE_MY_GALLERY_DATA) {
                loggedIn();
            }
        });
    connections_ += Signals::langugaeUpade.add([this](const QString&, const QString&) { updateStrings(); });
}

SignInPanel::~SignInPanel() {
    // The handlers capture this, so they are disconnected before anything they use goes away.
    connections_.clear();
    // A panel still on the frame belongs to the frame's tree from here on.
    if (Panel* panel = _panel.get(); panel && !panel->parent()) {
        delete panel;
    }
}

void SignInPanel::opened() {
    // The name stays from the last opening; only the password and the message start afresh.
    passwordInput_->setText(QString());
    setWaiting(false);
    say(QString());
}

runtime::DisplayObject* SignInPanel::panel() {
    return _panel.get();
}

QString SignInPanel::message() const {
    return message_->text();
}

void SignInPanel::send(bool createAccount) {
    // Enter in the password field comes here without passing a button, and opened() enables the
    // buttons without asking signIn_, so disabled buttons alone would not keep a second request
    // out.
    if (signIn_.isBusy()) {
        return;
    }
    // Only the name is trimmed: " bob " is sent as "bob", while spaces in a password count as
    // typed, even when it holds nothing else.
    const QString name = nameInput_->text().trimmed();
    const QString password = passwordInput_->text();
    if (name.isEmpty() || password.isEmpty()) {
        say(QStringLiteral("sign_in_empty"));
        return;
    }
    say(QString());
    setWaiting(true);
    signIn_.start(name, password, createAccount,
                  [this](const AccountSignIn::Outcome& outcome) { answered(outcome); });
}

void SignInPanel::answered(const AccountSignIn::Outcome& outcome) {
    // Done before the outcome is looked at, so the buttons come back after a failure and a success
    // alike.
    setWaiting(false);
    if (!outcome.userLogin) {
        // A refusal this program has no text for is shown as the server words it.
        say(failureKey(outcome.failure), outcome.serverMessage);
        return;
    }
    // The login shows its own loader, and its own alert when the server refuses it.
    NetworkSignals::networkSignal.dispatch(NetworkSignals::LOGIN_SUER, {}, QImage(), QString(),
                                           *outcome.userLogin);
}

void SignInPanel::loggedIn() {
    Panel* panel = _panel.get();
    // The signal is not tied to this panel, so it may come while the panel is off the frame or
    // nobody is logged in; then there is nothing to close.
    if (!Data::LOGGED_IN || !panel || !panel->parent()) {
        return;
    }
    passwordInput_->setText(QString());
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SIGN_IN, nullptr);
}

void SignInPanel::say(const QString& key, const QString& otherwise) {
    // Stored even when empty: after a Locked failure the key is "sign_in_locked" and a language
    // change translates it, while after a Refused one it is empty and updateStrings() leaves the
    // server's words alone.
    messageKey_ = key;
    message_->setText(key.isEmpty() ? otherwise : Data::getString(key));
}

void SignInPanel::setWaiting(bool waiting) {
    signInButton_->setEnabled(!waiting);
    createButton_->setEnabled(!waiting);
}

void SignInPanel::updateStrings() {
    if (Panel* panel = _panel.get()) {
        panel->setTitle(Data::getString(QStringLiteral("sign_in_title")));
    }
    nameInput_->setPrompt(Data::getString(QStringLiteral("account_name")));
    passwordInput_->setPrompt(Data::getString(QStringLiteral("account_password")));
    signInButton_->setLabel(Data::getString(QStringLiteral("sign_in")));
    createButton_->setLabel(Data::getString(QStringLiteral("create_account")));
    if (!messageKey_.isEmpty()) {
        message_->setText(Data::getString(messageKey_));
    }
}
