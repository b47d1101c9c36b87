// The demo server's own promises: orders kept only for a catalogue's address and not without end,
// room pictures under the addresses the settings screen composes, nothing served from outside its
// folders, every request held to its route's method and size before its body is read, and slow
// clients cut off without holding up anyone else.
#include "runtime/net/FormVariables.h"
#include "runtime/net/HttpLoader.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"
#include "support/RawHttp.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

using runtime::net::FormVariables;
using runtime::net::HttpFailure;
using runtime::net::HttpLoader;
using runtime::net::HttpRequest;

namespace {

// At most one member is expected to be set. If the wait ends with neither, both stay empty and the
// tests' checks on them fail.
struct Outcome {
    std::optional<QByteArray> body;
    std::optional<HttpFailure> failure;
};

// Turns the asynchronous loader into a blocking call. The callbacks write to this function's
// locals, so the wait has to happen here, while loader and outcome still exist.
Outcome fetch(const HttpRequest& request) {
    HttpLoader loader;
    Outcome outcome;
    loader.onCompleted([&](const QByteArray& body) { outcome.body = body; });
    loader.onFailed([&](const HttpFailure& failure) { outcome.failure = failure; });
    loader.load(request);
    runUntil([&] { return outcome.body || outcome.failure; });
    return outcome;
}

// A request line sent as it stands, for paths a URL class would tidy up first.
QByteArray rawStatusLine(const QString& base, const QByteArray& path) {
    QTcpSocket socket;
    const QUrl url(base);
    socket.connectToHost(url.host(), quint16(url.port()));
    // An empty result, from a failed connection or no answer in time, contains no status and so
    // fails the caller's check.
    if (!socket.waitForConnected(5000)) {
        return {};
    }
    socket.write("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    socket.waitForReadyRead(5000);
    return socket.readLine().trimmed();
}

FormVariables orderForm(const QByteArray& pdf) {
    FormVariables order;
    order.set("action", "Carcass: 1500 x 2000\nTotal: 12 000 $");
    order.set("pdf", QString::fromLatin1(pdf.toBase64()));
    order.set("usernick", "Ann");
    order.set("useremail", "ann@example.test");
    order.set("userphone", "+1 555 0100");
    order.set("ordermail", "orders@zarvik-demo.test");
    return order;
}

}  // namespace

TEST(DemoServerTest, KeepsAnOrderOnlyForTheCataloguesOwnAddressAndNotWithoutEnd) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    // As large as a real order's PDF, far above a small form's size.
    const QByteArray pdf = "%PDF-1.4 " + QByteArray(200 * 1024, 'x');
    FormVariables order = orderForm(pdf);
    const QUrl endpoint(server.base() + "swf_act/order2.php");
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("OK"));
    EXPECT_EQ(server.orderPdf(1), pdf);
    const QVariantMap kept = server.order(1);
    EXPECT_EQ(kept["userphone"].toString(), "+1 555 0100");
    EXPECT_EQ(kept["action"].toString(), "Carcass: 1500 x 2000\nTotal: 12 000 $");

    order.set("ordermail", "someone@elsewhere.test");
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("ERROR"));
    order.set("ordermail", "orders@zarvik-demo.test");
    order.set("pdf", "bm90IGEgUERG");
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("ERROR"));
    EXPECT_EQ(server.stored("SELECT id FROM orders").size(), 1);

    // One address sends ten orders in ten minutes; the eleventh is refused and nothing of it kept.
    for (int i = 2; i <= 10; ++i) {
        ASSERT_EQ(fetch(HttpRequest::post(endpoint, orderForm(pdf))).body, QByteArray("OK")) << i;
    }
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, orderForm(pdf))).body, QByteArray("ERROR"));
    EXPECT_EQ(server.stored("SELECT id FROM orders").size(), 10);
    EXPECT_FALSE(QFile::exists(server.dataPath("orders/11.pdf")));
}

TEST(DemoServerTest, ServesRoomPicturesAndRefusesWhatLiesOutsideItsFolders) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    // The settings screen puts "/server/interior/..." after the base address, which ends with "/".
    const Outcome room = fetch(HttpRequest::get(QUrl(server.base() + "/server/interior/th/2.jpg")));
    ASSERT_TRUE(room.body);
    EXPECT_FALSE(QImage::fromData(*room.body).isNull());

    for (const QByteArray& path :
         {QByteArray("/server/../catalogue/default.xml"), QByteArray("/server/%2e%2e/gallery/seed.json"),
          QByteArray("/store.sqlite"), QByteArray("/gallery/files/1.zvk/../../store.sqlite")}) {
        EXPECT_TRUE(rawStatusLine(server.base(), path).contains(" 404")) << path.constData();
    }

    FormVariables huge;
    huge.set("fileZarvik", QString(25 * 1024 * 1024, 'A'));
    const Outcome refused =
        fetch(HttpRequest::post(QUrl(server.base() + "swf_act/gallery/save_to_gallery.php"), huge));
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->status, 413);
}

// Each request is held to its route before a byte of its body is read.
TEST(DemoServerTest, AnswersWrongMethodsSizesAndShapesWithTheirStatus) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray login = "swf_act/user_connector.php";
    const QByteArray picture = "server/interior/th/2.jpg";
    // Declared, never sent: a reply that comes proves the body was refused unread.
    const QList<QByteArray> nineteenMegabytes{"Content-Type: application/x-www-form-urlencoded",
                                              "Content-Length: 19922944"};
    QByteArray manyHeaders = "GET /" + picture + " HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 4000; ++i) {
        manyHeaders += "X-Filler-" + QByteArray::number(i) + ": 1\r\n";
    }
    const struct {
        const char* what;
        QByteArray request;
        int status;
        QByteArray allow;
    } cases[] = {
        {"PUT", RawHttp::request("PUT", login, "a=1"), 405, "POST"},
        {"DELETE", RawHttp::request("DELETE", login), 405, "POST"},
        {"PATCH", RawHttp::request("PATCH", login, "a=1"), 405, "POST"},
        {"OPTIONS", RawHttp::request("OPTIONS", login), 405, "POST"},
        {"HEAD of a form route", RawHttp::request("HEAD", login), 405, "POST"},
        {"GET of a form route", RawHttp::request("GET", login), 405, "POST"},
        {"POST to a picture", RawHttp::form(picture, "a=1"), 405, "GET, HEAD"},
        {"unknown path", RawHttp::form("swf_act/nothing.php", "a=1"), 404, ""},
        {"multipart",
         RawHttp::request("POST", login, "--b\r\n\r\n--b--\r\n",
                          {"Content-Type: multipart/form-data; boundary=b"}),
         400, ""},
        {"no length",
         RawHttp::request("POST", login, QByteArray(), {"Transfer-Encoding: chunked"}) +
             "3\r\na=1\r\n0\r\n\r\n",
         411, ""},
        {"19 MB to a small form", RawHttp::request("POST", login, QByteArray(), nineteenMegabytes), 413, ""},
        {"19 MB to the upload",
         RawHttp::request("POST", "swf_act/gallery/save_to_gallery.php", QByteArray(), nineteenMegabytes),
         413, ""},
        {"headers without end", manyHeaders + "\r\n", 431, ""},
        {"more fields than any form has", RawHttp::form(login, QByteArray("a=1&").repeated(1000)), 400, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RawHttp::Reply reply = RawHttp::exchange(server.base(), c.request);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.header("Allow"), c.allow);
        EXPECT_FALSE(reply.body.contains("complete=1"));
    }

    // HEAD only where GET is: the picture's headers without its bytes.
    RawHttp client(server.base());
    ASSERT_TRUE(client.open());
    client.send(RawHttp::request("HEAD", picture));
    const RawHttp::Reply head = client.read(10000, true);
    EXPECT_EQ(head.status, 200);
    EXPECT_GT(head.header("Content-Length").toInt(), 100);
    client.send(RawHttp::request("GET", picture));
    const RawHttp::Reply get = client.read();
    EXPECT_EQ(get.status, 200) << "the HEAD reply carried no body that would spoil the next reply";
    EXPECT_EQ(get.body.size(), head.header("Content-Length").toInt());
    EXPECT_FALSE(QImage::fromData(get.body).isNull());
    EXPECT_TRUE(server.isRunning());
}

// Twenty clients trickle their headers, a byte pair at a time, never idle long enough for a
// time-out that restarts on every byte. The server keeps answering everyone else at once, and
// cuts each trickler off at its request's deadline.
TEST(DemoServerTest, SlowClientsAreCutOffWithoutHoldingUpOthers) {
    DemoServer server(DemoServer::Options{{}, {}, {"--request-deadline", "3000", "--idle", "2000"}});
    ASSERT_TRUE(server.isRunning());
    std::vector<std::unique_ptr<RawHttp>> slow;
    QTimer trickle;
    trickle.setInterval(200);
    int trickled = 0;
    QObject::connect(&trickle, &QTimer::timeout, [&slow, &trickled] {
        ++trickled;
        for (auto& client : slow) {
            if (client->socket().state() == QAbstractSocket::ConnectedState) {
                client->socket().write("X:");
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawHttp>(server.base()));
        ASSERT_TRUE(slow.back()->open());
        slow.back()->send("POST /swf_act/gallery/get_users_list.php HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    trickle.start();
    ASSERT_TRUE(runUntil([&] { return trickled >= 2; }));

    const QUrl list(server.base() + "swf_act/gallery/get_one_gallery_list.php");
    FormVariables random;
    random.set("user", "random");
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer answered;
        answered.start();
        const Outcome reply = fetch(HttpRequest::post(list, random));
        ASSERT_TRUE(reply.body) << i;
        EXPECT_TRUE(reply.body->contains("<item")) << i;
        EXPECT_LT(answered.elapsed(), 1000) << i;
    }
    int stillHolding = 0;
    for (auto& client : slow) {
        stillHolding += client->socket().state() == QAbstractSocket::ConnectedState;
    }
    EXPECT_EQ(stillHolding, 20) << "the others were answered while every trickler held on";

    for (auto& client : slow) {
        ASSERT_TRUE(client->closedByServer(10000));
        EXPECT_TRUE(client->unread().startsWith("HTTP/1.1 408")) << client->unread().left(40).constData();
    }
}
