// The request objects against a scripted server: what each reply becomes (alerts, bus commands,
// the completion operation), busy calls dropped whole, and the login's form and reply.
#include "rovu/network/GetOneUserGallery.h"
#include "rovu/network/NetworkController.h"
#include "rovu/network/SendOneFileZvk.h"
#include "rovu/network/SimpleAction.h"
#include "rovu/network/UserConnector.h"

#include "rovu/main/Data.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/EventLoop.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

namespace {

using runtime::ui::Alert;

// Each test gets its own server and its own listener on the network bus. The listener appends to
// sent and lists together, so the same index in both belongs to the same dispatch.
class RequestObjectsTest : public UiFixture {
  protected:
    RequestObjectsTest() {
        useApplicationTextTable();
        Data::language = "en";
        // A command is recorded with its first string only if that is not empty: "update g data"
        // with "241" becomes "update g data: 241", without one it stays bare. The image and the
        // last string are not recorded.
        connection =
            NetworkSignals::networkSignal.add([this](const QString& command, const QList<QDomElement>& list,
                                                     const QImage&, const QString& first, const QString&) {
                sent << command + (first.isEmpty() ? QString() : ": " + first);
                lists << list;
            });
    }
    // These values are static and outlive the fixture, so a login left by one test would otherwise
    // be seen by the next.
    ~RequestObjectsTest() override {
        Rovu::assets.reset();
        Data::LOGGED_IN = false;
        Data::USER_ID = -1;
        Data::FACEBOOK_ID.clear();
    }

    template <class Action>
    void prepare(Action& action, const QString& path = "/x.php") {
        action.setUrl(server.url(path).toString());
        action.init();
    }
    // Replies come in through the event loop, so it has to run until the busy flag drops. Callers
    // assert on the result, as the checks after it mean nothing while the call is still out.
    bool settle(NetworkDataAction& action) {
        return runUntil([&] { return !action.isBusy.isBussy(); });
    }

    ScriptedHttpServer server;
    runtime::ScopedConnection connection;
    QStringList sent;
    QList<QList<QDomElement>> lists;
};

}  // namespace

TEST_F(RequestObjectsTest, SimpleActionRepliesEndInTheirAlertAndCompletion) {
    const struct {
        const char* name;
        ScriptedHttpServer::Reply reply;
        const char* title;  // of the result alert; null: none
        const char* message;
        // Follows whether the reply could be read, not whether it was good: a refusal and a reply
        // without "complete" still run the completion, the HTML page and the status 500 do not.
        bool completionRuns;
    } cases[] = {
        {"success with a message", ScriptedHttpServer::text("complete=1&msg=Saved+%3Cb%3Enow%3C%2Fb%3E"),
         "Done", "Saved <b>now</b>", true},
        {"success without a message", ScriptedHttpServer::text("complete=1"), nullptr, nullptr, true},
        {"refusal with a message", ScriptedHttpServer::text("complete=0&msg=Not+yours"), "Error", "Not yours",
         true},
        {"refusal without a message", ScriptedHttpServer::text("complete=0"), nullptr, nullptr, true},
        {"no complete", ScriptedHttpServer::text("msg=hello&x=1"), "Error",
         "The server did not report a result", true},
        {"an HTML page", ScriptedHttpServer::text("<html><body>Fatal error: x=1</body></html>"), "Error",
         "The server's answer could not be read", false},
        {"a transport failure", ScriptedHttpServer::text("oops", 500), nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setScript([&c](const ScriptedHttpServer::Request&) { return c.reply; });
        SimpleAction action(&toolkit);
        prepare(action);
        bool ran = false;
        action.setVars();
        action.completeFunc = [&ran] { ran = true; };
        ASSERT_TRUE(action.doAction(true));
        EXPECT_TRUE(action.isBusy.loaderAlert());
        ASSERT_TRUE(settle(action));
        EXPECT_FALSE(action.isBusy.loaderAlert());
        Alert* result = action.isBusy.resultAlert();
        if (c.title) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result->title(), c.title);
            // The message is form-decoded and its markup kept: "Saved+%3Cb%3Enow%3C%2Fb%3E" turns
            // into "Saved <b>now</b>", the plus sign into a space and the escapes into their
            // characters.
            EXPECT_EQ(result->message(), c.message);
            ASSERT_EQ(result->buttons().size(), 1u);
            // The tap closes the alert, so the next check asks the busy object again instead of
            // using the old pointer, which may no longer be valid.
            tap(*result->buttons().front());
            EXPECT_FALSE(action.isBusy.resultAlert());
        } else {
            EXPECT_FALSE(result);
        }
        EXPECT_EQ(ran, c.completionRuns);
    }
}

TEST_F(RequestObjectsTest, ACallWhileBusyIsDroppedWholeAndChangesNothingOfTheCallInFlight) {
    server.setScript(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text("complete=0"); });
    SimpleAction action(nullptr);
    prepare(action);
    QStringList ran;
    action.setVars();
    action.vars().set("id", "1");
    action.completeFunc = [&ran] { ran << "first"; };
    ASSERT_TRUE(action.doAction());
    // The same object is refilled while its first call is still out. The new id and completion
    // must not reach that call: the server gets "id=1" and only "first" is run.
    action.setVars();
    action.vars().set("id", "2");
    action.completeFunc = [&ran] { ran << "second"; };
    EXPECT_FALSE(action.doAction());
    ASSERT_TRUE(settle(action));
    EXPECT_EQ(ran, QStringList{"first"});
    // One request in all shows that the refused call was not sent; its return value alone would
    // not.
    ASSERT_EQ(server.received().size(), 1);
    EXPECT_EQ(server.received().front().body, "id=1");

    // Without a loader alert a reply shows nothing, even with a message.
    server.setScript(
        [](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text("complete=0&msg=x"); });
    action.setVars();
    ASSERT_TRUE(action.doAction(false));
    ASSERT_TRUE(settle(action));
    EXPECT_FALSE(action.isBusy.resultAlert());
}

TEST_F(RequestObjectsTest, UploadRepliesAlwaysEndInAnAnnouncement) {
    const struct {
        ScriptedHttpServer::Reply reply;
        // The text after "error sending: " is the server's msg if there is one, otherwise a fixed
        // text for the kind of failure. A "complete" other than 1 counts as a refusal
        // ("complete=2"), a missing one as no result, and a bad escape (%ZZ) or bytes that are not
        // UTF-8 as unreadable.
        const char* announced;
    } cases[] = {
        {ScriptedHttpServer::text("complete=1"), "done sending file"},
        {ScriptedHttpServer::text("complete=0&msg=Gallery+full"), "error sending: Gallery full"},
        {ScriptedHttpServer::text("complete=2"), "error sending: The server did not accept the file"},
        {ScriptedHttpServer::text("saved=1"), "error sending: The server did not report a result"},
        {ScriptedHttpServer::text("complete=%ZZ"), "error sending: The server's answer could not be read"},
        {ScriptedHttpServer::text("\xFF\xFE=1"), "error sending: The server's answer could not be read"},
        {ScriptedHttpServer::text("gone", 503),
         "error sending: The file could not be sent: the server could not be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        sent.clear();
        server.setScript([&c](const ScriptedHttpServer::Request&) { return c.reply; });
        SendOneFileZvk upload(&toolkit);
        prepare(upload);
        upload.setVars(true, NetworkController::kUploadIdleMs);
        ASSERT_TRUE(upload.doAction());
        // The wait is for the announcement, not for the busy flag, so the check of that flag below
        // shows that the upload is already free once the announcement has been heard.
        ASSERT_TRUE(runUntil([&] { return !sent.isEmpty(); }));
        EXPECT_EQ(sent, QStringList{c.announced});
        EXPECT_FALSE(upload.isBusy.isBussy());
    }
}

TEST_F(RequestObjectsTest, GalleryListsPassOnReadableXmlOnly) {
    const struct {
        QByteArray body;
        QStringList sent;
        int items;
    } cases[] = {
        {R"(<gallery currency="241" use_price="0"><item itemid="1"/><note/><item itemid="2"/></gallery>)",
         {"update g data: 241"},
         2},
        {"<gallery><item itemid='1'/></gallery>", {"update g data"}, 1},
        {"complete=0&msg=no+xml", {}, 0},
    };
    for (const auto& c : cases) {
        sent.clear();
        lists.clear();
        server.setScript(
            [&c](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text(c.body); });
        GetOneUserGallery list(&toolkit);
        prepare(list);
        list.setVars();
        ASSERT_TRUE(list.doAction());
        ASSERT_TRUE(settle(list));
        EXPECT_EQ(sent, c.sent) << c.body.constData();
        // An unreadable body dispatches nothing, so lists is empty and front() must not be called
        // on it.
        EXPECT_EQ(lists.isEmpty() ? 0 : lists.front().size(), c.items);
    }
}

TEST_F(RequestObjectsTest, LoginSendsTheNamesAndAcceptsOnlyAWholeNumberId) {
    Data::userConnector = server.url("/login.php").toString();
    Data::promode = "pro";
    NetworkController controller(&toolkit);
    const struct {
        const char* json;
        // The names are joined with a space even if both are missing: "Ann" and "Lee" give
        // "Ann%20Lee", none gives "%20". The usermode is the promode set above.
        const char* form;  // "" when nothing is sent
        const char* reply;
        bool loggedIn;
        // -1 stands for no user. The reply's id must be a whole number, so "9.5" logs nobody in
        // although complete is 1.
        int userId;
        const char* facebookId;
    } cases[] = {
        {R"({"name1": "Anna"})", "", "", false, -1, ""},
        {"not json", "", "", false, -1, ""},
        {R"({"userid": 7})", "userid=7&usermode=pro&fbname=%20", "complete=1&userid=7", true, 7, ""},
        {R"({"userid": "8", "name1": "Ann", "name2": "Lee"})", "userid=8&usermode=pro&fbname=Ann%20Lee",
         "complete=1&userid=8&facebook_id=fb+8", true, 8, "fb 8"},
        {R"({"userid": "9"})", "userid=9&usermode=pro&fbname=%20", "complete=1&userid=9.5", false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Data::LOGGED_IN = false;
        Data::USER_ID = -1;
        Data::FACEBOOK_ID.clear();
        sent.clear();
        // The server keeps the requests of earlier cases, so nothing sent shows as an unchanged
        // count, not as zero.
        const qsizetype before = server.received().size();
        server.setScript(
            [&c](const ScriptedHttpServer::Request&) { return ScriptedHttpServer::text(c.reply); });
        NetworkSignals::networkSignal.dispatch(NetworkSignals::LOGIN_SUER, {}, QImage(), QString(), c.json);
        if (QByteArray(c.form).isEmpty()) {
            EXPECT_FALSE(controller.userConnector.isBusy.isBussy());
            EXPECT_EQ(server.received().size(), before);
            continue;
        }
        ASSERT_TRUE(settle(controller.userConnector));
        EXPECT_EQ(server.received().last().body, c.form);
        EXPECT_EQ(Data::LOGGED_IN, c.loggedIn);
        EXPECT_EQ(Data::USER_ID, c.userId);
        EXPECT_EQ(Data::FACEBOOK_ID, c.facebookId);
        // The fixture's listener also hears the login command dispatched above, so the list is
        // searched and not compared whole.
        EXPECT_EQ(sent.contains("update my gallery data"), c.loggedIn);
        Alert* result = controller.userConnector.isBusy.resultAlert();
        // An accepted login leaves no open alert; a closed one still held by the connector counts
        // as none.
        EXPECT_EQ(result && result->isOpen() ? result->message() : QString(),
                  c.loggedIn ? QString() : QString("The server did not report a result"));
    }
    // The fixture's destructor does not reset the mode, so it is done here for the tests that
    // follow.
    Data::setMode(Data::WEB);
}
