// The demo server's own promises: orders kept only for a catalogue's address, room pictures under the
// addresses the settings screen composes, nothing served from outside its folders, bodies capped.
#include "rovu/main/Data.h"
#include "runtime/net/FormVariables.h"
#include "runtime/net/HttpLoader.h"
#include "support/DemoServer.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <optional>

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

}  // namespace

TEST(DemoServerTest, KeepsAnOrderOnlyForTheCataloguesOwnAddress) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    // As large as a real order's PDF, far above a small form's size.
    const QByteArray pdf = "%PDF-1.4 " + QByteArray(200 * 1024, 'x');
    FormVariables order;
    order.set("action", "Carcass: 1500 x 2000\nTotal: 12 000 $");
    // The PDF's 204809 bytes become 273080 Base64 characters, all ASCII, so Latin-1 carries them
    // unchanged.
    order.set("pdf", QString::fromLatin1(pdf.toBase64()));
    order.set("usernick", "Ann");
    order.set("useremail", "ann@example.test");
    order.set("userphone", "+1 555 0100");
    order.set("ordermail", "orders@zarvik-demo.test");
    const QUrl endpoint(server.base() + "swf_act/order2.php");
    // An empty body member never equals a QByteArray, so a transport failure fails this check too.
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("OK"));
    EXPECT_EQ(server.dataFile("orders/1/order.pdf"), pdf);
    const QJsonObject kept = QJsonDocument::fromJson(server.dataFile("orders/1/order.json")).object();
    EXPECT_EQ(kept["userphone"].toString(), "+1 555 0100");
    EXPECT_EQ(kept["action"].toString(), "Carcass: 1500 x 2000\nTotal: 12 000 $");

    // From here on each order differs from the accepted one in a single field. The refusal comes
    // as the body ERROR, not as an HTTP failure.
    order.set("ordermail", "someone@elsewhere.test");
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("ERROR"));
    // The accepted address is put back so that the pdf field alone can cause the next refusal.
    order.set("ordermail", "orders@zarvik-demo.test");
    order.set("pdf", "bm90IGEgUERG");
    EXPECT_EQ(fetch(HttpRequest::post(endpoint, order)).body, QByteArray("ERROR"));
    // The accepted order was stored as number 1, so a folder 2 would mean that a refused order had
    // left something behind.
    EXPECT_FALSE(QFile::exists(server.dataPath("orders/2")));
}

TEST(DemoServerTest, ServesRoomPicturesAndRefusesWhatLiesOutsideItsFolders) {
    DemoServer server;
    ASSERT_TRUE(server.isRunning());
    // The settings screen puts "/server/interior/..." after the base address, which ends with "/".
    const Outcome room = fetch(HttpRequest::get(QUrl(server.base() + "/server/interior/th/2.jpg")));
    ASSERT_TRUE(room.body);
    EXPECT_FALSE(QImage::fromData(*room.body).isNull());

    // The paths climb with plain dots, with percent-escaped dots and from below a gallery file;
    // one asks directly for a file at the root.
    for (const QByteArray& path :
         {QByteArray("/server/../catalogue/default.xml"), QByteArray("/server/%2e%2e/gallery/seed.json"),
          QByteArray("/gallery.json"), QByteArray("/gallery/files/1.zvk/../../gallery.json")}) {
        EXPECT_TRUE(rawStatusLine(server.base(), path).contains(" 404")) << path.constData();
    }

    FormVariables huge;
    // The letter A needs no escaping in a form, so the body is just over 25 MiB, 26214400
    // characters plus the field's name.
    huge.set("fileZarvik", QString(25 * 1024 * 1024, 'A'));
    const Outcome refused =
        fetch(HttpRequest::post(QUrl(server.base() + "swf_act/gallery/save_to_gallery.php"), huge));
    ASSERT_TRUE(refused.failure);
    // Status 413 means the body was too large; unlike a refused order, it reaches the loader as a
    // failure.
    EXPECT_EQ(refused.failure->status, 413);
}
