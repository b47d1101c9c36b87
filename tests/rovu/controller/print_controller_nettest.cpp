// The order: what the order script receives, the waiting picture while it is sent, and the one
// alert each reply or failure ends in.
#include "rovu/controller/PrintController.h"

#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/display/Image.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"
#include "support/PdfReader.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QTcpServer>

namespace {

using runtime::ui::Alert;

// Serves both as the catalogue's address in the set-up and as the value expected back in the
// order's ordermail field.
const QString kDemoOrderMail = QStringLiteral("orders@zarvik-demo.test");

// The order commands carry text at most, so the display object of the signal is null here.
void send(const QString& command, const QString& text = QString()) {
    PrinrtSignals::printSignal.dispatch(command, nullptr, text);
}

// Gives each test a controller that already holds a cost text and a PDF, so that a test only has
// to choose the server and send an order. The controller is a member and so is built before the
// constructor's body runs: it is there to hear the commands sent from that body.
class OrderTest : public UiFixture {
  protected:
    OrderTest() {
        QImage picture(240, 168, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkCyan);
        useApplicationTextTable();
        // Filed under the key the controller itself names, before the first order has to show the
        // picture.
        Rovu::assets->addTexture(PrintController::WAITING_PICTURE, runtime::Texture::fromImage(picture));
        Data::ORDER_MAIL = kDemoOrderMail;
        // The result step as the final view builds it.
        send(PrinrtSignals::SET_FINAL_STRING, QStringLiteral("Итого: 4.50 м², 1200 ₴"));
        // Sent after the cost text, so that the document is generated with it. The tests compare
        // what the server kept with the controller's finalText() and pdf().
        send(PrinrtSignals::GENERATE_PDF);
    }
    // The assets and the Data fields are static and would carry over into the next test. The body
    // runs while the controller and toolkit still exist.
    ~OrderTest() override {
        Rovu::assets.reset();
        Data::ORDER_MAIL.clear();
        Data::order2.clear();
    }

    // The order form's four commands.
    void order(const QString& name, const QString& mail, const QString& phone) {
        // The order command goes last, once all three details are in. Each is sent every time,
        // even when empty, so a value from an earlier order is replaced.
        send(PrinrtSignals::PRINT_SEND_NAME, name);
        send(PrinrtSignals::PRINT_SEND_MAIL, mail);
        send(PrinrtSignals::PRINT_SEND_PHONE, phone);
        send(PrinrtSignals::PRINT_SEND_ORDER);
    }

    // Runs until the reply or failure has arrived; the alert it ended in, which it then closes.
    Alert* settle() {
        // EXPECT, not ASSERT, because a function that returns a value cannot use ASSERT. Callers
        // therefore check the returned pointer before using it.
        EXPECT_TRUE(runUntil([&] { return !controller.isSending(); }));
        toolkit.validate();
        return controller.resultAlert();
    }

    PrintController controller{&toolkit};
};

}  // namespace

TEST_F(OrderTest, TheDemoServerKeepsTheOrderWithItsContactDetailsCostTextAndPdf) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    // The path is joined on without a slash of its own, so base() has to end in one.
    Data::order2 = server.base() + "swf_act/order2.php";
    // The first case is full of characters that form encoding treats specially: a bare & would
    // split a field and a bare + would come back as a space. The Cyrillic name checks the text
    // encoding as well.
    const struct {
        const char* name;
        QString nick, mail, phone;
    } cases[] = {
        {"every field", "Оксана & Co", "oksana+shop@example.test", "+380 (44) 123-45-67"},
        // Only the e-mail is required by the form: the others go as empty texts.
        {"empty name and phone", "", "a@b.test", ""},
    };
    // The server numbers its orders from 1, so the count is raised before each lookup.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        order(c.nick, c.mail, c.phone);
        // The waiting picture blocks the screen until the reply.
        runtime::DisplayObject* waiting = controller.waitingPicture();
        // No event has been processed since order() returned, so the picture must go up within the
        // dispatch itself, not when the reply comes.
        ASSERT_TRUE(waiting);
        EXPECT_TRUE(toolkit.popUps().isTopLevelPopUp(waiting));
        Alert* result = settle();
        EXPECT_FALSE(controller.waitingPicture());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->title(), Data::getString(PrintController::RESULT_TITLE_KEY));
        EXPECT_EQ(result->message(), Data::getString(PrintController::ORDER_ACCEPTED_KEY));
        // Closed before the next case, which expects its waiting picture to be the top-level
        // pop-up.
        result->close();

        const QVariantMap fields = server.order(++number);
        EXPECT_EQ(fields.value("action").toString(), controller.finalText());
        EXPECT_EQ(fields.value("usernick").toString(), c.nick);
        EXPECT_EQ(fields.value("useremail").toString(), c.mail);
        EXPECT_EQ(fields.value("userphone").toString(), c.phone);
        EXPECT_EQ(fields.value("ordermail").toString(), kDemoOrderMail);
        const QByteArray pdf = server.orderPdf(number);
        // Checked apart from the comparison below, which two empty byte arrays would also pass.
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdf, controller.pdf());
    }

    // The server refuses an order to an address no catalogue names.
    Data::ORDER_MAIL = QStringLiteral("someone@else.test");
    // The script does answer here, unlike in a network failure, yet the refusal must end in the
    // same error title and text.
    order("x", "x@y.test", "");
    Alert* refused = settle();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->title(), Data::getString(PrintController::ERROR_TITLE_KEY));
    EXPECT_EQ(refused->message(), Data::getString(PrintController::ORDER_FAILED_KEY));
}

TEST_F(OrderTest, EachReplyOrFailureEndsInOneAlertAndTakesTheWaitingPictureAway) {
    ScriptedHttpServer server;
    // A port with nothing behind it.
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Its number is read while the socket still listens;
    // once closed, a connection to it is refused.
    closed.listen(QHostAddress::LocalHost, 0);
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/order2.php").arg(closed.serverPort());
    closed.close();

    // The bodies OK and ERROR turn into texts from the table, while other text of a successful
    // reply is shown unchanged, markup and line end included. Status 500, silence and a refused
    // connection share one error alert.
    const struct {
        const char* name;
        ScriptedHttpServer::Reply reply;
        QString url;  // empty: the scripted server
        QString title;
        QString message;
    } cases[] = {
        {"accepted",
         ScriptedHttpServer::text("OK"),
         {},
         Data::getString(PrintController::RESULT_TITLE_KEY),
         Data::getString(PrintController::ORDER_ACCEPTED_KEY)},
        {"refused",
         ScriptedHttpServer::text("ERROR"),
         {},
         Data::getString(PrintController::ERROR_TITLE_KEY),
         Data::getString(PrintController::ORDER_FAILED_KEY)},
        {"OK and a line end is some other text",
         ScriptedHttpServer::text("OK\n"),
         {},
         Data::getString(PrintController::RESULT_TITLE_KEY),
         "OK\n"},
        {"other text, shown as it stands",
         ScriptedHttpServer::text("<b>Спасибо</b>, №5"),
         {},
         Data::getString(PrintController::RESULT_TITLE_KEY),
         "<b>Спасибо</b>, №5"},
        {"an HTTP error",
         ScriptedHttpServer::text("<html>500</html>", 500),
         {},
         Data::getString(PrintController::ERROR_TITLE_KEY),
         Data::getString(PrintController::ORDER_FAILED_KEY)},
        {"no answer within the time-out",
         [] {
             // Built in a lambda called on the spot, since the flag has to be set on a Reply
             // object before it goes into the table.
             ScriptedHttpServer::Reply silent;
             silent.silent = true;
             return silent;
         }(),
         {},
         Data::getString(PrintController::ERROR_TITLE_KEY),
         Data::getString(PrintController::ORDER_FAILED_KEY)},
        {"connection refused",
         {},
         refusedUrl,
         Data::getString(PrintController::ERROR_TITLE_KEY),
         Data::getString(PrintController::ORDER_FAILED_KEY)},
    };
    // Kept short because the silent case lasts until this time-out runs out; it applies to the
    // other cases too.
    controller.setOrderTimeout(300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holding c by reference is sound: it names an element of the cases array, which outlives
        // the loop, and the next round sets a new script.
        server.setScript([&c](const ScriptedHttpServer::Request&) { return c.reply; });
        Data::order2 = c.url.isEmpty() ? server.url("/order2.php").toString() : c.url;
        order("n", "m@x.test", "1");
        ASSERT_TRUE(controller.waitingPicture());
        // A second order while one is in flight is dropped.
        send(PrinrtSignals::PRINT_SEND_ORDER);
        // That the second order was dropped shows later: a single alert is open here, and the
        // request total after the loop has no extras.
        Alert* result = settle();
        EXPECT_FALSE(controller.waitingPicture());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->title(), c.title);
        EXPECT_EQ(result->message(), c.message);
        ASSERT_EQ(result->buttons().size(), 1u);
        EXPECT_EQ(toolkit.popUps().count(), 1) << "one alert, nothing else";
        // Closes the alert by its only button, as a user would, and leaves no pop-up to disturb
        // the next case's count.
        tap(*result->buttons().front());
        EXPECT_EQ(toolkit.popUps().count(), 0);
    }
    // Seven cases make six requests: the refused connection never reaches this server, while the
    // silent case counts because its request did arrive. Had the second orders gone out as well,
    // the total would be higher.
    EXPECT_EQ(server.received().size(), 6) << "one request per order";
}
