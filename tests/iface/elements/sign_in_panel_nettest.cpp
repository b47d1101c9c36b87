// The sign-in panel in the interface frame against the demo server: what it says for each refusal
// and for a server out of reach, in the language of the moment; a sign-in that succeeds hands the
// server's text to "user login" and the panel closes once the login is done. The server client is
// not there: the test reads "user login" on the bus and answers as the login does.
#include "iface/elements/SignInPanel.h"

#include "Signals.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/ui/Panel.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class SignInPanelTest : public IfaceFixture {
  protected:
    SignInPanelTest() {
        server.setAsServerBase();
        Data::setMode(Data::WEB);
        IfaceMain::HostedPanels panels;
        auto owned = std::make_unique<SignInPanel>();
        signIn = owned.get();
        panels.signIn = std::move(owned);
        frame = add(new IfaceMain({}, std::move(panels)));
        connections +=
            NetworkSignals::networkSignal.add([this](const QString& command, const QList<QDomElement>&,
                                                     const QImage&, const QString&, const QString& url) {
                if (command == NetworkSignals::LOGIN_SUER) {
                    logins << url;
                }
            });
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SIGN_IN, nullptr);
        toolkit.validate();
    }
    ~SignInPanelTest() override {
        connections.clear();
        Data::LOGGED_IN = false;
        Data::language = QStringLiteral("en");
    }

    bool shown() const { return signIn->panel()->parent() == frame; }
    // Types the name and the password, presses the button and waits for what the panel says.
    QString attempt(const QString& name, const QString& password, runtime::ui::Button& button) {
        replace(signIn->nameInput(), name);
        replace(signIn->passwordInput(), password);
        press(button);
        runUntil([&] { return signIn->signInButton().isEnabled() && signIn->createButton().isEnabled(); });
        return signIn->message();
    }

    DemoServer server;
    SignInPanel* signIn = nullptr;
    IfaceMain* frame = nullptr;
    QStringList logins;
    runtime::ConnectionList connections;
};

}  // namespace

TEST_F(SignInPanelTest, SaysWhyASignInFailedInTheLanguageOfTheMoment) {
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(shown());
    auto& signInButton = signIn->signInButton();
    auto& createButton = signIn->createButton();
    const struct {
        const char* name;
        const char* password;
        runtime::ui::Button* button;
        const char* key;
    } cases[] = {
        {"Anna", "not-her-password", &signInButton, "wrong_password"},
        {"Nobody", "anna-demo", &signInButton, "wrong_password"},
        {"anna", "some-secret", &createButton, "name_taken"},
        {"Eve", "short", &createButton, "sign_in_rules"},
        {"", "anna-demo", &signInButton, "sign_in_empty"},
        {"Anna", "", &createButton, "sign_in_empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.password);
        EXPECT_EQ(attempt(c.name, c.password, *c.button), Data::getString(c.key));
        EXPECT_TRUE(shown());
    }
    // Said again in Russian when the language changes.
    Data::language = QStringLiteral("ru");
    Signals::langugaeUpade.dispatch(Signals::CHANGE_LANG, QString());
    EXPECT_EQ(signIn->message(), QStringLiteral("Введите имя и пароль."));
    EXPECT_EQ(signIn->createButton().label(), QStringLiteral("Создать учётную запись"));

    Data::accountSignIn = QStringLiteral("http://127.0.0.1:1/swf_act/sign_in.php");
    EXPECT_EQ(attempt("Anna", "anna-demo", signInButton), Data::getString("server_unreachable"));
    EXPECT_TRUE(logins.isEmpty()) << "no failure leads to a login";
}

TEST_F(SignInPanelTest, ASignInHandsTheServersTextToTheLoginAndClosesOnceLoggedIn) {
    ASSERT_TRUE(server.isRunning());
    replace(signIn->nameInput(), "Boris");
    replace(signIn->passwordInput(), "boris-demo");
    // Enter in the password signs in, as the button does.
    QTest::keyClick(&signIn->passwordInput().editor(), Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !logins.isEmpty(); }));
    const QJsonObject login = QJsonDocument::fromJson(logins.front().toUtf8()).object();
    EXPECT_EQ(login["userid"].toString(), "102");
    EXPECT_EQ(login["name1"].toString(), "Boris");
    EXPECT_TRUE(login.contains("name2"));
    EXPECT_EQ(signIn->message(), "");
    EXPECT_TRUE(shown()) << "open until the login is done";

    // A reload of the own gallery that is not a login's leaves it open.
    NetworkSignals::networkSignal.dispatch(NetworkSignals::UPDATE_MY_GALLERY_DATA, {}, QImage(), QString(),
                                           QString());
    EXPECT_TRUE(shown());
    Data::LOGGED_IN = true;
    NetworkSignals::networkSignal.dispatch(NetworkSignals::UPDATE_MY_GALLERY_DATA, {}, QImage(), QString(),
                                           QString());
    EXPECT_FALSE(shown());
    EXPECT_EQ(signIn->passwordInput().text(), "") << "the password is not kept";

    // Opened again, it starts without a message; the close button closes it.
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SIGN_IN, nullptr);
    ASSERT_TRUE(shown());
    press(signIn->closeButton());
    EXPECT_FALSE(shown());
}
